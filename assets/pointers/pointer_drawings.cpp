// Vector drawings of the pointer pictures. Coordinates are canvas pixels: pixel
// (x, y) covers [x, x+1) x [y, y+1). Every shape gets a dark outline so the small
// pictures read on light and dark backgrounds alike.
#include "assets/pointers/pointer_drawings.h"

#include "assets/cairo_kit/cairo_kit.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <tuple>
#include <utility>

namespace mewlo::pointers {
namespace {

constexpr int kSuper = 8;  // supersampling factor per axis
using kit::kPi;
using Rgb = kit::Colour;
using Pt = kit::Vec;

constexpr Rgb kInk{0.09, 0.07, 0.07};
constexpr Rgb kBlood{0.78, 0.04, 0.05};
constexpr Rgb kSkin{0.99, 0.8, 0.6};
constexpr Rgb kSkinShade{0.9, 0.64, 0.45};
constexpr Rgb kWhite{0.98, 0.98, 0.97};

// Fills the current path and outlines it.
void Paint(cairo_t* cr, Rgb fill, double outline = 0.9, Rgb ink = kInk) { kit::FillOutline(cr, fill, outline, ink); }

using kit::RoundedRect;
using kit::Stroke;

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0) {
  kit::Ellipse(cr, {cx, cy}, rx, ry, angle);
}

void Poly(cairo_t* cr, std::initializer_list<Pt> points) { kit::Polygon(cr, points); }

// A drop hanging from (x, top): a thin run ending in a round bead.
void Drip(cairo_t* cr, double x, double top, double length, double width) {
  cairo_move_to(cr, x - width / 2, top);
  cairo_line_to(cr, x - width / 2, top + length);
  cairo_arc_negative(cr, x, top + length, width / 2 + 0.25, kPi, 0);
  cairo_line_to(cr, x + width / 2, top);
  cairo_close_path(cr);
}

// Wavy wisps of steam rising from `bottom` to `top`: white with a grey rim.
void Steam(cairo_t* cr, std::initializer_list<double> xs, double bottom, double top) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double x : xs) {
    const double h = bottom - top;
    cairo_move_to(cr, x, bottom);
    cairo_curve_to(cr, x - 2.2, bottom - h * 0.3, x + 2.2, bottom - h * 0.55, x, bottom - h * 0.62);
    cairo_curve_to(cr, x - 1.6, bottom - h * 0.72, x - 0.4, bottom - h * 0.9, x + 0.6, top);
  }
  cairo_path_t* wisps = cairo_copy_path(cr);
  Stroke(cr, {0.42, 0.44, 0.5}, 2.1);
  cairo_append_path(cr, wisps);
  cairo_path_destroy(wisps);
  Stroke(cr, {1.0, 1.0, 1.0}, 0.95);
}

Pt Along(Pt origin, Pt u, double s, Pt v, double t) {
  return {origin.x + u.x * s + v.x * t, origin.y + u.y * s + v.y * t};
}

