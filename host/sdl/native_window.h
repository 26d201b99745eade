// The one native window: SDL video start-up, a borderless hidden window, and
// presenting pixels through the window surface (no renderer, no GL: the
// software path keeps the process small).
#pragma once

#include <span>
#include <vector>

#include "host/platform.h"
#include "host/sdl/pointer_watch.h"

struct SDL_Window;

namespace mewlo::host::sdl {

class NativeWindow {
 public:
  NativeWindow() = default;
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;
  ~NativeWindow();

  // Starts SDL video once. False, with a line on stderr, when no display can
  // show a window to a user.
  bool StartVideo();
  bool WorkArea(PixelRect& area);

  // --scale N; 0 leaves the scale to the environment and the desktop.
  void SetScaleOption(int scale) { scale_option_ = scale; }
  // Device pixels to a window pixel; chosen when video starts.
  int scale() const { return scale_; }

  bool Open(const WindowSpec& spec);
  // Window-pixel areas a press on which moves the window (SDL's hit test).
  void SetDragAreas(std::span<const PixelRect> areas);
  void SetGeometry(int x, int y, int width, int height);
  void Show(bool visible);
  void Close();
  void Present(const Image& frame, std::span<const PixelRect> changed);
  bool MouseScreenPosition(int& x, int& y);

  SDL_Window* handle() const { return window_; }
  // Ends SDL video as well as the window.
  void Shutdown();

 private:
  void ChooseScale();

  SDL_Window* window_ = nullptr;
  int scale_option_ = 0;
  int scale_ = 1;
  std::vector<PixelRect> drag_areas_;  // device pixels
  bool video_started_ = false;
  bool reported_no_display_ = false;
  PointerWatch pointer_watch_;
};

}  // namespace mewlo::host::sdl
