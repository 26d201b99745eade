// A private X server for end-to-end tests: starts Xvfb on a free display,
// starts programs on it, finds their windows, looks at the screen and the
// pointer image, and drives mouse and keyboard through XTest. Stops all it
// started, by process id, when it goes away.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/support/child_process.h"
#include "host/platform.h"

struct _XDisplay;

namespace mewlo::e2e {

using XWindow = unsigned long;  // an X11 Window id, without the X headers' macros

struct WindowInfo {
  int x = 0;  // of the client area, in root (screen) coordinates
  int y = 0;
  int width = 0;
  int height = 0;
  bool viewable = false;
};

struct CursorImage {
  host::Image picture;  // 0xAARRGGBB premultiplied, as the server holds it
  int hot_x = 0;
  int hot_y = 0;
};

class X11Fixture {
 public:
  // Throws std::runtime_error when no X server can be started.
  explicit X11Fixture(int screen_width = 1024, int screen_height = 768);
  X11Fixture(const X11Fixture&) = delete;
  X11Fixture& operator=(const X11Fixture&) = delete;
  ~X11Fixture();

  const std::string& display_name() const { return display_name_; }  // ":90"
  _XDisplay* display() const { return display_; }
  // A scratch folder removed at the end; children's stderr and audio land here.
  const std::string& work_dir() const { return work_dir_; }
  // The file SDL's disk audio driver writes for children (SDL_DISKAUDIOFILE).
  std::string audio_file() const { return work_dir_ + "/audio.raw"; }

  // Starts a program on this display: DISPLAY, SDL_AUDIODRIVER=disk and
  // SDL_DISKAUDIOFILE are set and SDL_VIDEODRIVER/WAYLAND_DISPLAY removed
  // before the options' own variables apply. The fixture owns the child.
  ChildProcess& Start(const ChildOptions& options);

  // The first viewable top-level window of process `pid` (_NET_WM_PID), or of
  // that name (_NET_WM_NAME or WM_NAME); nullopt at the timeout.
  std::optional<XWindow> FindWindow(pid_t pid, Millis timeout);
  std::optional<XWindow> FindWindowByName(std::string_view name, Millis timeout);
  // ... or whose WM_CLASS class or instance is `name` (Wine sets the exe's name).
  std::optional<XWindow> FindWindowByClass(std::string_view name, Millis timeout);
  std::optional<WindowInfo> Info(XWindow window);
  // Up to `count` items of a CARDINAL property (_NET_WM_PID, _NET_WM_ICON...).
  std::vector<std::uint32_t> CardinalProperty(XWindow window, std::string_view name, long count);
  // The decorations field of _MOTIF_WM_HINTS, when the window sets one (0: none).
  std::optional<long> MotifDecorations(XWindow window);

  // 0xFFRRGGBB pixels; empty when the window cannot be read.
  host::Image Screenshot(XWindow window);
  host::Image Screenshot();  // the whole screen

  // Starts openbox on this display and returns once it manages windows.
  // Throws std::runtime_error when it does not come up.
  ChildProcess& StartWindowManager();

  // Moves a top-level window, as a window manager or the user would.
  void MoveWindow(XWindow window, int x, int y);
  // Announces a work area on the root window (_NET_WORKAREA), as a desktop
  // with panels does.
  void SetWorkArea(int x, int y, int width, int height);
  // Ends the X server at once (SIGKILL), as when a session or a remote display
  // drops; its clients lose their connection. The fixture can do nothing more
  // on the display afterwards.
  void KillServer();

  // Gives the window the keyboard focus, as a window manager would on a click.
  // (Without one, SDL takes the focus for its window when it shows it, so keys
  // go there wherever the pointer is.)
  void Focus(XWindow window);
  // Whether the keyboard focus reaches the window (or a window inside it)
  // within the timeout. A window manager hands the focus over on a click in
  // its own time, so a key sent straight after the click may go elsewhere.
  bool WaitForFocus(XWindow window, Millis timeout);

  // Ends a program as a user does with Esc: its window gets the focus, then
  // the key goes down and up. The program's exit status; nullopt when it is
  // still running at the timeout.
  std::optional<int> EndWithEsc(ChildProcess& program, XWindow window, Millis timeout);

  void MoveMouse(int x, int y);
  void Button(int button, bool down);
  void Click(int x, int y, int button = 1);
  // Keys by X keysym name: "Escape", "Control_L", "space".
  void Key(std::string_view keysym, bool down);
  void PressKey(std::string_view keysym);
  std::optional<std::pair<int, int>> MousePosition();

  // The pointer image shown now.
  CursorImage Cursor();
  // Waits until the pointer shows a picture `width` pixels wide with its hot
  // spot at (hot_x, hot_y); `seen` is the last pointer read, to report a miss.
  bool WaitForCursor(int width, int hot_x, int hot_y, Millis timeout, CursorImage& seen);
  // The image the server shows for a core font pointer (X11/cursorfont.h), for
  // comparison: shown briefly in a window of the fixture's own.
  CursorImage FontCursor(unsigned shape);

  // For state nothing announces: checks every 10 ms until true or the timeout.
  static bool WaitUntil(const std::function<bool()>& condition, Millis timeout);

 private:
  std::optional<XWindow> WaitForWindow(const std::function<bool(XWindow)>& wanted,
                                       Millis timeout);
  void StartServer(int width, int height);

  std::string work_dir_;
  std::string display_name_;
  pid_t server_pid_ = -1;
  _XDisplay* display_ = nullptr;
  std::vector<std::unique_ptr<ChildProcess>> children_;
};

}  // namespace mewlo::e2e
