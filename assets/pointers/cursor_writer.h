// Writes a 128x128 picture as a one-image cursor file: an 8-bit palette that we build
// from the picture's own colours, the colour rows bottom first, then a hard 1-bit
// mask. Transparent pixels get the black palette entry so none inverts the screen.
#pragma once

#include <cstdint>
#include <vector>

#include "host/platform.h"

namespace mewlo::pointers {

constexpr int kCanvas = 128;
constexpr std::size_t kCursorFileBytes = 19518;

// Up to `limit` colours (0xRRGGBB) that stand for the given ones, by median cut over
// their counts; the colours themselves when there are no more than `limit`.
std::vector<std::uint32_t> BuildPalette(const std::vector<std::uint32_t>& colours, std::size_t limit);

// `picture` is kCanvas x kCanvas with alpha either 0 (transparent) or 255.
// Empty when the picture has another size.
std::vector<std::uint8_t> EncodeCursor(const host::Image& picture, int hot_x, int hot_y);

}  // namespace mewlo::pointers
