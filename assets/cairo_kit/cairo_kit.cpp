// Shapes, outlines, text and PNG writing for the generators.
#include "assets/cairo_kit/cairo_kit.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace mewlo::kit {

// Adds closed shapes to Cairo's current path and paints them, writes text either from a baseline
// or centred, and saves surfaces as PNG. The path builders leave the path in place so that
// FillOutline or Stroke can consume it. FillOutline fills first and then strokes, so the ink line
// lies over the edge of the fill.
void Polygon(cairo_t* cr, std::initializer_list<Vec> points) {
  bool first = true;
  for (Vec v : points) {
    if (first) cairo_move_to(cr, v.x, v.y);
    else cairo_line_to(cr, v.x, v.y);
    first = false;
  }
  cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, Vec centre, double rx, double ry, double angle) {
  cairo_save(cr);
  cairo_translate(cr, centre.x, centre.y);
  cairo_rotate(cr, angle);
  // The scale is applied while the arc is added and is undone by restore before any stroke, so the
  // circle becomes the ellipse but the later line width is not stretched.
  cairo_scale(cr, rx, ry);
  // Starts a new sub-path so that no line joins the ellipse to the previous current point.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // For example, w 10, h 30 and r 8 give r 5, which makes the short ends fully round.
  r = std::min({r, w / 2, h / 2});
  if (r <= 0) {
    cairo_rectangle(cr, x, y, w, h);
    return;
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void FillOutline(cairo_t* cr, Colour fill, double outline, Colour ink) {
  SetColour(cr, fill);
  if (outline <= 0) {
    cairo_fill(cr);
    return;
  }
  // The path is kept after the fill so that Stroke can outline the same shape.
  cairo_fill_preserve(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Stroke(cr, ink, outline);
}

void Stroke(cairo_t* cr, Colour colour, double width) {
  SetColour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void Text(cairo_t* cr, double x, double baseline, double size, const std::string& utf8, bool bold,
          const char* family) {
  cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, baseline);
  cairo_show_text(cr, utf8.c_str());
}

void CentredText(cairo_t* cr, double cx, double cy, double size, const std::string& utf8, const char* family) {
  cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, utf8.c_str(), &e);
  // Subtracting the bearings moves the ink box itself, not the origin, onto (cx, cy).
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
  cairo_show_text(cr, utf8.c_str());
}

bool WritePng(cairo_surface_t* surface, const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  // A failure to create the folder is not reported here; it appears as the write error below.
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  cairo_surface_flush(surface);
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
    return false;
  }
  return true;
}

}  // namespace mewlo::kit