void Cleaver(cairo_t* cr) {
  // u runs from the handle to the blade's far end, v from the spine to the edge.
  const Pt u{-0.7071, -0.7071}, v{-0.7071, 0.7071};
  const double length = 12.5, height = 8.5;
  const Pt o{68.0, 62.2};  // where spine meets handle
  auto at = [&](double s, double t) { return Along(o, u, s, v, t); };
  // Handle first, the blade covers its end.
  const Pt h0 = at(-1.5, 1.7), h1 = at(-9.0, 1.7);
  cairo_move_to(cr, h0.x, h0.y);
  cairo_line_to(cr, h1.x, h1.y);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Stroke(cr, kInk, 4.2);
  cairo_move_to(cr, h0.x, h0.y);
  cairo_line_to(cr, h1.x, h1.y);
  Stroke(cr, {0.5, 0.27, 0.1}, 2.6);
  for (double s : {-4.0, -7.0}) {
    const Pt r = at(s, 1.7);
    Ellipse(cr, r.x, r.y, 0.55, 0.55);
    Paint(cr, {0.92, 0.85, 0.6}, 0);
  }
  // Blade: a steel slab, lighter toward the edge.
  const Pt a = at(0, 0), b = at(length, 0), c = at(length, height), d = at(0, height);
  Poly(cr, {a, b, c, d});
  cairo_pattern_t* steel = cairo_pattern_create_linear(a.x, a.y, d.x, d.y);
  cairo_pattern_add_color_stop_rgb(steel, 0, 0.55, 0.58, 0.62);
  cairo_pattern_add_color_stop_rgb(steel, 0.75, 0.8, 0.82, 0.85);
  cairo_pattern_add_color_stop_rgb(steel, 1, 0.95, 0.96, 0.97);
  cairo_set_source(cr, steel);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(steel);
  Stroke(cr, kInk, 0.9);
  // The hole near the far end of the spine.
  const Pt hole = at(length - 2.2, 2.0);
  Ellipse(cr, hole.x, hole.y, 0.9, 0.9);
  Paint(cr, {0.2, 0.2, 0.22}, 0);
  // Blood along the edge, running off it in drops.
  const Pt e0 = at(3.0, height), e1 = at(length, height), e2 = at(length, height - 2.4), e3 = at(8.5, height - 1.2),
           e4 = at(6.0, height - 2.0), e5 = at(3.5, height - 0.9);
  Poly(cr, {e0, e1, e2, e3, e4, e5});
  Paint(cr, kBlood, 0);
  for (auto [s, len] : {std::pair{5.0, 2.2}, std::pair{9.0, 3.2}}) {
    const Pt p = at(s, height - 0.3);
    Drip(cr, p.x, p.y, len, 1.1);
    Paint(cr, kBlood, 0);
  }
}

void Skull(cairo_t* cr) {
  // Cranium and jaw as one outline.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 66.2, 61.5, 8.2, 0, 2 * kPi);
  cairo_close_path(cr);
  RoundedRect(cr, 61.0, 65.0, 10.4, 9.0, 2.2);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Outline the union: stroke everything wide first, then fill everything.
  cairo_path_t* outline = cairo_copy_path(cr);
  Stroke(cr, kInk, 1.8);
  cairo_append_path(cr, outline);
  cairo_path_destroy(outline);
  cairo_pattern_t* bone = cairo_pattern_create_radial(63.5, 58.5, 1, 66, 63, 11);
  cairo_pattern_add_color_stop_rgb(bone, 0, 1.0, 1.0, 0.97);
  cairo_pattern_add_color_stop_rgb(bone, 1, 0.74, 0.74, 0.7);
  cairo_set_source(cr, bone);
  cairo_fill(cr);
  cairo_pattern_destroy(bone);
  // Eye sockets and nose.
  Ellipse(cr, 62.8, 63.0, 2.4, 2.6);
  Ellipse(cr, 69.6, 63.0, 2.4, 2.6);
  Paint(cr, {0.08, 0.06, 0.06}, 0);
  Poly(cr, {{66.2, 65.6}, {64.9, 68.4}, {67.5, 68.4}});
  Paint(cr, {0.08, 0.06, 0.06}, 0);
  // Teeth.
  cairo_move_to(cr, 62.6, 71.4);
  cairo_line_to(cr, 69.8, 71.4);
  for (double x : {64.2, 66.2, 68.2}) {
    cairo_move_to(cr, x, 70.0);
    cairo_line_to(cr, x, 73.6);
  }
  Stroke(cr, {0.3, 0.28, 0.26}, 0.7);
}

