// What the X11 connection's errors do to the program. Xlib's own handlers end
// the process with exit(), whose clean-up tore SDL down a second time on a
// closed or dead connection: it hung there or crashed.
// - A display that goes away (the session ends, a remote display drops) ends
//   the program at once, with one line on stderr and a non-zero status.
// - A protocol error is not fatal: the request that caused it is lost, the
//   program goes on. At a close, requests still on their way to a window that
//   has just gone cause one (BadWindow); a close must end with status 0.
#pragma once

namespace mewlo::host::sdl {

constexpr int kDisplayLostStatus = 1;

// Installs both handlers, before SDL video starts (on any video driver:
// without an X11 connection they are never called).
void HandleX11Errors();

}  // namespace mewlo::host::sdl
