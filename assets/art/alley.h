// The back alley behind the cat: two brick walls meeting in a corner, green
// graffiti on the left wall, two dustbins on the right, a concrete floor.
#pragma once

#include <cairo.h>

namespace mewlo::art {

inline constexpr int kPictureWidth = 320;
inline constexpr int kPictureHeight = 480;

// Paints the whole 320 x 480 alley; it never changes, so callers draw it once
// and copy it under every frame.
void DrawAlley(cairo_t* cr);

}  // namespace mewlo::art
