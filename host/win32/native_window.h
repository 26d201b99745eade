// The one native window on Win32: a WS_POPUP window with its own taskbar
// button, painted from the canvas it keeps for the host on WM_PAINT (invalid rectangles
// only, no background erase); its messages become the host's input events.
#pragma once

#include <windows.h>

#include <deque>
#include <vector>

#include "host/platform.h"

namespace mewlo::host::win32 {

class NativeWindow {
 public:
  NativeWindow() = default;
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;
  ~NativeWindow();

  // The primary monitor's work area (the screen less the taskbar), device pixels.
  static bool WorkArea(RECT& area);

  // --scale N; 0 leaves the scale to MEWLO_SCALE and the monitor's density.
  void SetScaleOption(int scale) { scale_option_ = scale; }
  // Device pixels to a window pixel: from the primary monitor until the
  // window is open, then from the monitor the window is on.
  int scale();

  // Sizes and places in window pixels from here on.
  bool Open(const WindowSpec& spec);
  void SetGeometry(int x, int y, int width, int height);
  void Show(bool visible);
  void Close();
  // The window's pixels, kept here: WM_PAINT repaints from them.
  Canvas CanvasOf(int width, int height) { return canvas_.Get(width, height); }
  void Present(std::span<const PixelRect> changed);
  // Places (window pixels) where a press drags the window, as a caption would.
  void SetDragAreas(std::span<const PixelRect> areas) { drag_areas_.assign(areas.begin(), areas.end()); }
  // The pointer shown over the client area; nullptr: the arrow.
  void SetCursor(HCURSOR cursor);
  HWND handle() const { return hwnd_; }
  // A screen point in window pixels.
  POINT ToWindowPixels(POINT device) const;

  // Input the window procedure turned into host events, oldest first.
  std::deque<InputEvent>& events() { return events_; }

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  void Paint();
  void Push(InputEvent::Type type, LPARAM lparam, int button = 1);
  void DestroyIcons();
  // The scale for a monitor of `dpi` dots per inch, the user's choice first.
  int ScaleFor(UINT dpi) const;
  // HTCAPTION over a drag area, else what the system says.
  LRESULT HitTest(WPARAM wparam, LPARAM lparam);
  // The monitor's density changed under the window (WM_DPICHANGED).
  void DpiChanged(UINT dpi, const RECT& suggested);

  HWND hwnd_ = nullptr;
  HICON big_icon_ = nullptr;
  HICON small_icon_ = nullptr;
  HCURSOR cursor_ = nullptr;
  bool tracking_leave_ = false;
  int scale_option_ = 0;
  int scale_ = 0;  // 0: not chosen yet
  int width_ = 0, height_ = 0;  // window pixels
  CanvasBuffer canvas_;  // what is on screen, repainted from here
  std::vector<PixelRect> drag_areas_;
  std::deque<InputEvent> events_;
};

// A 32-bit top-down DIB of `image` (0xAARRGGBB words are BGRA bytes).
BITMAPINFO DibHeader(int width, int height);
// An icon or pointer from a picture; nullptr on failure. Straight alpha.
HICON MakeIcon(const Image& picture, bool is_icon, int hot_x, int hot_y);

}  // namespace mewlo::host::win32
