// A display that goes away (the session ends, a remote display drops) ends the
// program at once, with one line on stderr and a non-zero status. Xlib's own
// handler calls exit(), whose clean-up would tear SDL down on the dead
// connection: it hangs or crashes there.
#pragma once

namespace mewlo::host::sdl {

constexpr int kDisplayLostStatus = 1;

// Installs the handler; call once video runs on X11.
void EndPromptlyWhenTheDisplayIsLost();

}  // namespace mewlo::host::sdl
