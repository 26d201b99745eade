// Xvfb, windows, screenshots, pointer images and XTest input; see x11_fixture.h.
#include "e2e/support/x11_fixture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace mewlo::e2e {
namespace {


// Requests on windows that vanish under us are expected; never exit the test for them.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// Uses $TMPDIR, or /tmp when it is unset or empty; mkdtemp replaces the six X's in place, so the
// string returned is the path of the folder it created.
std::string MakeWorkDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/mewlo-e2e-XXXXXX";
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// SIGTERM, then SIGKILL after 2 s; the wait status.
int EndProcess(pid_t pid) {
  // A pid of zero or less means no server was started; kill would treat 0 as our own process group
  // and -1 as every process we may signal.
  if (pid <= 0) return 0;
  int status = 0;
  ::kill(pid, SIGTERM);
  // 200 checks 10 ms apart give the two seconds' grace before SIGKILL.
  for (int i = 0; i < 200; ++i) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return status;
}

// Reads "<number>\n" that Xvfb writes to -displayfd once it accepts clients.
bool WaitForReady(int fd, Millis timeout) {
  // Only the arrival of a newline matters; the number itself is not parsed, since the caller
  // already chose the display.
  const Millis deadline = NowMs() + timeout;
  std::string text;
  while (text.find('\n') == std::string::npos) {
    const Millis left = deadline - NowMs();
    if (left <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    // A poll timeout or interruption loops back, and the deadline check at the top ends the wait.
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char buffer[32];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return false;  // it exited: the display is taken, say
    if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

// The atom is looked up without being created, so a name no client has used gives None and an
// empty result.
std::vector<std::uint32_t> Cardinals(Display* d, Window w, const char* name, long count) {
  const Atom atom = XInternAtom(d, name, True);
  if (atom == None) return {};
  Atom type = None;
  int format = 0;
  unsigned long got = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<std::uint32_t> values;
  // At most count 32-bit CARDINAL items are asked for; anything that is not format 32 leaves
  // values empty.
  if (XGetWindowProperty(d, w, atom, 0, count, False, XA_CARDINAL, &type, &format, &got, &after,
                         &data) == Success &&
      data && format == 32) {
    // Xlib hands 32-bit items over in (sign-extended) longs.
    const long* items = reinterpret_cast<const long*>(data);
    for (unsigned long i = 0; i < got; ++i) values.push_back(static_cast<std::uint32_t>(items[i]));
  }
  if (data) XFree(data);
  return values;
}

// Prefers the UTF-8 _NET_WM_NAME, reading up to 1024 32-bit units (4096 bytes), and falls back to
// WM_NAME through XFetchName only when that gave nothing.
std::string WindowName(Display* d, Window w) {
  std::string name;
  const Atom net_name = XInternAtom(d, "_NET_WM_NAME", True);
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", True);
  if (net_name != None && utf8 != None) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, net_name, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 8) {
      name.assign(reinterpret_cast<char*>(data), count);
    }
    if (data) XFree(data);
  }
  if (name.empty()) {
    char* old = nullptr;
    if (XFetchName(d, w, &old) && old) name = old;
    if (old) XFree(old);
  }
  return name;
}

// Lists children depth-first, each before its own descendants; with depth 2 from the root, windows
// down to three levels below the root are listed.
void CollectWindows(Display* d, Window parent, int depth, std::vector<Window>& out) {
  Window root = 0, up = 0;
  Window* children = nullptr;
  unsigned count = 0;
  // A failed query, as for a window destroyed meanwhile, just adds nothing.
  if (!XQueryTree(d, parent, &root, &up, &children, &count)) return;
  for (unsigned i = 0; i < count; ++i) {
    out.push_back(children[i]);
    // A reparenting window manager puts the program's window a level or two down.
    if (depth > 0) CollectWindows(d, children[i], depth - 1, out);
  }
  if (children) XFree(children);
}

// Counts trailing zero bits: a mask of 0xFF0000 gives 16. A zero mask gives 0 instead of looping
// forever.
int MaskShift(unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// Scales a masked field to 0..255: for a 5-bit mask 0xF800 the field maximum is 31, so a field of
// 31 gives 255 and a field of 16 gives 16*255/31 = 131. A zero mask returns 0 before any division.
std::uint32_t Channel(unsigned long pixel, unsigned long mask) {
  if (!mask) return 0;
  const unsigned long max = mask >> MaskShift(mask);
  return static_cast<std::uint32_t>(((pixel & mask) >> MaskShift(mask)) * 255 / max);
}

// Gives an empty image unless the window is viewable, as XGetImage needs. The visual's masks do
// the conversion, so any TrueColor layout maps to 0xFFRRGGBB with alpha forced opaque.
host::Image Grab(Display* d, Window w) {
  XWindowAttributes attrs;
  if (!XGetWindowAttributes(d, w, &attrs) || attrs.map_state != IsViewable) return {};
  XImage* image = XGetImage(d, w, 0, 0, static_cast<unsigned>(attrs.width),
                            static_cast<unsigned>(attrs.height), AllPlanes, ZPixmap);
  if (!image) return {};
  host::Image out;
  out.width = attrs.width;
  out.height = attrs.height;
  // Row-major: the pixel at (x, y) sits at index y * width + x.
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      out.pixels[static_cast<std::size_t>(y) * out.width + x] =
          0xFF000000u | Channel(p, image->red_mask) << 16 | Channel(p, image->green_mask) << 8 |
          Channel(p, image->blue_mask);
    }
  }
  XDestroyImage(image);
  return out;
}

}  // namespace

