// Drawing vocabulary shared by every generator that paints with Cairo: points,
// colours, simple shapes, the fill-then-outline look, text, and writing a
// picture as PNG.
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace mewlo::kit {

inline constexpr double kPi = 3.14159265358979323846;

struct Vec {
  double x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, double s) { return {a.x * s, a.y * s}; }
inline double Length(Vec a) { return std::hypot(a.x, a.y); }
inline Vec Lerp(Vec a, Vec b, double t) { return a + (b - a) * t; }
inline Vec Rotate(Vec a, double radians) {
  const double c = std::cos(radians), s = std::sin(radians);
  return {a.x * c - a.y * s, a.x * s + a.y * c};
}
inline double Radians(double degrees) { return degrees * kPi / 180.0; }
inline double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Components 0..1.
struct Colour {
  double r, g, b;
};
// 0xRRGGBB; any alpha byte above them is ignored.
constexpr Colour Hex(std::uint32_t rgb) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}
inline Colour Mix(Colour a, Colour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline void SetColour(cairo_t* cr, Colour c, double alpha = 1.0) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Paths (added to the current path).
void Polygon(cairo_t* cr, std::initializer_list<Vec> points);
void Ellipse(cairo_t* cr, Vec centre, double rx, double ry, double angle = 0);
// Corners of radius r, clamped to half the shorter side.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// Fills the current path, then outlines it in `ink` with round joins (no
// outline when `outline` is 0); the path is consumed.
void FillOutline(cairo_t* cr, Colour fill, double outline, Colour ink);
// Strokes the current path; consumed.
void Stroke(cairo_t* cr, Colour colour, double width);

// Text in the current source colour, left edge at x on the baseline.
void Text(cairo_t* cr, double x, double baseline, double size, const std::string& utf8, bool bold = false,
          const char* family = "DejaVu Sans");
// Text centred on (cx, cy) by its ink extents.
void CentredText(cairo_t* cr, double cx, double cy, double size, const std::string& utf8,
                 const char* family = "DejaVu Sans");

// Writes a review picture, making its folder first; says on stderr what failed.
bool WritePng(cairo_surface_t* surface, const std::string& path);

}  // namespace mewlo::kit
