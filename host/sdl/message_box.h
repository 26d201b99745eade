// The fatal error box on the real platform: a small window of its own with the
// face that host/message_box_picture draws, closed by its OK button, Enter,
// Esc or the window manager's close. SDL's own box draws with the X server's
// core fonts, which have no Chinese glyphs.
#pragma once

#include <string>

#include "host/message_box_picture.h"

struct SDL_Window;

namespace mewlo::host::sdl {

// Shows the box and returns when the user has closed it; at once when no box
// can be shown. Modal: nothing but the box is served meanwhile, except that
// `owner` (the program's window, or null) still gets its picture back when
// uncovered.
void RunMessageBox(const std::string& caption, const std::string& text, const LinePainter& paint_line,
                   SDL_Window* owner);

}  // namespace mewlo::host::sdl
