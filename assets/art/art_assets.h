// The pictures built into the program by the art generator: the animation box's
// background picture and the program icon in five sizes.
#pragma once

#include <cstdint>
#include <span>

namespace mewlo::embedded {

// One baseline JFIF JPEG, 320 x 480, three components, 72 dots per inch: the
// standing cat in its alley, the same picture as the first blink frame.
extern const std::span<const std::uint8_t> kBackgroundPicture[1];

// The program icon (a black bomb with a lit fuse, orange X eyes and orange feet)
// at 16, 32, 48, 64 and 128 pixels, in that order. Each is a raw picture:
//   bytes 0..3  width, little-endian u32
//   bytes 4..7  height, little-endian u32
//   then width * height pixels, each a little-endian u32 0xAARRGGBB with
//   straight (not premultiplied) alpha, rows from the top, left to right.
extern const std::span<const std::uint8_t> kProgramIcons[5];

}  // namespace mewlo::embedded
