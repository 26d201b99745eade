// Drawing helpers: smooth paths and the shaded, outlined cartoon fill.
#include "assets/art/paint.h"

#include <cmath>

namespace mewlo::art {

const Colour kInk = Hex(0x2a2430);

namespace {

void CatmullRom(cairo_t* cr, const std::vector<Vec>& p, bool closed, double tension) {
  const int n = static_cast<int>(p.size());
  if (n < 2) return;
  // Closed curves wrap the index, so -1 becomes n-1. Open curves repeat the end points, so the
  // first and last segments leave their ends along the chord.
  auto at = [&](int i) {
    if (closed) return p[static_cast<std::size_t>((i % n + n) % n)];
    return p[static_cast<std::size_t>(i < 0 ? 0 : (i >= n ? n - 1 : i))];
  };
  cairo_move_to(cr, p[0].x, p[0].y);
  // A closed curve has one more segment, from the last point back to the first. For example, 4
  // points give 4 segments closed and 3 open.
  const int segments = closed ? n : n - 1;
  // A Catmull-Rom segment from p1 to p2 turns into a Bezier with control points p1 + (p2-p0)/6 and
  // p2 - (p3-p1)/6 at tension 1. Lower tension shortens the handles and makes the corners sharper.
  const double k = tension / 6.0;
  for (int i = 0; i < segments; ++i) {
    const Vec p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    const Vec c1 = p1 + (p2 - p0) * k;
    const Vec c2 = p2 - (p3 - p1) * k;
    cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
  }
  if (closed) cairo_close_path(cr);
}

}  // namespace

void SmoothClosed(cairo_t* cr, const std::vector<Vec>& points, double tension) {
  CatmullRom(cr, points, true, tension);
}

void SmoothOpen(cairo_t* cr, const std::vector<Vec>& points, double tension) {
  CatmullRom(cr, points, false, tension);
}

cairo_pattern_t* LitGradient(const Shading& s, double x0, double y0, double x1, double y1) {
  // The gradient runs from the top-right corner of the extents to a point at the bottom, 60% of
  // the width to the left. For example, x 0..100 and y 0..50 give a gradient from (100, 0) to (40,
  // 50).
  cairo_pattern_t* gradient = cairo_pattern_create_linear(x1, y0, x1 - (x1 - x0) * 0.6, y1);
  cairo_pattern_add_color_stop_rgb(gradient, 0, s.light.r, s.light.g, s.light.b);
  cairo_pattern_add_color_stop_rgb(gradient, 1, s.fill.r, s.fill.g, s.fill.b);
  return gradient;
}

void FillShaded(cairo_t* cr, const Shading& s) {
  // The path is copied first because the fill and the clip below consume it, and it is needed
  // twice more: for the shifted rim and for the outline.
  cairo_path_t* path = cairo_copy_path(cr);
  double x0, y0, x1, y1;
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);

  cairo_pattern_t* gradient = LitGradient(s, x0, y0, x1, y1);
  cairo_set_source(cr, gradient);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(gradient);

  // The shadowed rim: inside the shape, outside the shape moved towards the light.
  cairo_save(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  // The 50-pixel margin around the extents makes sure the shifted copy of the shape lies inside
  // this rectangle. With the even-odd rule, the fill then covers everything except the shifted
  // shape.
  cairo_rectangle(cr, x0 - 50, y0 - 50, x1 - x0 + 100, y1 - y0 + 100);
  cairo_save(cr);
  // The copy moves right by |x| and up by y. With the default {4, 5}, the part of the clipped
  // shape that the copy does not cover is a band about 4 pixels wide on the left and 5 pixels deep
  // along the bottom. The restore undoes the translation but leaves the appended points where they
  // were.
  cairo_translate(cr, std::abs(s.shade_offset.x), -s.shade_offset.y);
  cairo_append_path(cr, path);
  cairo_restore(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  SetColour(cr, s.shadow, s.shade_alpha);
  cairo_fill(cr);
  cairo_restore(cr);

  // The outline is stroked last, so the shadow never covers it. The stroke is centred on the edge,
  // half inside and half outside the shape.
  if (s.outline > 0) {
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, s.outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_path_destroy(path);
}

void StrokeLimb(cairo_t* cr, Colour fill, double width, double outline) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, kInk);
  // The ink stroke is wider by one outline on each side, and the fill stroke is painted over it on
  // the same kept path. For example, width 10 and outline 2 give a 14-wide ink stroke under a
  // 10-wide fill.
  cairo_set_line_width(cr, width + 2 * outline);
  cairo_stroke_preserve(cr);
  SetColour(cr, fill);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

}  // namespace mewlo::art
