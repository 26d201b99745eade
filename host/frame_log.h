// An opt-in record of what reached the screen and when, for measuring the
// frame pace from the program's side: with MEWLO_FRAME_LOG=<file> set, every
// present and every press appends one line to that file; unset, each call is
// a look at the variable. The same in every build, so figures compare.
#pragma once

#include <span>

#include "host/media.h"

namespace mewlo::host {

// Lines, times in ms on a monotonic clock of arbitrary origin:
//   present <ms> <x> <y> <w> <h>   the changed area's bounds, window pixels
//   press <ms> <x> <y>             a left press as the host takes it
// `changed` in device pixels, `scale` of them to a window pixel.
void LogPresent(std::span<const PixelRect> changed, int scale);
void LogPress(int x, int y);

}  // namespace mewlo::host
