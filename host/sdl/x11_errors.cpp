// The X11 connection's error handlers; see x11_errors.h.
#include "host/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>

namespace mewlo::host::sdl {
namespace {

// Nothing here may touch the display, wait for a lock or run destructors: the
// connection is gone and the program may be anywhere in a call to Xlib.
int OnDisplayLost(Display*) {
  static constexpr char kLine[] = "mewlo: lost the connection to the display\n";
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kLine, sizeof kLine - 1);
  ::_exit(kDisplayLostStatus);
}

// Called from inside Xlib: no requests of our own here.
int OnProtocolError(Display*, XErrorEvent* error) {
  // A window already gone: expected when it closes, harmless otherwise.
  if (error->error_code == BadWindow) return 0;
  std::fprintf(stderr, "mewlo: X error %d (request %d.%d) ignored\n", error->error_code,
               error->request_code, error->minor_code);
  return 0;
}

}  // namespace

void HandleX11Errors() {
  XSetIOErrorHandler(OnDisplayLost);
  XSetErrorHandler(OnProtocolError);
}

}  // namespace mewlo::host::sdl
