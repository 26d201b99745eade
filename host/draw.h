// Software drawing into the window's pixels (or any picture): fills, gradients,
// picture copies and alpha blends, each clipped to a rectangle. Plain code over memory.
#pragma once

#include <optional>

#include "host/media.h"

namespace mewlo::host {

std::uint32_t Lerp(std::uint32_t from, std::uint32_t to, int t256);  // t in 0..256
std::uint32_t Blend(std::uint32_t dst, std::uint32_t src);          // src straight alpha over dst

void FillRect(PixelView dst, const PixelRect& rect, std::uint32_t colour, const PixelRect& clip);
// Vertical gradient across `rect` from `top` to `bottom`, alpha-blended.
void FillGradient(PixelView dst, const PixelRect& rect, std::uint32_t top, std::uint32_t bottom,
                  const PixelRect& clip);
// Opaque copy of `src` with its top-left at (x, y); pixels equal to `transparent`
// (0xRRGGBB) are left out.
void CopyImage(PixelView dst, const Image& src, int x, int y, const PixelRect& clip,
               std::optional<std::uint32_t> transparent = std::nullopt);
// CopyImage with every source pixel as a `scale` x `scale` square (no blur).
void CopyImageScaled(PixelView dst, const Image& src, int x, int y, int scale, const PixelRect& clip,
                     std::optional<std::uint32_t> transparent = std::nullopt);
// `src` drawn over `dst` with its own straight alpha.
void BlendImage(PixelView dst, const Image& src, int x, int y, const PixelRect& clip);
// A rounded rectangle filled with a vertical gradient and a border of
// `border_width` pixels, with anti-aliased corners.
void FillRoundedRect(PixelView dst, const PixelRect& rect, int radius, std::uint32_t top,
                     std::uint32_t bottom, std::uint32_t border, const PixelRect& clip,
                     int border_width = 1);

}  // namespace mewlo::host
