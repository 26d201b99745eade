// Pictures the SDL probe shows and its tests expect: a window pattern that
// differs in every channel from pixel to pixel, and a 128x128 pointer with
// soft (partly transparent) edges.
#pragma once

#include <cmath>
#include <cstdint>

#include "host/platform.h"

namespace mewlo::test {

constexpr int kProbeWidth = 320;
constexpr int kProbeHeight = 547;
constexpr int kPointerSize = 128;
constexpr int kPointerHotX = 20;
constexpr int kPointerHotY = 30;

inline host::Image ProbePattern(int width, int height, int variant) {
  host::Image image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t r = (x * 3 + variant * 85) & 0xFF;
      const std::uint32_t g = (y * 5 + variant * 40) & 0xFF;
      const std::uint32_t b = (x ^ y) & 0xFF;
      image.pixels[static_cast<std::size_t>(y) * width + x] = 0xFF000000u | r << 16 | g << 8 | b;
    }
  }
  return image;
}

// A disc whose alpha falls from opaque to clear across its rim; colours vary.
inline host::Image ProbePointer() {
  host::Image image;
  image.width = kPointerSize;
  image.height = kPointerSize;
  image.pixels.resize(kPointerSize * kPointerSize);
  for (int y = 0; y < kPointerSize; ++y) {
    for (int x = 0; x < kPointerSize; ++x) {
      const double r = std::hypot(x - 64.0, y - 64.0);
      const double alpha = r <= 40 ? 1.0 : r >= 60 ? 0.0 : (60 - r) / 20;
      const auto a = static_cast<std::uint32_t>(std::lround(alpha * 255));
      const std::uint32_t red = 255, green = (x * 2) & 0xFF, blue = (y * 2) & 0xFF;
      // Clear pixels are all zero, as pointer files have them: something on
      // the way to the server premultiplies a picture whose clear pixels carry
      // colour, which would hide a backend that forgot to.
      image.pixels[static_cast<std::size_t>(y) * kPointerSize + x] =
          a == 0 ? 0 : a << 24 | red << 16 | green << 8 | blue;
    }
  }
  return image;
}

}  // namespace mewlo::test
