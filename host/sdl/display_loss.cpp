// The X11 connection's fatal-error handler; see display_loss.h.
#include "host/sdl/display_loss.h"

#include <X11/Xlib.h>
#include <unistd.h>

namespace mewlo::host::sdl {
namespace {

// Nothing here may touch the display, wait for a lock or run destructors: the
// connection is gone and the program may be anywhere in a call to Xlib.
// Nothing is lost: the program keeps no data that it would have to save.
int OnDisplayLost(Display*) {
  static constexpr char kLine[] = "mewlo: lost the connection to the display\n";
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kLine, sizeof kLine - 1);
  ::_exit(kDisplayLostStatus);
}

}  // namespace

void EndPromptlyWhenTheDisplayIsLost() { XSetIOErrorHandler(OnDisplayLost); }

}  // namespace mewlo::host::sdl
