// The native window and its software presentation; see native_window.h.
#include "host/sdl/native_window.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "host/sdl/x11_errors.h"
#include "host/pixel_scale.h"

namespace mewlo::host::sdl {
namespace {

// The X server's resource string (xrdb), where desktops put Xft.dpi.
std::string XResources() {
  std::string resources;
  if (Display* display = XOpenDisplay(nullptr)) {
    if (const char* text = XResourceManagerString(display)) resources = text;
    XCloseDisplay(display);
  }
  return resources;
}

std::string_view Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// SDL's X11 driver opens Xlib's local input method as video starts, which
// reads the locale's whole compose table (half a megabyte of heap). The
// program takes keys, never typed text (text input is stopped right after),
// so the method is given an empty table. The user's own setting comes back at
// once; no other thread reads the environment while video starts.
bool InitVideoWithoutCompose() {
  const char* previous = std::getenv("XCOMPOSEFILE");
  const std::string kept = previous ? previous : "";
  setenv("XCOMPOSEFILE", "/dev/null", 1);
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (previous)
    setenv("XCOMPOSEFILE", kept.c_str(), 1);
  else
    unsetenv("XCOMPOSEFILE");
  return started;
}

SDL_HitTestResult HitTest(SDL_Window*, const SDL_Point* point, void* data) {
  const auto* areas = static_cast<const std::vector<PixelRect>*>(data);
  for (const PixelRect& r : *areas) {
    if (r.contains(point->x, point->y)) return SDL_HITTEST_DRAGGABLE;
  }
  return SDL_HITTEST_NORMAL;
}

// Drivers that run without a screen: a window there is seen by nobody, so the
// program treats them as "no display" unless the user asked for one by name.
bool ShowsWindowsToUser(std::string_view driver) {
  if (driver != "offscreen" && driver != "dummy") return true;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked && SDL_strcasecmp(asked, std::string(driver).c_str()) == 0;
}

// The video driver for the display the session names, when the user chose
// none: X11 (XWayland under a Wayland desktop) first, as SDL itself would,
// without probing drivers that only print their own complaints. Empty: no
// display is named at all.
std::string DriverForSession() {
  if (!Env("DISPLAY").empty()) return "x11";
  if (!Env("WAYLAND_DISPLAY").empty()) return "wayland";
  return {};
}

// SDL 2.26's Wayland driver dies inside its start on some compositors (a
// headless one without outputs). A crash cannot be caught, so a child process
// tries first; it shares nothing the parent keeps.
bool WaylandStartSurvives() {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return true;  // cannot tell: let SDL try
  if (child == 0) {
    // Its own complaints would only repeat the parent's.
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, STDERR_FILENO);
    const int ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 ? 0 : 1;
    ::_exit(ok);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Only a clean start counts: under a sanitizer the crash becomes an exit
  // with a failure status instead of a signal.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One line a user can act on.
std::string NoDisplayMessage(std::string_view chosen, std::string_view driver, const std::string& error) {
  if (!chosen.empty())
    return "mewlo: no display found through SDL_VIDEODRIVER=" + std::string(chosen) + " (" + error + ")";
  if (driver == "x11")
    return "mewlo: no display found: cannot open DISPLAY=" + std::string(Env("DISPLAY")) +
           " (is that X server running, and may this user use it?)";
  if (driver == "wayland")
    return "mewlo: no display found: cannot reach the Wayland compositor WAYLAND_DISPLAY=" +
           std::string(Env("WAYLAND_DISPLAY")) + " (is XDG_RUNTIME_DIR set?)";
  return "mewlo: no display found: neither DISPLAY nor WAYLAND_DISPLAY is set; start it from a desktop "
         "session, or set DISPLAY (for example DISPLAY=:0)";
}

// A surface that borrows the image's pixels; 0xAARRGGBB words are ARGB8888.
SDL_Surface* BorrowSurface(const Image& image) {
  return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(image.pixels.data()),
                                            image.width, image.height, 32, image.width * 4,
                                            SDL_PIXELFORMAT_ARGB8888);
}

const Image* ChooseIcon(const std::vector<Image>& icons) {
  const Image* best = nullptr;
  for (const Image& icon : icons) {
    if (!icon.wellformed()) continue;
    if (icon.width == 32 && icon.height == 32) return &icon;
    if (!best || icon.width * icon.height > best->width * best->height) best = &icon;
  }
  return best;
}

// XRGB8888 or ARGB8888: our 0xAARRGGBB words as they are, so the host can
// compose straight into the surface.
bool IsXrgbLayout(const SDL_PixelFormat& f) {
  return f.BytesPerPixel == 4 && f.Rmask == 0x00FF0000 && f.Gmask == 0x0000FF00 &&
         f.Bmask == 0x000000FF;
}

}  // namespace

NativeWindow::~NativeWindow() { Shutdown(); }

bool NativeWindow::StartVideo() {
  if (video_started_) return true;
  // The window surface without a renderer: an accelerated framebuffer would
  // pull in (software) OpenGL, many times the memory of the whole toy.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Closing is the host's decision; one close request, not a second SDL_QUIT.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // A toy must not keep the screen awake.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The click that activates the window pokes the cat as well.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");

  // Before SDL opens the display: SDL's own X11 handler passes errors on to the
  // handler it found, and puts that one back when it closes the display.
  HandleX11Errors();

  const std::string chosen(Env("SDL_VIDEODRIVER"));
  std::string driver = chosen.empty() ? DriverForSession() : chosen;
  if (driver == "wayland") {
    // Wayland has no software framebuffer in SDL: pictures go through a
    // renderer there, or the window never shows.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "wayland", SDL_HINT_OVERRIDE);
    if (!WaylandStartSurvives()) {
      if (Env("DISPLAY").empty()) {
        std::fprintf(stderr, "mewlo: no display found: SDL's Wayland driver crashed while starting, "
                             "and no XWayland DISPLAY is set\n");
        reported_no_display_ = true;
        return false;
      }
      std::fprintf(stderr, "mewlo: SDL's Wayland driver crashed while starting; using XWayland "
                           "(DISPLAY=%s) instead\n", std::string(Env("DISPLAY")).c_str());
      driver = "x11";
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    }
  }
  std::string why;
  if (driver.empty()) {
    why = "nothing named";
  } else if ((chosen.empty() && !SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str())) ||
             !InitVideoWithoutCompose()) {
    why = SDL_GetError();
  } else if (const char* current = SDL_GetCurrentVideoDriver();
             !current || !ShowsWindowsToUser(current)) {
    why = std::string("video driver '") + (current ? current : "?") + "' has no screen";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  } else {
    video_started_ = true;
    SDL_StopTextInput();  // keys are enough; no input-method connection
    ChooseScale();
    return true;
  }
  if (!reported_no_display_) {
    std::fprintf(stderr, "%s\n", NoDisplayMessage(chosen, driver, why).c_str());
    reported_no_display_ = true;
  }
  return false;
}

