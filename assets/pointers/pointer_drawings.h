// The twelve pointer pictures, drawn as vectors in the 128x128 canvas and rendered
// at eight times the size, then brought down to pixels with a hard mask.
#pragma once

#include "assets/pointers/pointer_assets.h"
#include "host/platform.h"

namespace mewlo::pointers {

// Every visible pixel lies in this box (inclusive canvas pixels).
constexpr int kBoxLeft = 53, kBoxRight = 75, kBoxTop = 52, kBoxBottom = 75;

// The finished 128x128 picture: alpha 0 or 255, straight colours.
host::Image RenderPointer(PointerAsset which);

}  // namespace mewlo::pointers
