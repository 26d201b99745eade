// OKLab conversions after Björn Ottosson's published matrices.
#include "colour.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mewlo::skins {
namespace {

// Decodes one sRGB channel (0..1) to linear light, with the straight segment below 0.04045;
// FromLinear below is its inverse.
double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double FromLinear(double c) { return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055; }

struct Rgb {
  double r, g, b;  // linear
};

// Results can fall below 0 or above 1 for colours outside sRGB; Lch tests that with InGamut rather
// than clamping here.
Rgb LabToLinear(double l, double a, double b) {
  const double l_ = l + 0.3963377774 * a + 0.2158037573 * b;
  const double m_ = l - 0.1055613458 * a - 0.0638541728 * b;
  const double s_ = l - 0.0894841775 * a - 1.2914855480 * b;
  const double L = l_ * l_ * l_, M = m_ * m_ * m_, S = s_ * s_ * s_;
  return {4.0767416621 * L - 3.3077115913 * M + 0.2309699292 * S,
          -1.2684380046 * L + 2.6097574011 * M - 0.3413193965 * S,
          -0.0041960863 * L - 0.7034186147 * M + 1.7076147010 * S};
}

bool InGamut(const Rgb& c) {
  // The small tolerance keeps colours that land just past an edge through rounding from counting
  // as out of gamut.
  constexpr double e = 1e-9;
  return c.r >= -e && c.r <= 1 + e && c.g >= -e && c.g <= 1 + e && c.b >= -e && c.b <= 1 + e;
}

std::uint32_t Pack(const Rgb& c) {
  auto byte = [](double v) {
    // Clamping before encoding keeps pow off negative input; the result is always opaque.
    return static_cast<std::uint32_t>(std::lround(std::clamp(FromLinear(std::clamp(v, 0.0, 1.0)), 0.0, 1.0) * 255));
  };
  return 0xFF000000u | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

Rgb Unpack(std::uint32_t argb) {
  return {ToLinear(((argb >> 16) & 0xFF) / 255.0), ToLinear(((argb >> 8) & 0xFF) / 255.0),
          ToLinear((argb & 0xFF) / 255.0)};
}

}  // namespace

std::uint32_t Lch(double lightness, double chroma, double hue) {
  lightness = std::clamp(lightness, 0.0, 1.0);
  const double h = hue * std::numbers::pi / 180;
  auto at = [&](double c) { return LabToLinear(lightness, c * std::cos(h), c * std::sin(h)); };
  // When the requested chroma fits, it is used as is; otherwise bisect between 0 (a grey, which
  // fits for any clamped lightness) and the requested chroma.
  if (InGamut(at(chroma))) return Pack(at(chroma));
  double low = 0, high = chroma;
  // Thirty halvings narrow the interval to chroma / 2^30, e.g. about 3.7e-10 for chroma 0.4; low
  // always stays in gamut.
  for (int i = 0; i < 30; ++i) {
    const double mid = (low + high) / 2;
    (InGamut(at(mid)) ? low : high) = mid;
  }
  return Pack(at(low));
}

Lab ToLab(std::uint32_t argb) {
  const Rgb c = Unpack(argb);
  // The cube roots here undo the cubing in LabToLinear.
  const double l = std::cbrt(0.4122214708 * c.r + 0.5363325363 * c.g + 0.0514459929 * c.b);
  const double m = std::cbrt(0.2119034982 * c.r + 0.6806995451 * c.g + 0.1073969566 * c.b);
  const double s = std::cbrt(0.0883024619 * c.r + 0.2817188376 * c.g + 0.6299787005 * c.b);
  return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
          1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
          0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

double LabDistance(std::uint32_t a, std::uint32_t b) {
  const Lab x = ToLab(a), y = ToLab(b);
  return std::hypot(x.l - y.l, x.a - y.a, x.b - y.b);
}

double Luminance(std::uint32_t argb) {
  const Rgb c = Unpack(argb);
  return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

double Contrast(std::uint32_t a, std::uint32_t b) {
  const double x = Luminance(a), y = Luminance(b);
  // The 0.05 offsets bound the ratio: white against black gives 1.05 / 0.05 = 21, equal colours
  // give 1.
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

std::uint32_t Shift(std::uint32_t argb, double delta) {
  const Lab c = ToLab(argb);
  const double chroma = std::hypot(c.a, c.b);
  const double hue = std::atan2(c.b, c.a) * 180 / std::numbers::pi;
  // Lch clamps the new lightness and may lower the chroma if the shifted colour no longer fits.
  return Lch(c.l + delta, chroma, hue);
}

}  // namespace mewlo::skins
