// Small drawing vocabulary shared by the alley, the cat and the props: points,
// colours, smooth paths through points, and the fill-then-outline cartoon look.
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace mewlo::art {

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

// 0xRRGGBB
struct Colour {
  double r, g, b;
};
constexpr Colour Hex(std::uint32_t rgb) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}
inline Colour Mix(Colour a, Colour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline void SetColour(cairo_t* cr, Colour c, double alpha = 1.0) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Deterministic noise for texture: the same inputs give the same value on every build.
inline double Hash01(int a, int b, int c = 0) {
  std::uint32_t h = static_cast<std::uint32_t>(a) * 0x9E3779B1u ^
                    static_cast<std::uint32_t>(b) * 0x85EBCA77u ^
                    static_cast<std::uint32_t>(c) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return (h & 0xffffff) / double(0x1000000);
}

// Paths. Closed and open curves through the points (Catmull-Rom turned into Beziers).
void SmoothClosed(cairo_t* cr, const std::vector<Vec>& points, double tension = 1.0);
void SmoothOpen(cairo_t* cr, const std::vector<Vec>& points, double tension = 1.0);
void Polygon(cairo_t* cr, std::initializer_list<Vec> points);
void Ellipse(cairo_t* cr, Vec centre, double rx, double ry, double angle = 0);

// The scene is lit by the lamp at the upper right, so every shape is lighter at its
// top right and darker along its lower left rim.
// Fills the current path, shades the rim facing away from the light, then outlines
// it; the path is consumed. `shade_offset` is how far the shadow reaches (x is
// mirrored to point away from the lamp).
struct Shading {
  Colour fill;
  Colour light;  // the fill's lit side (top-left)
  Colour shadow;
  double outline = 2.6;
  Vec shade_offset{4.0, 5.0};
  double shade_alpha = 0.45;
};
void FillShaded(cairo_t* cr, const Shading& s);
// The lit-to-fill gradient FillShaded uses for a shape with these extents; the
// caller destroys it. Lets a part painted later match the shape's colour.
cairo_pattern_t* LitGradient(const Shading& s, double x0, double y0, double x1, double y1);
// Plain fill and outline, path consumed.
void FillOutline(cairo_t* cr, Colour fill, double outline);
// Limbs and tails: a round-capped stroke of `width` with an outline around it.
void StrokeLimb(cairo_t* cr, Colour fill, double width, double outline);

extern const Colour kInk;  // the one outline colour of every drawing

}  // namespace mewlo::art
