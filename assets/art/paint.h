// Small drawing vocabulary shared by the alley, the cat and the props: points,
// colours, smooth paths through points, and the fill-then-outline cartoon look.
#pragma once

#include "assets/cairo_kit/cairo_kit.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace mewlo::art {

using kit::Clamp01;
using kit::Colour;
using kit::Ellipse;
using kit::Hex;
using kit::kPi;
using kit::Length;
using kit::Lerp;
using kit::Mix;
using kit::Polygon;
using kit::Radians;
using kit::Rotate;
using kit::SetColour;
using kit::Vec;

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
extern const Colour kInk;  // the one outline colour of every drawing

// Plain fill and outline in ink, path consumed.
inline void FillOutline(cairo_t* cr, Colour fill, double outline) { kit::FillOutline(cr, fill, outline, kInk); }
// Limbs and tails: a round-capped stroke of `width` with an outline around it.
void StrokeLimb(cairo_t* cr, Colour fill, double width, double outline);

}  // namespace mewlo::art
