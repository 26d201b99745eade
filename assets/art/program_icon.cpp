// The bomb icon, drawn on a 128-unit square and scaled to each size; small sizes
// get thicker lines so the eyes and the fuse still read at 16 pixels.
#include "assets/art/program_icon.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "assets/art/paint.h"

namespace mewlo::art {
namespace {

const Colour kOrange = Hex(0xff8a1c);
const Colour kOrangeLight = Hex(0xffc46a);
const Colour kOrangeDark = Hex(0xb8500a);

// The parts are painted back to front. The body goes over the start of the fuse and the tops of
// the feet, and the cap, the eyes and the spark go over the body. Every line width is multiplied
// by `boldness`.
void DrawBomb(cairo_t* cr, double boldness) {
  const double line = 3.0 * boldness;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

  // Feet first: the body sits on them.
  for (const auto& [at, turn] : {std::pair{Vec{40, 111}, -0.18}, {Vec{86, 111}, 0.18}}) {
    Ellipse(cr, at, 22, 12.5, turn);
    Shading foot{kOrange, kOrangeLight, kOrangeDark, line, {2.5, 3}, 0.5};
    FillShaded(cr, foot);
  }

  // The fuse: a rope from the cap, its end burning.
  cairo_move_to(cr, 90, 30);
  cairo_curve_to(cr, 96, 20, 102, 12, 111, 14);
  // The fuse uses the same two-stroke rope as StrokeLimb: ink 7 wide under rope colour 4 wide,
  // leaving 1.5 units of ink on each side.
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 7 * boldness);
  cairo_stroke_preserve(cr);
  SetColour(cr, Hex(0xc9a46a));
  cairo_set_line_width(cr, 4 * boldness);
  cairo_stroke(cr);

  // The body, black and glossy.
  Ellipse(cr, {62, 70}, 42, 42);
  // The radial gradient grows from a small bright circle up and to the left of centre out to the
  // rim, which gives the round body its gloss.
  cairo_pattern_t* body = cairo_pattern_create_radial(48, 52, 4, 62, 70, 44);
  cairo_pattern_add_color_stop_rgb(body, 0, 0.42, 0.43, 0.48);
  cairo_pattern_add_color_stop_rgb(body, 0.45, 0.14, 0.14, 0.17);
  cairo_pattern_add_color_stop_rgb(body, 1, 0.06, 0.06, 0.08);
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  SetColour(cr, Hex(0x000000));
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
  // The gloss arc between 200 and 250 degrees lies on the upper-left of the body, since Cairo's y
  // axis points down.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 62, 70, 34, Radians(200), Radians(250));
  SetColour(cr, Hex(0xffffff), 0.55);
  cairo_set_line_width(cr, 5 * boldness);
  cairo_stroke(cr);

  // The cap the fuse comes out of.
  cairo_save(cr);
  cairo_translate(cr, 86, 35);
  cairo_rotate(cr, Radians(40));
  cairo_rectangle(cr, -11, -8, 22, 14);
  Shading cap{Hex(0x3a3d45), Hex(0x8a8f9a), Hex(0x101014), line, {2, 2}, 0.5};
  FillShaded(cr, cap);
  cairo_restore(cr);

  // Orange X eyes.
  for (const Vec eye : {Vec{47, 70}, Vec{77, 70}}) {
    const double r = 8;
    cairo_move_to(cr, eye.x - r, eye.y - r);
    cairo_line_to(cr, eye.x + r, eye.y + r);
    cairo_move_to(cr, eye.x + r, eye.y - r);
    cairo_line_to(cr, eye.x - r, eye.y + r);
  }
  // The crosses' path is copied because the dark stroke consumes it. The orange stroke on the
  // copy, 3 units narrower, leaves a dark rim of 1.5 units on each side.
  cairo_path_t* eyes = cairo_copy_path(cr);
  SetColour(cr, kOrangeDark);
  cairo_set_line_width(cr, 8.5 * boldness);
  cairo_stroke(cr);
  cairo_append_path(cr, eyes);
  SetColour(cr, kOrange);
  cairo_set_line_width(cr, 5.5 * boldness);
  cairo_stroke(cr);
  cairo_path_destroy(eyes);

