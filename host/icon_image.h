// The raw picture format of the embedded program icons: a little-endian u32
// width and height, then width * height little-endian u32 pixels 0xAARRGGBB
// (straight alpha), top row first.
#pragma once

#include "host/bytes.h"
#include "host/media.h"

namespace mewlo::host {

// Empty when the bytes do not hold a whole picture of sane size.
Image DecodeIconImage(ByteView bytes);

}  // namespace mewlo::host
