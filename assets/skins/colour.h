// Colour arithmetic for the skin generator: OKLCH for designing palettes that
// stay in harmony across hues, and the WCAG contrast ratio for readable text.
#pragma once

#include <cstdint>

namespace mewlo::skins {

struct Lab {
  double l = 0, a = 0, b = 0;
};

// OKLCH (lightness 0..1, chroma, hue in degrees) to 0xFFRRGGBB; the chroma is
// reduced until the colour fits into sRGB, so the hue and lightness hold.
std::uint32_t Lch(double lightness, double chroma, double hue);
Lab ToLab(std::uint32_t argb);
double LabDistance(std::uint32_t a, std::uint32_t b);
// WCAG 2 relative luminance and contrast ratio (1..21).
double Luminance(std::uint32_t argb);
double Contrast(std::uint32_t a, std::uint32_t b);
// Moves the colour's OKLab lightness by `delta`, keeping its hue and chroma.
std::uint32_t Shift(std::uint32_t argb, double delta);

}  // namespace mewlo::skins