void Ladybird(cairo_t* cr) {
  // Antennae and legs under everything.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 62.4, 55.5);
  cairo_curve_to(cr, 61.5, 54.0, 60.5, 53.2, 59.3, 53.0);
  cairo_move_to(cr, 64.6, 55.5);
  cairo_curve_to(cr, 65.5, 54.0, 66.5, 53.2, 67.7, 53.0);
  for (double y : {61.5, 65.8, 70.0}) {
    cairo_move_to(cr, 63.5, y);
    cairo_line_to(cr, 54.3, y + (y - 65.8) * 0.35);
    cairo_move_to(cr, 63.5, y);
    cairo_line_to(cr, 72.7, y + (y - 65.8) * 0.35);
  }
  Stroke(cr, kInk, 1.0);
  // Head.
  Ellipse(cr, 63.5, 57.6, 3.4, 3.0);
  Paint(cr, {0.1, 0.09, 0.09});
  Ellipse(cr, 62.2, 57.0, 0.75, 0.75);
  Ellipse(cr, 64.8, 57.0, 0.75, 0.75);
  Paint(cr, kWhite, 0);
  // Wing cases: red, split down the middle, black spots.
  Ellipse(cr, 63.5, 66.0, 7.8, 8.4);
  Paint(cr, {0.9, 0.1, 0.08});
  cairo_save(cr);
  Ellipse(cr, 63.5, 66.0, 7.8, 8.4);
  cairo_clip(cr);
  Ellipse(cr, 63.5, 58.2, 6.0, 3.0);  // the black shield behind the head
  Paint(cr, {0.1, 0.09, 0.09}, 0);
  for (auto [x, y, r] : {std::tuple{59.6, 63.6, 1.55}, std::tuple{67.4, 63.6, 1.55}, std::tuple{58.8, 68.8, 1.3},
                         std::tuple{68.2, 68.8, 1.3}, std::tuple{61.2, 72.6, 1.1}, std::tuple{65.8, 72.6, 1.1}}) {
    Ellipse(cr, x, y, r, r);
    Paint(cr, {0.1, 0.09, 0.09}, 0);
  }
  cairo_move_to(cr, 63.5, 60.0);
  cairo_line_to(cr, 63.5, 75.0);
  Stroke(cr, kInk, 0.9);
  // A shine on the left wing case.
  cairo_arc(cr, 63.5, 66.0, 6.0, kPi * 1.08, kPi * 1.35);
  Stroke(cr, {1.0, 0.6, 0.55}, 0.8);
  cairo_restore(cr);
  Ellipse(cr, 63.5, 66.0, 7.8, 8.4);
  Stroke(cr, kInk, 0.9);
}

void Handshake(cairo_t* cr) {
  const Rgb near_skin{0.86, 0.6, 0.38}, far_skin{1.0, 0.84, 0.66}, crease{0.45, 0.25, 0.12};
  // Side view of two people shaking hands: forearms level from the left and the
  // right edges, each in its sleeve, the hands clasped in the middle.
  RoundedRect(cr, 53.2, 63.0, 5.6, 8.4, 1.0);
  Paint(cr, {0.2, 0.4, 0.88});
  RoundedRect(cr, 69.4, 61.4, 5.6, 8.4, 1.0);
  Paint(cr, {0.2, 0.66, 0.3});
  // The left person's forearm and hand, palm turned to the right.
  cairo_move_to(cr, 58.4, 64.2);
  cairo_line_to(cr, 63.0, 63.6);
  cairo_curve_to(cr, 66.6, 63.2, 68.6, 64.8, 68.4, 67.0);
  cairo_curve_to(cr, 68.0, 68.8, 65.6, 69.6, 62.8, 69.8);
  cairo_line_to(cr, 58.4, 70.2);
  cairo_close_path(cr);
  Paint(cr, far_skin);
  // The right person's forearm and hand over it, fingers wrapped down round
  // the other hand's back.
  cairo_move_to(cr, 69.8, 62.6);
  cairo_line_to(cr, 65.4, 62.0);
  cairo_curve_to(cr, 62.4, 61.8, 60.2, 62.8, 59.8, 64.8);
  cairo_line_to(cr, 59.8, 68.8);
  cairo_curve_to(cr, 59.8, 69.8, 61.6, 70.0, 61.8, 68.8);
  cairo_line_to(cr, 62.2, 66.6);
  cairo_curve_to(cr, 64.6, 67.4, 67.6, 67.4, 69.8, 68.2);
  cairo_close_path(cr);
  Paint(cr, near_skin);
  // Between the wrapped fingers.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double x : {61.6, 63.5}) {
    cairo_move_to(cr, x, 63.6);
    cairo_line_to(cr, x - 0.3, 66.2);
  }
  Stroke(cr, crease, 0.7);
  // The left person's thumb lying over the top of the clasp.
  cairo_move_to(cr, 63.2, 63.4);
  cairo_curve_to(cr, 64.8, 62.2, 66.4, 61.8, 67.8, 62.4);
  cairo_path_t* thumb = cairo_copy_path(cr);
  Stroke(cr, kInk, 2.6);
  cairo_append_path(cr, thumb);
  cairo_path_destroy(thumb);
  Stroke(cr, far_skin, 1.2);
}

