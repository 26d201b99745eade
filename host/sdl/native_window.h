// The one native window: SDL video start-up, a borderless hidden window, and
// its window surface lent to the host to compose into and presented from (no
// renderer, no GL: the software path keeps the process small).
#pragma once

#include <SDL_rect.h>

#include <span>
#include <vector>

#include "host/platform.h"
#include "host/sdl/pointer_watch.h"

struct SDL_Surface;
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
  // The window surface itself when it is `width` x `height` and in our pixel
  // layout, else a buffer of our own that Present converts from.
  Canvas CanvasOf(int width, int height);
  void Present(std::span<const PixelRect> changed);
  bool MouseScreenPosition(int& x, int& y);

  SDL_Window* handle() const { return window_; }
  // Ends SDL video as well as the window.
  void Shutdown();

 private:
  void ChooseScale();

  SDL_Window* window_ = nullptr;
  SDL_Surface* lent_ = nullptr;  // the surface last lent as the canvas; nullptr: own_ was
  CanvasBuffer own_;
  std::vector<SDL_Rect> shown_;  // kept between presents: no allocation per frame
  int scale_option_ = 0;
  int scale_ = 1;
  std::vector<PixelRect> drag_areas_;  // device pixels
  bool video_started_ = false;
  bool reported_no_display_ = false;
  PointerWatch pointer_watch_;
};

}  // namespace mewlo::host::sdl
