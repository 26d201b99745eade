/*
 * Software drawing on 0xAARRGGBB pixels with straight alpha. Each call first clips its rectangle
 * to the caller's clip and to the destination's bounds through ClipTo. It then writes opaque
 * colours directly and sends the others through Blend, which returns an opaque pixel unless the
 * source alpha is 0. Lerp mixes all four channels with a weight of 0..256; the gradient and the
 * rounded rectangle pick that weight per row from the unclipped rectangle. The rounded rectangle
 * also derives an edge coverage and a border mix from each pixel's distance to the outline.
 */
#include "host/draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/dirty_region.h"

namespace mewlo::host {
namespace {

PixelRect ClipTo(PixelView dst, const PixelRect& rect, const PixelRect& clip) {
  // Clipping to the destination keeps every later row and column index inside the pixels.
  return Intersect(Intersect(rect, clip), {0, 0, dst.width, dst.height});
}

std::uint32_t& At(PixelView view, int x, int y) { return view.row(y)[x]; }

std::uint32_t WithAlpha(std::uint32_t colour, int alpha) {
  // Scales the colour's alpha by alpha/255 with rounding; for example, alpha 255 with coverage 128
  // gives 128.
  const std::uint32_t a = ((colour >> 24) * static_cast<std::uint32_t>(alpha) + 127) / 255;
  return (colour & 0x00FFFFFFu) | (a << 24);
}

}  // namespace

std::uint32_t Lerp(std::uint32_t from, std::uint32_t to, int t) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = static_cast<int>((from >> shift) & 0xFF), b = static_cast<int>((to >> shift) & 0xFF);
    // Integer division truncates toward zero. t = 256 reaches `to` exactly, and t = 128 from 0 to
    // 255 gives 127.
    out |= static_cast<std::uint32_t>(a + ((b - a) * t) / 256) << shift;
  }
  return out;
}

std::uint32_t Blend(std::uint32_t dst, std::uint32_t src) {
  const std::uint32_t a = src >> 24;
  // Alpha 255 copies the source and alpha 0 keeps dst unchanged; the ends are never run through
  // the arithmetic.
  if (a == 255) return src | 0xFF000000u;
  if (a == 0) return dst;
  std::uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
    // Rounded mix: s = 255, d = 0, a = 128 gives (32640+127)/255 = 128.
    out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
  }
  return out;
}

void FillRect(PixelView dst, const PixelRect& rect, std::uint32_t colour, const PixelRect& clip) {
  const PixelRect r = ClipTo(dst, rect, clip);
  // A fully opaque colour fills each clipped row directly, with no blending.
  if (colour >> 24 == 0xFF) {
    for (int y = r.y; y < r.y + r.h; ++y) std::fill_n(&At(dst, r.x, y), r.w, colour);
    return;
  }
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) At(dst, x, y) = Blend(At(dst, x, y), colour);
}

void FillGradient(PixelView dst, const PixelRect& rect, std::uint32_t top, std::uint32_t bottom,
                  const PixelRect& clip) {
  const PixelRect r = ClipTo(dst, rect, clip);
  for (int y = r.y; y < r.y + r.h; ++y) {
    // The weight comes from the unclipped rectangle, so clipping does not shift the gradient: with
    // h = 5, row 2 gets 128 and the last row 256.
    const int t = rect.h > 1 ? (y - rect.y) * 256 / (rect.h - 1) : 0;
    const std::uint32_t colour = Lerp(top, bottom, t);
    if (colour >> 24 == 0xFF) {
      std::fill_n(&At(dst, r.x, y), r.w, colour);
      continue;
    }
    for (int x = r.x; x < r.x + r.w; ++x) At(dst, x, y) = Blend(At(dst, x, y), colour);
  }
}

void CopyImage(PixelView dst, const Image& src, int x, int y, const PixelRect& clip,
               std::optional<std::uint32_t> transparent) {
  const PixelRect r = ClipTo(dst, {x, y, src.width, src.height}, clip);
  if (r.empty()) return;
  for (int row = r.y; row < r.y + r.h; ++row) {
    // Maps the clipped destination position back into the source; r lies inside the placed image,
    // so both offsets are non-negative.
    const std::uint32_t* from = &src.pixels[static_cast<std::size_t>(row - y) * static_cast<std::size_t>(src.width) +
                                            static_cast<std::size_t>(r.x - x)];
    std::uint32_t* to = &At(dst, r.x, row);
    if (!transparent) {
      std::memcpy(to, from, static_cast<std::size_t>(r.w) * sizeof(std::uint32_t));
      continue;
    }
    for (int i = 0; i < r.w; ++i)
      if ((from[i] & 0x00FFFFFFu) != (*transparent & 0x00FFFFFFu)) to[i] = from[i] | 0xFF000000u;
  }
}