void Teacup(cairo_t* cr) {
  Steam(cr, {61.4, 66.6}, 57.0, 52.6);
  // Saucer.
  Ellipse(cr, 64.0, 71.6, 10.4, 2.9);
  Paint(cr, {0.93, 0.93, 0.95});
  Ellipse(cr, 64.0, 71.2, 6.0, 1.4);
  Paint(cr, {0.78, 0.8, 0.86}, 0);
  // Handle: a ring on the right.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 71.2, 63.6, 3.1, 0, 2 * kPi);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, 71.2, 63.6, 1.5, 2 * kPi, 0);
  cairo_close_path(cr);
  Paint(cr, kWhite, 0.8);
  // Cup: a bowl under a round rim.
  cairo_move_to(cr, 56.4, 59.2);
  cairo_curve_to(cr, 56.6, 64.5, 58.5, 69.5, 61.2, 70.4);
  cairo_line_to(cr, 66.8, 70.4);
  cairo_curve_to(cr, 69.5, 69.5, 71.4, 64.5, 71.6, 59.2);
  cairo_close_path(cr);
  Paint(cr, kWhite);
  cairo_save(cr);
  cairo_move_to(cr, 56.4, 59.2);
  cairo_curve_to(cr, 56.6, 64.5, 58.5, 69.5, 61.2, 70.4);
  cairo_line_to(cr, 66.8, 70.4);
  cairo_curve_to(cr, 69.5, 69.5, 71.4, 64.5, 71.6, 59.2);
  cairo_close_path(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, 50, 63.2, 30, 1.8);  // a blue band round the cup
  Paint(cr, {0.2, 0.45, 0.9}, 0);
  cairo_restore(cr);
  // Rim and tea.
  Ellipse(cr, 64.0, 59.2, 7.6, 2.3);
  Paint(cr, kWhite);
  Ellipse(cr, 64.0, 59.3, 6.2, 1.55);
  Paint(cr, {0.62, 0.32, 0.1}, 0);
}

void Dung(cairo_t* cr) {
  // Steam rising from both sides.
  Steam(cr, {57.0, 70.4}, 62.0, 53.0);
  // Three coils, largest at the bottom, and the curled tip.
  const Rgb brown{0.52, 0.31, 0.1}, dark{0.24, 0.12, 0.03}, light{0.72, 0.48, 0.2};
  cairo_move_to(cr, 63.0, 62.8);
  cairo_curve_to(cr, 62.0, 61.0, 62.4, 59.0, 64.4, 58.0);
  cairo_curve_to(cr, 64.2, 59.6, 65.8, 61.0, 66.0, 62.6);
  cairo_close_path(cr);
  Paint(cr, brown, 0.9, dark);
  Ellipse(cr, 64.0, 71.6, 9.6, 3.3);
  Paint(cr, brown, 0.9, dark);
  Ellipse(cr, 64.0, 67.6, 7.3, 2.9);
  Paint(cr, brown, 0.9, dark);
  Ellipse(cr, 64.2, 63.8, 4.9, 2.5);
  Paint(cr, brown, 0.9, dark);
  // Shine on each coil.
  for (auto [cx, cy, rx] : {std::tuple{62.0, 70.6, 6.0}, std::tuple{62.5, 66.8, 4.4}, std::tuple{63.2, 63.2, 2.6}}) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, 1.0);
    cairo_arc(cr, 0, 0, 1, kPi * 1.15, kPi * 1.6);
    cairo_restore(cr);
    Stroke(cr, light, 0.8);
  }
}

