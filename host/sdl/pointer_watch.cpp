#include "host/sdl/pointer_watch.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <SDL.h>
#include <poll.h>

#include <cstring>

namespace mewlo::host::sdl {

PointerWatch::~PointerWatch() { Stop(); }

bool PointerWatch::Start() {
  tried_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return false;
  display_ = XOpenDisplay(nullptr);
  if (!display_) return false;
  int event = 0, error = 0, major = 2, minor = 0;
  if (!XQueryExtension(display_, "XInputExtension", &opcode_, &event, &error) ||
      XIQueryVersion(display_, &major, &minor) != Success) {
    Stop();
    return false;
  }
  // Raw events come to the root window whatever window the pointer is over.
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(bits, XI_RawMotion);
  XIEventMask mask{XIAllDevices, static_cast<int>(sizeof bits), bits};
  XISelectEvents(display_, DefaultRootWindow(display_), &mask, 1);
  XFlush(display_);
  return true;
}

void PointerWatch::Stop() {
  if (display_) XCloseDisplay(display_);
  display_ = nullptr;
}

bool PointerWatch::Position(int& x, int& y) {
  if (!display_ && (tried_ || !Start())) return false;
  // XPending reads only what the server has already sent: no round trip. It
  // is asked only when something came in; a tick at rest costs one poll.
  pollfd socket{ConnectionNumber(display_), POLLIN, 0};
  const bool arrived = XEventsQueued(display_, QueuedAlready) > 0 || poll(&socket, 1, 0) != 0;
  while (arrived && XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type == GenericEvent && event.xcookie.extension == opcode_) moved_ = true;
  }
  if (moved_) {
    Window root = 0, child = 0;
    int wx = 0, wy = 0;
    unsigned int buttons = 0;
    if (!XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x_, &y_, &wx, &wy,
                       &buttons))
      return false;  // on another screen: SDL's answer is as good as any
    moved_ = false;
  }
  x = x_;
  y = y_;
  return true;
}

}  // namespace mewlo::host::sdl