// The work folder exists before StartServer runs. A constructor that throws gets no destructor
// call, so the catch releases the connection, the server and the folder itself before rethrowing.
X11Fixture::X11Fixture(int screen_width, int screen_height) : work_dir_(MakeWorkDir()) {
  try {
    StartServer(screen_width, screen_height);
  } catch (...) {
    if (display_) XCloseDisplay(display_);
    EndProcess(server_pid_);
    std::filesystem::remove_all(work_dir_);
    throw;
  }
}

void X11Fixture::StartServer(int width, int height) {
  // Set for the whole process before any connection opens, so it also covers the connection made
  // below.
  XSetErrorHandler(IgnoreXError);
  const std::string screen =
      std::to_string(width) + "x" + std::to_string(height) + "x24";
  const std::string log = work_dir_ + "/xvfb.log";
  // Tries display numbers 90 through 159 in order and keeps the first server that comes up and
  // accepts a connection.
  for (int number = 90; number < 160; ++number) {
    // Somebody's live or stale server: Xvfb would refuse or take it over.
    if (::access(("/tmp/.X" + std::to_string(number) + "-lock").c_str(), F_OK) == 0) continue;
    int ready[2];
    if (::pipe(ready) != 0) throw std::runtime_error("pipe failed");
    ::fcntl(ready[0], F_SETFD, FD_CLOEXEC);
    const std::string name = ":" + std::to_string(number);
    std::vector<std::string> args = {"Xvfb", name, "-screen", "0", screen, "-nolisten", "tcp",
                                     "-displayfd", std::to_string(ready[1])};
    // The pointers point into args, which stays alive through fork and execvp.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Taken before fork: if the parent dies before PR_SET_PDEATHSIG takes effect, the child's
    // parent differs from this pid and the child exits at once.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
      // The server must not outlive a test that crashed or timed out; its
      // clients then end with it.
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (::getppid() != parent) ::_exit(127);
      // Xvfb's output goes to xvfb.log in the work folder; if the file cannot be opened, the child
      // keeps the inherited streams.
      const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      if (out >= 0) {
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
      }
      ::execvp(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(ready[1]);
    if (pid < 0) {
      ::close(ready[0]);
      throw std::runtime_error("fork failed");
    }
    // Ten seconds for Xvfb to report; this also gives false when Xvfb exits first, for example
    // because the number is taken.
    const bool up = WaitForReady(ready[0], 10'000);
    ::close(ready[0]);
    if (up) display_ = XOpenDisplay(name.c_str());
    // server_pid_ and display_ are set before the extension checks, so if those throw, the
    // constructor's catch still closes the connection and ends this server.
    if (display_) {
      server_pid_ = pid;
      display_name_ = name;
      int ev = 0, err = 0, major = 0, minor = 0;
      if (!XTestQueryExtension(display_, &ev, &err, &major, &minor) ||
          !XFixesQueryExtension(display_, &ev, &err)) {
        throw std::runtime_error("the X server lacks XTest or XFixes");
      }
      // XFixes expects a client to state its version before its other requests, such as
      // XFixesGetCursorImage in Cursor.
      XFixesQueryVersion(display_, &major, &minor);
      // A desktop's window manager makes this atom; SDL only sets the hint
      // (borderless windows) when it exists.
      XInternAtom(display_, "_MOTIF_WM_HINTS", False);
      // Window appearances wake FindWindow instead of a poll loop.
      XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
      // Makes sure the server has the atom and the root input selection before any child starts.
      XSync(display_, False);
      return;
    }
    // No connection: this server is ended and the loop moves on to the next number.
    const int status = EndProcess(pid);
    // 127 is the exit code the forked child uses when execvp fails, so a missing Xvfb stops the
    // search at once instead of failing again at every number.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
      throw std::runtime_error("cannot run Xvfb (is it installed?)");
    }
  }
  throw std::runtime_error("no free X display number from :90 on");
}

// Order matters: the children end while the server still runs, then our connection closes, then
// the server ends, then the folder goes. The error_code overload keeps remove_all from throwing
// out of the destructor.
X11Fixture::~X11Fixture() {
  children_.clear();  // each ends its process group
  if (display_) XCloseDisplay(display_);
  EndProcess(server_pid_);
  std::error_code ignored;
  std::filesystem::remove_all(work_dir_, ignored);
}

// Builds the environment in layers: the fixture's defaults, then every name in options.unset is
// dropped from those defaults and also removed from the inherited environment, then options.env is
// appended after them.
ChildProcess& X11Fixture::Start(const ChildOptions& options) {
  ChildOptions full;
  full.argv = options.argv;
  full.directory = options.directory;
  full.unset = {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"};
  full.env = {{"DISPLAY", display_name_},
              {"SDL_AUDIODRIVER", "disk"},
              {"SDL_DISKAUDIOFILE", audio_file()}};
  for (const std::string& name : options.unset) {
    std::erase_if(full.env, [&](const auto& e) { return e.first == name; });
    full.unset.push_back(name);
  }
  full.env.insert(full.env.end(), options.env.begin(), options.env.end());
  // Each child's stderr file is named by its position among the children: child0.stderr,
  // child1.stderr and so on.
  const std::string err = work_dir_ + "/child" + std::to_string(children_.size()) + ".stderr";
  // The unique_ptr keeps each ChildProcess at a fixed address, so the returned reference stays
  // valid as children_ grows.
  children_.push_back(std::make_unique<ChildProcess>(full, err));
  return *children_.back();
}

std::optional<XWindow> X11Fixture::WaitForWindow(const std::function<bool(XWindow)>& wanted,
                                                 Millis timeout) {
  const Millis deadline = NowMs() + timeout;
  for (;;) {
    // The events only wake the poll below; they are drained so the next poll waits for new ones.
    while (XPending(display_)) {
      XEvent ignored;
      XNextEvent(display_, &ignored);
    }
    std::vector<Window> windows;
    CollectWindows(display_, DefaultRootWindow(display_), 2, windows);
    for (Window w : windows) {
      XWindowAttributes attrs;
      if (XGetWindowAttributes(display_, w, &attrs) && attrs.map_state == IsViewable &&
          wanted(w)) {
        return w;
      }
    }
    const Millis left = deadline - NowMs();
    if (left <= 0) return std::nullopt;
    // Top-level changes arrive as root events; properties set on a mapped
    // window do not, hence the cap.
    pollfd p{ConnectionNumber(display_), POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(std::min<Millis>(left, 100)));
  }
}

std::optional<XWindow> X11Fixture::FindWindow(pid_t pid, Millis timeout) {
  return WaitForWindow(
      [&](XWindow w) {
        // Matches only a property that holds exactly this one pid; a window without it yields an
        // empty vector and no match.
        return Cardinals(display_, w, "_NET_WM_PID", 1) ==
               std::vector<std::uint32_t>{static_cast<std::uint32_t>(pid)};
      },
      timeout);
}

std::optional<XWindow> X11Fixture::FindWindowByName(std::string_view name, Millis timeout) {
  return WaitForWindow([&](XWindow w) { return WindowName(display_, w) == name; }, timeout);
}

std::optional<XWindow> X11Fixture::FindWindowByClass(std::string_view name, Millis timeout) {
  return WaitForWindow(
      [&](XWindow w) {
        XClassHint hint{};
        // Windows without WM_CLASS fail here. Either string may be null, so each is checked before
        // the comparison and freed after it.
        if (!XGetClassHint(display_, w, &hint)) return false;
        const bool match = (hint.res_name && name == hint.res_name) || (hint.res_class && name == hint.res_class);
        if (hint.res_name) XFree(hint.res_name);
        if (hint.res_class) XFree(hint.res_class);
        return match;
      },
      timeout);
}

std::optional<WindowInfo> X11Fixture::Info(XWindow window) {
  XWindowAttributes attrs;
  if (!XGetWindowAttributes(display_, window, &attrs)) return std::nullopt;
  WindowInfo info;
  Window child = 0;
  // Translating the window's origin to the root gives screen coordinates even when a reparenting
  // window manager has put it inside a frame; attrs.x and attrs.y would be relative to that frame.
  if (!XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &info.x,
                             &info.y, &child)) {
    return std::nullopt;
  }
  info.width = attrs.width;
  info.height = attrs.height;
  info.viewable = attrs.map_state == IsViewable;
  return info;
}

std::vector<std::uint32_t> X11Fixture::CardinalProperty(XWindow window, std::string_view name,
                                                        long count) {
  // The std::string supplies the terminating null that XInternAtom needs and a string_view does
  // not guarantee.
  return Cardinals(display_, window, std::string(name).c_str(), count);
}

std::optional<long> X11Fixture::MotifDecorations(XWindow window) {
  const Atom atom = XInternAtom(display_, "_MOTIF_WM_HINTS", True);
  if (atom == None) return std::nullopt;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::optional<long> decorations;
  if (XGetWindowProperty(display_, window, atom, 0, 5, False, AnyPropertyType, &type, &format,
                         &count, &after, &data) == Success &&
      data && format == 32 && count >= 3) {
    const long* hints = reinterpret_cast<long*>(data);
    constexpr long kDecorationsFlag = 1L << 1;  // flags, functions, decorations, ...
    if (hints[0] & kDecorationsFlag) decorations = hints[2];
  }
  if (data) XFree(data);
  return decorations;
}

host::Image X11Fixture::Screenshot(XWindow window) { return Grab(display_, window); }

host::Image X11Fixture::Screenshot() { return Grab(display_, DefaultRootWindow(display_)); }

ChildProcess& X11Fixture::StartWindowManager() {
  // Its settings and caches in our scratch folder, not in the user's home.
  ChildProcess& wm = Start({.argv = {"openbox", "--sm-disable"},
                            .env = {{"XDG_CONFIG_HOME", work_dir_}, {"XDG_CACHE_HOME", work_dir_}}});
  // A window manager announces itself on the root window once it runs.
  const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
  const bool up = WaitUntil(
      [&] {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const bool set = XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False,
                                            AnyPropertyType, &type, &format, &count, &after,
                                            &data) == Success &&
                         count == 1;
        if (data) XFree(data);
        return set;
      },
      10'000);
  // openbox's standard error goes into the message to explain why it did not come up.
  if (!up) throw std::runtime_error("openbox did not start: " + wm.ErrorText());
  return wm;
}

void X11Fixture::MoveWindow(XWindow window, int x, int y) {
  XMoveWindow(display_, window, x, y);
  // Synced so the move has reached the server before the test looks at the window.
  XSync(display_, False);
}

void X11Fixture::SetWorkArea(int x, int y, int width, int height) {
  // Xlib takes format-32 data as an array of long, whatever the width of long on the platform.
  const long area[4] = {x, y, width, height};  // format 32 items travel in longs
  XChangeProperty(display_, DefaultRootWindow(display_), XInternAtom(display_, "_NET_WORKAREA", False),
                  XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(area), 4);
  XSync(display_, False);
}

void X11Fixture::KillServer() {
  // Our own connection goes first: Xlib would end this process on a dead one.
  if (display_) XCloseDisplay(display_);
  display_ = nullptr;
  if (server_pid_ > 0) {
    ::kill(server_pid_, SIGKILL);
    ::waitpid(server_pid_, nullptr, 0);
    // A killed server leaves its lock and socket behind; later fixtures would
    // take its display number for somebody else's.
    const std::string number = display_name_.substr(1);
    ::unlink(("/tmp/.X" + number + "-lock").c_str());
    ::unlink(("/tmp/.X11-unix/X" + number).c_str());
  }
  // At -1, the destructor's EndProcess returns at once.
  server_pid_ = -1;
}

void X11Fixture::Focus(XWindow window) {
  // RevertToPointerRoot: should the window go away, focus falls back to wherever the pointer is.
  XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
  XSync(display_, False);
}

bool X11Fixture::WaitForFocus(XWindow window, Millis timeout) {
  return WaitUntil(
      [&] {
        Window focus = None;
        int revert = 0;
        XGetInputFocus(display_, &focus, &revert);
        // Walk up from the focus window: the client may keep it on a child.
        while (focus != None && focus != PointerRoot) {
          if (focus == window) return true;
          Window root = None, parent = None, *children = nullptr;
          unsigned count = 0;
          if (!XQueryTree(display_, focus, &root, &parent, &children, &count)) return false;
          if (children) XFree(children);
          // Climbing to a top-level window, whose parent is the root, without meeting the window
          // means the focus is elsewhere.
          if (parent == root) return false;
          focus = parent;
        }
        return false;
      },
      timeout);
}

void X11Fixture::MoveMouse(int x, int y) {
  // Screen -1 means the current screen; x and y are absolute root positions.
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
  XSync(display_, False);
}

void X11Fixture::Button(int button, bool down) {
  XTestFakeButtonEvent(display_, static_cast<unsigned>(button), down ? True : False, CurrentTime);
  XSync(display_, False);
}

// Moves first, so press and release land at (x, y).
void X11Fixture::Click(int x, int y, int button) {
  MoveMouse(x, y);
  Button(button, true);
  Button(button, false);
}

void X11Fixture::Key(std::string_view keysym, bool down) {
  const KeySym sym = XStringToKeysym(std::string(keysym).c_str());
  // A name XStringToKeysym does not know and a keysym absent from the keymap both end in keycode
  // 0, and both throw with the name.
  const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display_, sym);
  if (code == 0) throw std::runtime_error("no key for " + std::string(keysym));
  XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
  XSync(display_, False);
}