void NativeWindow::ChooseScale() {
  ScaleRequests requests;
  requests.option = scale_option_;
  requests.program_env = Env("MEWLO_SCALE");
  requests.desktop_env = Env("GDK_SCALE");
  const std::string resources =
      SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0 ? XResources() : std::string();
  requests.x_resources = resources;
  float hdpi = 0;
  if (SDL_GetDisplayDPI(0, nullptr, &hdpi, nullptr) == 0) requests.display_dpi = hdpi;
  scale_ = host::ChooseScale(requests);
}

bool NativeWindow::WorkArea(PixelRect& area) {
  if (!StartVideo()) return false;
  // SDL lists the primary display first. Its usable bounds leave out panels
  // and docks where the desktop says where they are, and fall back to the
  // display's bounds elsewhere; both keep the display's origin.
  SDL_Rect r;
  if (SDL_GetDisplayUsableBounds(0, &r) != 0 || r.w <= 0 || r.h <= 0) {
    if (SDL_GetDisplayBounds(0, &r) != 0) return false;
  }
  // In window pixels: the host places the window with them.
  area = WindowArea({r.x, r.y, r.w, r.h}, scale_);
  return true;
}

bool NativeWindow::Open(const WindowSpec& spec) {
  Close();
  if (!StartVideo()) return false;
  window_ = SDL_CreateWindow(spec.title.c_str(), spec.x * scale_, spec.y * scale_,
                             std::max(spec.width, 1) * scale_, std::max(spec.height, 1) * scale_,
                             SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
  if (!window_) {
    std::fprintf(stderr, "mewlo: cannot create the window (%s)\n", SDL_GetError());
    return false;
  }
  if (const Image* icon = ChooseIcon(spec.icons)) {
    if (SDL_Surface* surface = BorrowSurface(*icon)) {
      SDL_SetWindowIcon(window_, surface);  // copies the pixels
      SDL_FreeSurface(surface);
    }
  }
  SDL_SetWindowHitTest(window_, &HitTest, &drag_areas_);
  return true;
}

void NativeWindow::SetDragAreas(std::span<const PixelRect> areas) {
  drag_areas_.clear();
  for (const PixelRect& r : areas) drag_areas_.push_back(ScaleRect(r, scale_));
}

void NativeWindow::SetGeometry(int x, int y, int width, int height) {
  if (!window_) return;
  // Neither call activates the window or changes its stacking order.
  SDL_SetWindowPosition(window_, x * scale_, y * scale_);
  SDL_SetWindowSize(window_, std::max(width, 1) * scale_, std::max(height, 1) * scale_);
}

void NativeWindow::Show(bool visible) {
  if (!window_) return;
  if (visible) {
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
  } else {
    SDL_HideWindow(window_);
  }
}

void NativeWindow::Close() {
  lent_ = nullptr;
  own_.Release();
  if (!window_) return;
  SDL_DestroyWindow(window_);
  window_ = nullptr;
}

void NativeWindow::Shutdown() {
  Close();
  pointer_watch_.Stop();
  if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  video_started_ = false;
}

Canvas NativeWindow::CanvasOf(int width, int height) {
  // Asked anew each time: SDL makes a new surface after the window was resized.
  SDL_Surface* surface = window_ ? SDL_GetWindowSurface(window_) : nullptr;
  if (surface && surface->pixels && surface->w == width && surface->h == height && !SDL_MUSTLOCK(surface) &&
      surface->pitch % 4 == 0 && IsXrgbLayout(*surface->format)) {
    // A surface SDL made anew has no user data yet: whatever was composed
    // into the one before it is gone, even at the same address.
    const bool kept = surface == lent_ && surface->userdata == &lent_;
    surface->userdata = &lent_;
    lent_ = surface;
    own_.Release();
    return {PixelView(static_cast<std::uint32_t*>(surface->pixels), width, height, surface->pitch / 4), kept};
  }
  lent_ = nullptr;
  return own_.Get(width, height);
}

void NativeWindow::Present(std::span<const PixelRect> changed) {
  if (!window_) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  // A surface made anew since it was lent holds none of the picture; the
  // size change that made it comes as an Exposed event and repaints it all.
  if (lent_ && (surface != lent_ || surface->userdata != &lent_)) return;
  const PixelView own = own_.view();
  if (!lent_ && own.empty()) return;
  const SDL_Rect bounds{0, 0, lent_ ? surface->w : std::min(own.width, surface->w),
                        lent_ ? surface->h : std::min(own.height, surface->h)};
  const SDL_PixelFormat& format = *surface->format;
  if (!lent_ && SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  shown_.clear();
  for (const PixelRect& r : changed) {
    const SDL_Rect wanted{r.x, r.y, r.w, r.h};
    SDL_Rect clip;
    if (!SDL_IntersectRect(&wanted, &bounds, &clip)) continue;
    shown_.push_back(clip);
    if (lent_) continue;  // composed in place
    // Our own pixels into a surface of another size or layout.
    const std::uint32_t* src = own.row(clip.y) + clip.x;
    auto* dst = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(clip.y) * surface->pitch +
                static_cast<std::size_t>(clip.x) * format.BytesPerPixel;
    SDL_ConvertPixels(clip.w, clip.h, SDL_PIXELFORMAT_ARGB8888, src, own.pitch * 4, format.format, dst,
                      surface->pitch);
  }
  if (!lent_ && SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (!shown_.empty()) SDL_UpdateWindowSurfaceRects(window_, shown_.data(), static_cast<int>(shown_.size()));
}

bool NativeWindow::MouseScreenPosition(int& x, int& y) {
  if (!video_started_) return false;
  // SDL's global mouse state goes stale when the pointer is warped and does not
  // exist on every system; over our own window the window-relative state is exact.
  if (window_ && SDL_GetMouseFocus() == window_) {
    int wx = 0, wy = 0, mx = 0, my = 0;
    SDL_GetWindowPosition(window_, &wx, &wy);
    SDL_GetMouseState(&mx, &my);
    x = FloorDiv(wx + mx, scale_);
    y = FloorDiv(wy + my, scale_);
    return true;
  }
  if (!pointer_watch_.Position(x, y)) SDL_GetGlobalMouseState(&x, &y);
  x = FloorDiv(x, scale_);
  y = FloorDiv(y, scale_);
  return true;
}

}  // namespace mewlo::host::sdl