void PokingFinger(cairo_t* cr) {
  // Sleeve and cuff.
  RoundedRect(cr, 51.5, 59.8, 4.6, 13.6, 1.0);
  Paint(cr, {0.25, 0.42, 0.8});
  RoundedRect(cr, 55.2, 60.6, 2.6, 12.0, 0.8);
  Paint(cr, kWhite);
  // Fist.
  RoundedRect(cr, 57.0, 61.0, 9.8, 11.4, 3.0);
  Paint(cr, kSkin);
  // The pointing finger.
  RoundedRect(cr, 63.2, 61.9, 10.4, 3.8, 1.9);
  Paint(cr, kSkin);
  RoundedRect(cr, 70.4, 62.5, 2.1, 1.5, 0.6);  // nail
  Paint(cr, {1.0, 0.9, 0.85}, 0.4, {0.6, 0.4, 0.3});
  // Curled fingers folded under it.
  for (double y : {65.6, 67.9, 70.2}) {
    RoundedRect(cr, 61.0, y, 6.4, 2.3, 1.1);
    Paint(cr, kSkin, 0.7, {0.45, 0.26, 0.15});
  }
  // Thumb across the front.
  cairo_move_to(cr, 58.0, 64.2);
  cairo_curve_to(cr, 60.0, 65.4, 62.2, 65.8, 64.6, 65.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Stroke(cr, {0.45, 0.26, 0.15}, 0.8);
}

void Bomb(cairo_t* cr) {
  // Fuse, burning at its end.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 68.4, 61.0);
  cairo_curve_to(cr, 67.0, 59.0, 67.4, 57.0, 70.0, 55.4);
  Stroke(cr, kInk, 2.4);
  cairo_move_to(cr, 68.4, 61.0);
  cairo_curve_to(cr, 67.0, 59.0, 67.4, 57.0, 70.0, 55.4);
  Stroke(cr, {0.9, 0.12, 0.08}, 1.2);
  // Sparks: a small star at the burning end.
  cairo_save(cr);
  cairo_translate(cr, 71.0, 55.2);
  cairo_new_path(cr);
  for (int k = 0; k < 16; ++k) {
    const double r = k % 4 == 0 ? 2.9 : (k % 2 ? 0.9 : 1.9), a = k * kPi / 8;
    if (k == 0)
      cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
    else
      cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
  }
  cairo_close_path(cr);
  cairo_restore(cr);
  Paint(cr, {1.0, 0.85, 0.1}, 0.5, {0.85, 0.25, 0.0});
  Ellipse(cr, 71.0, 55.2, 0.8, 0.8);
  Paint(cr, {1.0, 1.0, 0.85}, 0);
  // The ball and its neck.
  cairo_save(cr);
  cairo_translate(cr, 67.6, 61.8);
  cairo_rotate(cr, kPi / 4);
  RoundedRect(cr, -2.0, -1.7, 4.0, 3.4, 0.6);
  cairo_restore(cr);
  Paint(cr, {0.35, 0.35, 0.38});
  Ellipse(cr, 62.6, 67.2, 8.0, 8.0);
  cairo_pattern_t* metal = cairo_pattern_create_radial(60.0, 64.0, 0.5, 62.6, 67.2, 8.5);
  cairo_pattern_add_color_stop_rgb(metal, 0, 0.5, 0.5, 0.55);
  cairo_pattern_add_color_stop_rgb(metal, 0.6, 0.12, 0.12, 0.14);
  cairo_pattern_add_color_stop_rgb(metal, 1, 0.04, 0.04, 0.05);
  cairo_set_source(cr, metal);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(metal);
  Stroke(cr, {0.0, 0.0, 0.0}, 0.9);
  Ellipse(cr, 59.4, 63.6, 1.5, 1.0, -0.7);
  Paint(cr, {0.95, 0.95, 1.0}, 0);
}

void Football(cairo_t* cr) {
  const double cx = 64.0, cy = 64.0, r = 9.8;
  Ellipse(cr, cx, cy, r, r);
  Paint(cr, kWhite, 0);
  cairo_save(cr);
  Ellipse(cr, cx, cy, r, r);
  cairo_clip(cr);
  auto pentagon = [cr](double x, double y, double radius, double turn, double squash) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    cairo_scale(cr, squash, 1.0);
    for (int k = 0; k < 5; ++k) {
      const double a = -kPi / 2 + k * 2 * kPi / 5;
      if (k == 0)
        cairo_move_to(cr, radius * std::cos(a), radius * std::sin(a));
      else
        cairo_line_to(cr, radius * std::cos(a), radius * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_restore(cr);
  };
  const Rgb black{0.08, 0.08, 0.09};
  // Seams from the centre patch's corners out between the white hexagons.
  for (int k = 0; k < 5; ++k) {
    const double a = -kPi / 2 + k * 2 * kPi / 5;
    cairo_move_to(cr, cx + 3.0 * std::cos(a), cy + 3.0 * std::sin(a));
    cairo_line_to(cr, cx + 6.2 * std::cos(a), cy + 6.2 * std::sin(a));
  }
  Stroke(cr, {0.35, 0.35, 0.38}, 0.7);
  pentagon(cx, cy, 3.3, 0, 1.0);
  Paint(cr, black, 0);
  // Outer patches, half over the rim, between the seams' ends.
  for (int k = 0; k < 5; ++k) {
    const double a = -kPi / 2 + k * 2 * kPi / 5;
    pentagon(cx + 9.0 * std::cos(a), cy + 9.0 * std::sin(a), 2.9, a + kPi / 2 + kPi, 1.0);
    Paint(cr, black, 0);
  }
  cairo_restore(cr);
  Ellipse(cr, cx, cy, r, r);
  Stroke(cr, kInk, 0.9);
}

void Sword(cairo_t* cr) {
  // d runs from the pommel to the point, n across the blade.
  const Pt d{0.7071, -0.7071}, n{0.7071, 0.7071};
  const Pt tip{71.6, 52.4};
  auto at = [&](double s, double t) { return Along(tip, d, -s, n, t); };  // s: back from the point
  const double blade = 15.6, half = 1.7;
  // Blade with a fuller down its middle.
  Poly(cr, {at(0, 0), at(2.6, half), at(blade, half), at(blade, -half), at(2.6, -half)});
  cairo_pattern_t* steel = cairo_pattern_create_linear(at(0, half).x, at(0, half).y, at(0, -half).x, at(0, -half).y);
  cairo_pattern_add_color_stop_rgb(steel, 0, 1.0, 1.0, 1.0);
  cairo_pattern_add_color_stop_rgb(steel, 1, 0.72, 0.75, 0.8);
  cairo_set_source(cr, steel);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(steel);
  Stroke(cr, kInk, 0.7);
  // Blood near the point, running down off the blade.
  Poly(cr, {at(0.6, 0), at(2.6, half - 0.2), at(7.5, half - 0.2), at(6.5, -0.2), at(3.5, -0.9)});
  Paint(cr, kBlood, 0);
  for (auto [s, len] : {std::pair{4.0, 2.0}, std::pair{6.5, 3.0}}) {
    const Pt p = at(s, half - 0.4);
    Drip(cr, p.x, p.y, len, 1.0);
    Paint(cr, kBlood, 0);
  }
  // Grip, guard and pommel.
  const Pt g0 = at(blade, 0), g1 = at(blade + 5.2, 0);
  cairo_move_to(cr, g0.x, g0.y);
  cairo_line_to(cr, g1.x, g1.y);
  Stroke(cr, kInk, 2.9);
  cairo_move_to(cr, g0.x, g0.y);
  cairo_line_to(cr, g1.x, g1.y);
  Stroke(cr, {0.45, 0.22, 0.08}, 1.6);
  const Rgb gold{0.95, 0.72, 0.15};
  Poly(cr, {at(blade - 0.9, 4.2), at(blade + 0.9, 4.2), at(blade + 0.9, -4.2), at(blade - 0.9, -4.2)});
  Paint(cr, gold);
  const Pt pommel = at(blade + 6.3, 0);
  Ellipse(cr, pommel.x, pommel.y, 1.6, 1.6);
  Paint(cr, gold);
}

void Penguin(cairo_t* cr) {
  const Rgb black{0.1, 0.11, 0.16}, orange{1.0, 0.6, 0.08};
  // Feet, flippers, then the body over them.
  Ellipse(cr, 60.4, 74.6, 2.3, 1.2);
  Ellipse(cr, 65.6, 74.6, 2.3, 1.2);
  Paint(cr, orange, 0.7);
  Ellipse(cr, 56.8, 67.8, 1.6, 4.2, 0.35);
  Ellipse(cr, 69.2, 67.8, 1.6, 4.2, -0.35);
  Paint(cr, black, 0.7);
  // Egg-shaped body, the head its top.
  cairo_move_to(cr, 63.0, 59.6);
  cairo_curve_to(cr, 67.0, 59.6, 69.2, 63.5, 69.2, 67.8);
  cairo_curve_to(cr, 69.2, 72.0, 66.5, 74.4, 63.0, 74.4);
  cairo_curve_to(cr, 59.5, 74.4, 56.8, 72.0, 56.8, 67.8);
  cairo_curve_to(cr, 56.8, 63.5, 59.0, 59.6, 63.0, 59.6);
  cairo_close_path(cr);
  Paint(cr, black, 0.8, {0.0, 0.0, 0.0});
  // White belly and face.
  Ellipse(cr, 63.0, 69.6, 4.4, 4.6);
  Paint(cr, kWhite, 0);
  Ellipse(cr, 61.5, 62.9, 1.6, 1.7);
  Ellipse(cr, 64.5, 62.9, 1.6, 1.7);
  Paint(cr, kWhite, 0);
  Ellipse(cr, 61.8, 63.0, 0.7, 0.8);
  Ellipse(cr, 64.2, 63.0, 0.7, 0.8);
  Paint(cr, black, 0);
  Poly(cr, {{61.8, 64.2}, {64.2, 64.2}, {63.0, 65.7}});
  Paint(cr, orange, 0.4, {0.5, 0.25, 0.0});
  // Red scarf round the neck with one end hanging.
  cairo_move_to(cr, 57.2, 65.9);
  cairo_curve_to(cr, 60.0, 67.4, 66.0, 67.4, 68.8, 65.9);
  cairo_line_to(cr, 68.8, 67.9);
  cairo_curve_to(cr, 66.0, 69.4, 60.0, 69.4, 57.2, 67.9);
  cairo_close_path(cr);
  Paint(cr, {0.88, 0.1, 0.1}, 0.6, {0.35, 0.0, 0.0});
  Poly(cr, {{65.2, 67.8}, {67.4, 67.4}, {68.4, 72.6}, {66.2, 72.8}});
  Paint(cr, {0.88, 0.1, 0.1}, 0.6, {0.35, 0.0, 0.0});
}

void OkHand(cairo_t* cr) {
  const Rgb line{0.5, 0.3, 0.18};
  // The palm faces us: three fingers straight up from its top, the index bent
  // down to the thumb in a ring on the left that the palm holds.
  for (auto [x, top, turn] : {std::tuple{62.4, 52.4, -0.05}, std::tuple{65.9, 52.6, 0.02}, std::tuple{69.4, 54.4, 0.1}}) {
    cairo_save(cr);
    cairo_translate(cr, x + 1.5, 66.0);
    cairo_rotate(cr, turn);
    RoundedRect(cr, -1.5, top - 66.0, 3.0, 66.0 - top + 2.0, 1.5);
    cairo_restore(cr);
    Paint(cr, kSkin, 0.75);
  }
  // Palm, down to the bottom of the box.
  cairo_move_to(cr, 61.2, 65.0);
  cairo_line_to(cr, 72.6, 64.6);
  cairo_curve_to(cr, 73.2, 69.0, 72.0, 73.0, 69.6, 75.4);
  cairo_line_to(cr, 62.4, 75.4);
  cairo_curve_to(cr, 60.8, 73.0, 60.4, 69.0, 61.2, 65.0);
  cairo_close_path(cr);
  Paint(cr, kSkin, 0.75);
  // The ring of thumb and index finger, open in the middle, grown out of the
  // palm's upper left.
  const double cx = 58.4, cy = 68.0;
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, 3.95, 0, 2 * kPi);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, cx, cy, 1.7, 2 * kPi, 0);
  cairo_close_path(cr);
  Paint(cr, kSkin, 0.75);
  // Where the index leaves the palm and where the thumb does: the ring's two roots.
  cairo_move_to(cr, 61.6, 65.2);
  cairo_curve_to(cr, 61.0, 64.8, 60.6, 64.6, 60.0, 64.6);
  cairo_move_to(cr, 61.2, 71.6);
  cairo_curve_to(cr, 60.8, 71.0, 60.6, 70.8, 60.2, 70.6);
  // Creases: the fingers' roots and the thumb's ball.
  cairo_move_to(cr, 63.2, 65.8);
  cairo_line_to(cr, 71.6, 65.6);
  cairo_move_to(cr, 63.0, 70.6);
  cairo_curve_to(cr, 64.6, 71.8, 66.6, 72.0, 68.6, 71.2);
  Stroke(cr, line, 0.6);
  // Fill the seam between ring and palm so they read as one hand.
  Ellipse(cr, 61.0, 68.0, 1.1, 2.8);
  Paint(cr, kSkin, 0);
}