void X11Fixture::PressKey(std::string_view keysym) {
  Key(keysym, true);
  Key(keysym, false);
}

// Esc only reaches the program if its window holds the focus, so Focus comes first; the exit code
// is whatever WaitForExit reports.
std::optional<int> X11Fixture::EndWithEsc(ChildProcess& program, XWindow window, Millis timeout) {
  Focus(window);
  PressKey("Escape");
  return program.WaitForExit(timeout);
}

std::optional<std::pair<int, int>> X11Fixture::MousePosition() {
  Window root = 0, child = 0;
  int x = 0, y = 0, wx = 0, wy = 0;
  unsigned mask = 0;
  if (!XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x, &y, &wx, &wy,
                     &mask)) {
    return std::nullopt;
  }
  return std::make_pair(x, y);
}

// seen is overwritten on every check, so after a timeout it holds the last pointer image read.
bool X11Fixture::WaitForCursor(int width, int hot_x, int hot_y, Millis timeout, CursorImage& seen) {
  return WaitUntil(
      [&] {
        seen = Cursor();
        return seen.picture.width == width && seen.hot_x == hot_x && seen.hot_y == hot_y;
      },
      timeout);
}

CursorImage X11Fixture::Cursor() {
  CursorImage out;
  XFixesCursorImage* image = XFixesGetCursorImage(display_);
  if (!image) return out;
  out.picture.width = image->width;
  out.picture.height = image->height;
  out.picture.pixels.resize(static_cast<std::size_t>(image->width) * image->height);
  // Each pixel comes as an unsigned long; the cast keeps the low 32 bits that hold ARGB.
  for (std::size_t i = 0; i < out.picture.pixels.size(); ++i) {
    // Xlib hands the 32-bit pixels over in longs.
    out.picture.pixels[i] = static_cast<std::uint32_t>(image->pixels[i]);
  }
  out.hot_x = image->xhot;
  out.hot_y = image->yhot;
  XFree(image);
  return out;
}