void CopyImageScaled(PixelView dst, const Image& src, int x, int y, int scale, const PixelRect& clip,
                     std::optional<std::uint32_t> transparent) {
  // A scale of 1 or less falls back to the unscaled copy.
  if (scale <= 1) {
    CopyImage(dst, src, x, y, clip, transparent);
    return;
  }
  const PixelRect r = ClipTo(dst, {x, y, src.width * scale, src.height * scale}, clip);
  for (int row = r.y; row < r.y + r.h; ++row) {
    // Each source row covers `scale` destination rows: with scale 3, destination offset 7 reads
    // source row 2.
    const std::uint32_t* from = &src.pixels[static_cast<std::size_t>((row - y) / scale) * static_cast<std::size_t>(src.width)];
    std::uint32_t* to = &At(dst, r.x, row);
    for (int i = 0; i < r.w; ++i) {
      const std::uint32_t p = from[(r.x + i - x) / scale];
      if (!transparent || (p & 0x00FFFFFFu) != (*transparent & 0x00FFFFFFu)) to[i] = p | 0xFF000000u;
    }
  }
}

void BlendImage(PixelView dst, const Image& src, int x, int y, const PixelRect& clip) {
  const PixelRect r = ClipTo(dst, {x, y, src.width, src.height}, clip);
  for (int row = r.y; row < r.y + r.h; ++row)
    for (int col = r.x; col < r.x + r.w; ++col) {
      const std::uint32_t s = src.pixels[static_cast<std::size_t>(row - y) * static_cast<std::size_t>(src.width) +
                                         static_cast<std::size_t>(col - x)];
      At(dst, col, row) = Blend(At(dst, col, row), s);
    }
}

void FillRoundedRect(PixelView dst, const PixelRect& rect, int radius, std::uint32_t top,
                     std::uint32_t bottom, std::uint32_t border, const PixelRect& clip, int border_width) {
  const PixelRect r = ClipTo(dst, rect, clip);
  // The radius is held to half the shorter side: a 30 x 20 rectangle with radius 15 uses 10.
  const double rad = std::clamp(radius, 0, std::min(rect.w, rect.h) / 2);
  for (int y = r.y; y < r.y + r.h; ++y) {
    const int t = rect.h > 1 ? (y - rect.y) * 256 / (rect.h - 1) : 0;
    const std::uint32_t fill = Lerp(top, bottom, t);
    for (int x = r.x; x < r.x + r.w; ++x) {
      // Distance from the pixel centre to the outline, inside positive.
      const double px = x + 0.5 - rect.x, py = y + 0.5 - rect.y;
      // (cx, cy) is the nearest point of the inner rectangle whose corners are the centres of the
      // arcs.
      const double cx = std::clamp(px, rad, rect.w - rad), cy = std::clamp(py, rad, rect.h - rad);
      double inside;
      // Only a pixel within the radius band on both axes lies in a corner and is measured to the
      // arc; any other pixel is measured to its nearest straight edge.
      if (rad > 0 && (px < rad || px > rect.w - rad) && (py < rad || py > rect.h - rad))
        inside = rad - std::hypot(px - cx, py - cy);
      else
        inside = std::min(std::min(px, rect.w - px), std::min(py, rect.h - py));
      if (inside <= 0) continue;
      // Only the outermost pixel is anti-aliased: an inside distance of 0.5 gives coverage 127,
      // and 1 or more gives 255.
      const int coverage = static_cast<int>(std::min(1.0, inside) * 255.0);
      // The border's pixels inside the outline, then the fill.
      const double border_mix = std::clamp(border_width + 1.0 - inside, 0.0, 1.0);
      const std::uint32_t colour = Lerp(fill, border, static_cast<int>(border_mix * 256.0));
      At(dst, x, y) = Blend(At(dst, x, y), WithAlpha(colour, coverage));
    }
  }
}

}  // namespace mewlo::host