void Draw(cairo_t* cr, PointerAsset which) {
  switch (which) {
    case CleaverPointer: return Cleaver(cr);
    case SkullPointer: return Skull(cr);
    case LadybirdPointer: return Ladybird(cr);
    case HandshakePointer: return Handshake(cr);
    case TeacupPointer: return Teacup(cr);
    case DungPointer: return Dung(cr);
    case PokingFingerPointer: return PokingFinger(cr);
    case BombPointer: return Bomb(cr);
    case FootballPointer: return Football(cr);
    case SwordPointer: return Sword(cr);
    case PenguinPointer: return Penguin(cr);
    case OkHandPointer: return OkHand(cr);
  }
}

void SetPixel(host::Image& img, int x, int y, std::uint32_t argb) {
  img.pixels[static_cast<std::size_t>(y * img.width + x)] = argb;
}

// Marks drawn to the pixel, since the pointer's hotspot is defined by them.
void PixelMarks(host::Image& img, PointerAsset which) {
  if (which == SkullPointer) {
    const auto [x0, y0] = kPointerHotspots[SkullPointer];
    for (int y = y0; y < y0 + 4; ++y)
      for (int x = x0; x < x0 + 4; ++x) {
        const bool edge = x == x0 || x == x0 + 3 || y == y0 || y == y0 + 3;
        SetPixel(img, x, y, edge ? 0xFF1E5AFFu : 0u);
      }
  }
  if (which == HandshakePointer) {
    const auto [x0, y0] = kPointerHotspots[HandshakePointer];
    for (int y = y0; y < y0 + 3; ++y)
      for (int x = x0; x < x0 + 2; ++x) SetPixel(img, x, y, 0xFFE01010u);
  }
}

