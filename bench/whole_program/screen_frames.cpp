// Box grabs and frame matching; see screen_frames.h.
#include "screen_frames.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>

#include "host/files.h"
#include "host/jpeg_decoder.h"

namespace mewlo::bench {
namespace {

// 4: 79 x 120 samples, enough to tell neighbouring frames apart, cheap enough
// to match against every frame of an action between two screen polls.
constexpr int kSampleStep = 4;

// Counts the mask's trailing zero bits, the right shift that brings its channel down to bit 0:
// 0xFF00 gives 8, and 0 gives 0.
int Shift(unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1)) mask >>= 1, ++shift;
  return shift;
}

// Takes every kSampleStep-th column and row, row by row, and appends R, G, B from bits 23..16,
// 15..8 and 7..0; `pixel` maps a row-major index built with `stride`. For the 316 x 478 box that
// is 79 x 120 samples, 28440 bytes.
template <typename Pixel>
Signature Sample(int stride, Pixel pixel) {
  Signature out;
  out.reserve(static_cast<std::size_t>((kBoxWidth / kSampleStep + 1) * (kBoxHeight / kSampleStep + 1) * 3));
  for (int y = 0; y < kBoxHeight; y += kSampleStep) {
    for (int x = 0; x < kBoxWidth; x += kSampleStep) {
      const std::uint32_t p = pixel(static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) +
                                    static_cast<std::size_t>(x));
      out.push_back(static_cast<std::uint8_t>(p >> 16));
      out.push_back(static_cast<std::uint8_t>(p >> 8));
      out.push_back(static_cast<std::uint8_t>(p));
    }
  }
  return out;
}

}  // namespace

bool GrabBox(_XDisplay* display, unsigned long window, std::vector<std::uint32_t>& pixels) {
  // Starts at window point (1, 1), past the box's edge, so grabbed pixel (0, 0) is picture point
  // (0, 0).
  XImage* image = XGetImage(display, window, 1, 1, kBoxWidth, kBoxHeight, AllPlanes, ZPixmap);
  if (!image) return false;
  pixels.resize(static_cast<std::size_t>(kBoxWidth) * kBoxHeight);
  const bool plain = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
                     image->green_mask == 0xFF00 && image->blue_mask == 0xFF &&
                     image->byte_order == LSBFirst;
  if (plain) {
    // The usual 24-bit server: rows copied as they are, thousands of times faster
    // than a pixel at a time, so polls can be a few milliseconds apart.
    for (int y = 0; y < kBoxHeight; ++y) {
      std::memcpy(&pixels[static_cast<std::size_t>(y) * kBoxWidth],
                  image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line, kBoxWidth * 4);
    }
    // Sets the alpha byte so that both paths give 0xFFRRGGBB.
    for (std::uint32_t& p : pixels) p |= 0xFF000000u;
  } else {
    const auto channel = [](unsigned long p, unsigned long mask) -> std::uint32_t {
      if (!mask) return 0;
      // Scales each channel to 0..255: a 5-bit red mask 0xF800 shifts by 11 with max 31, so a full
      // 31 becomes 255.
      const unsigned long max = mask >> Shift(mask);
      return static_cast<std::uint32_t>(((p & mask) >> Shift(mask)) * 255 / max);
    };
    for (int y = 0; y < kBoxHeight; ++y) {
      for (int x = 0; x < kBoxWidth; ++x) {
        const unsigned long p = XGetPixel(image, x, y);
        pixels[static_cast<std::size_t>(y) * kBoxWidth + static_cast<std::size_t>(x)] =
            0xFF000000u | channel(p, image->red_mask) << 16 | channel(p, image->green_mask) << 8 |
            channel(p, image->blue_mask);
      }
    }
  }
  XDestroyImage(image);
  return true;
}

Signature SignatureOfBox(const std::vector<std::uint32_t>& pixels) {
  return Sample(kBoxWidth, [&](std::size_t i) { return pixels[i]; });
}

Signature SignatureOfFrame(const host::Image& frame) {
  // A frame smaller than the box has no signature: Add rejects it and Distance treats it as
  // maximal.
  if (frame.width < kBoxWidth || frame.height < kBoxHeight) return {};
  return Sample(frame.width, [&](std::size_t i) { return frame.pixels[i]; });
}

double Distance(const Signature& a, const Signature& b) {
  // Empty or unequal signatures get 255, the largest possible mean, so they are no closer than any
  // real comparison.
  if (a.empty() || a.size() != b.size()) return 255.0;
  long sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(int{a[i]} - int{b[i]});
  return static_cast<double>(sum) / static_cast<double>(a.size());
}

bool FrameSet::Add(const std::string& name, const std::string& path) {
  Signature signature = SignatureOfFrame(host::DecodeJpeg(host::ReadFileBytes(path)));
  if (signature.empty()) return false;
  // names_ and signatures_ grow together and stay aligned index for index.
  names_.push_back(name);
  signatures_.push_back(std::move(signature));
  return true;
}

Match FrameSet::Nearest(const Signature& seen, int after) const {
  Match best, best_after;
  for (int i = 0; i < size(); ++i) {
    const double d = Distance(seen, At(i));
    // Strict < keeps the lowest index among equal distances, both for the overall best and for the
    // best after `after`.
    if (best.index < 0 || d < best.distance) best = {i, d};
    if (i > after && (best_after.index < 0 || d < best_after.distance)) best_after = {i, d};
  }
  // Frames 0 and 5 alike with after 2: 5 wins; with after 5 no later frame is equal, so 0 wins.
  return best_after.index >= 0 && best_after.distance == best.distance ? best_after : best;
}

}  // namespace mewlo::bench