// A 16x16 input-only, override-redirect window in the bottom-right corner carries the font cursor,
// so no window manager frames or moves it. On a 1024x768 screen it spans x 1008..1023 and y
// 752..767, and the pointer goes to (1016, 760), its centre.
CursorImage X11Fixture::FontCursor(unsigned shape) {
  Display* d = display_;
  const int sw = DisplayWidth(d, DefaultScreen(d));
  const int sh = DisplayHeight(d, DefaultScreen(d));
  XSetWindowAttributes attrs{};
  attrs.override_redirect = True;
  attrs.cursor = XCreateFontCursor(d, shape);
  const Window probe = XCreateWindow(d, DefaultRootWindow(d), sw - 16, sh - 16, 16, 16, 0,
                                     CopyFromParent, InputOnly, CopyFromParent,
                                     CWOverrideRedirect | CWCursor, &attrs);
  XMapRaised(d, probe);
  XSync(d, False);
  const auto before = MousePosition();
  MoveMouse(sw - 8, sh - 8);
  CursorImage image = Cursor();
  // Puts the pointer back where it was, if that could be read, so later clicks and cursor checks
  // start from the same place.
  if (before) MoveMouse(before->first, before->second);
  XDestroyWindow(d, probe);
  // The cursor is freed only after the window using it has been destroyed.
  XFreeCursor(d, attrs.cursor);
  XSync(d, False);
  return image;
}

// The condition is checked at least once, so a zero timeout still gives one check; after that, one
// more check follows each 10 ms sleep until the deadline passes.
bool X11Fixture::WaitUntil(const std::function<bool()>& condition, Millis timeout) {
  const Millis deadline = NowMs() + timeout;
  while (!condition()) {
    if (NowMs() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace mewlo::e2e