// A one-pixel light rim around the picture, inside the drawing box: the dark
// outline alone vanishes on a dark window behind the pointer.
void LightRim(host::Image& img) {
  constexpr std::uint32_t kRim = 0xFFEEEAE2u;
  const host::Image solid = img;
  auto opaque = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < 128 && y < 128 && (solid.pixels[static_cast<std::size_t>(y * 128 + x)] >> 24) != 0;
  };
  for (int y = kBoxTop; y <= kBoxBottom; ++y)
    for (int x = kBoxLeft; x <= kBoxRight; ++x) {
      if (opaque(x, y)) continue;
      bool touches = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) touches = touches || opaque(x + dx, y + dy);
      if (touches) SetPixel(img, x, y, kRim);
    }
}

}  // namespace

host::Image RenderPointer(PointerAsset which) {
  constexpr int kSize = 128 * kSuper;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, kSuper, kSuper);
  cairo_rectangle(cr, kBoxLeft, kBoxTop, kBoxRight + 1 - kBoxLeft, kBoxBottom + 1 - kBoxTop);
  cairo_clip(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Draw(cr, which);
  cairo_destroy(cr);
  cairo_surface_flush(surface);

  // Average each kSuper x kSuper block (premultiplied), then keep a pixel when at
  // least half of it is covered, with its colour un-premultiplied.
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  host::Image img;
  img.width = img.height = 128;
  img.pixels.assign(128 * 128, 0);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      std::uint32_t a = 0, r = 0, g = 0, b = 0;
      for (int sy = 0; sy < kSuper; ++sy) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + (y * kSuper + sy) * stride);
        for (int sx = 0; sx < kSuper; ++sx) {
          const std::uint32_t p = row[x * kSuper + sx];
          a += p >> 24;
          r += (p >> 16) & 0xFF;
          g += (p >> 8) & 0xFF;
          b += p & 0xFF;
        }
      }
      if (a * 2 < 255u * kSuper * kSuper) continue;
      auto straight = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
      SetPixel(img, x, y, 0xFF000000u | straight(r) << 16 | straight(g) << 8 | straight(b));
    }
  cairo_surface_destroy(surface);
  LightRim(img);
  PixelMarks(img, which);
  return img;
}

}  // namespace mewlo::pointers