  // The spark at the end of the fuse.
  const Vec spark{112, 14};
  // The glow fades from nearly opaque pale yellow at the centre to fully transparent orange at
  // radius 16.
  cairo_pattern_t* glow = cairo_pattern_create_radial(spark.x, spark.y, 1, spark.x, spark.y, 16);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.6, 0.9);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.6, 0.1, 0);
  cairo_set_source(cr, glow);
  Ellipse(cr, spark, 16, 16);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  // The star has 8 points whose radii alternate between 13 and 7.5, turned by 0.2 radians. After
  // each point, a notch at radius 3.5 sits half a step (pi/8) further round, giving 16 corners in
  // all.
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4 + 0.2, r = (i % 2) ? 13.0 : 7.5;
    const Vec v = spark + Vec{std::cos(a) * r, std::sin(a) * r};
    if (i == 0) cairo_move_to(cr, v.x, v.y);
    else cairo_line_to(cr, v.x, v.y);
    const double b = a + kPi / 8;
    cairo_line_to(cr, spark.x + std::cos(b) * 3.5, spark.y + std::sin(b) * 3.5);
  }
  cairo_close_path(cr);
  SetColour(cr, Hex(0xffd23a));
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0xd9480f));
  cairo_set_line_width(cr, 1.5 * boldness);
  cairo_stroke(cr);
  Ellipse(cr, spark, 3.5, 3.5);
  SetColour(cr, Hex(0xffffff));
  cairo_fill(cr);
}

// The least significant byte comes first.
void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

namespace {

// The caller owns the returned surface and destroys it. The bomb is drawn in 128-unit coordinates
// scaled to `size`.
cairo_surface_t* DrawIcon(int size) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, size / 128.0, size / 128.0);
  // Boldness is 1 at 48 pixels and above, and rises below that. For example, at 16 pixels it is
  // sqrt(3), about 1.73, so lines stay visible after scaling down.
  DrawBomb(cr, std::max(1.0, std::sqrt(48.0 / size)));
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  return surface;
}

}  // namespace

bool WriteProgramIconPng(int size, const char* path) {
  cairo_surface_t* surface = DrawIcon(size);
  const bool ok = cairo_surface_write_to_png(surface, path) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

std::vector<std::uint8_t> RenderProgramIcon(int size) {
  cairo_surface_t* surface = DrawIcon(size);

  std::vector<std::uint8_t> out;
  // The output is two 4-byte header words, width then height, followed by one 4-byte word per
  // pixel.
  out.reserve(8 + 4 * static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  PutLe32(out, static_cast<std::uint32_t>(size));
  PutLe32(out, static_cast<std::uint32_t>(size));
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < size; ++y) {
    // Rows are found through the stride, which can be larger than 4 times the width.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < size; ++x) {
      // Cairo keeps premultiplied native-endian 0xAARRGGBB; the file wants straight alpha.
      const std::uint32_t p = row[x];
      const std::uint32_t a = p >> 24;
      // Each channel is divided by alpha with rounding. For example, alpha 128 and a stored 64
      // give (16320 + 64) / 128 = 128. The cap at 255 catches rounding overshoot, and a fully
      // transparent pixel becomes 0.
      auto straight = [a](std::uint32_t c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
      const std::uint32_t r = straight((p >> 16) & 0xff), g = straight((p >> 8) & 0xff), b = straight(p & 0xff);
      // Written little-endian, each pixel's bytes come out in the order B, G, R, A.
      PutLe32(out, a << 24 | r << 16 | g << 8 | b);
    }
  }
  cairo_surface_destroy(surface);
  return out;
}

}  // namespace mewlo::art
