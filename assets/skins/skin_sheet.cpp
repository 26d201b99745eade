// Paints the review sheet with Cairo. The panel follows the main window's
// geometry (317 wide; the picture box ends at row 480; label at 0,480 168x64;
// button at 169,488 144x55).
#include "skin_sheet.h"

#include "assets/cairo_kit/cairo_kit.h"

#include <algorithm>
#include <cstdio>

namespace mewlo::skins {
namespace {

constexpr int kPanelWidth = 317;
constexpr int kBoxBottom = 480;
constexpr int kWindowHeight = 547;
constexpr int kShownBox = 14;  // rows of the picture box above the panel
constexpr int kPanelHeight = kShownBox + (kWindowHeight - kBoxBottom);
constexpr int kMargin = 14;
constexpr int kCaption = 22;
constexpr int kStrip = 46;
constexpr int kCellWidth = kPanelWidth + 2 * kMargin;
constexpr int kCellHeight = kCaption + kPanelHeight + 8 + kStrip + kMargin;
constexpr int kColumns = 3;
constexpr const char* kFont = "Noto Sans CJK SC";

void SetColour(cairo_t* cr, std::uint32_t argb, double alpha = 1) {
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                        (argb & 0xFF) / 255.0, alpha * ((argb >> 24) & 0xFF) / 255.0);
}

using kit::RoundedRect;

void VerticalGradient(cairo_t* cr, double y0, double y1, std::uint32_t top, std::uint32_t bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, ((top >> 16) & 0xFF) / 255.0, ((top >> 8) & 0xFF) / 255.0,
                                   (top & 0xFF) / 255.0);
  cairo_pattern_add_color_stop_rgb(p, 1, ((bottom >> 16) & 0xFF) / 255.0,
                                   ((bottom >> 8) & 0xFF) / 255.0, (bottom & 0xFF) / 255.0);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void Text(cairo_t* cr, const char* utf8, double x, double baseline, double size, std::uint32_t colour) {
  SetColour(cr, colour);
  kit::Text(cr, x, baseline, size, utf8, false, kFont);
}

void CentredText(cairo_t* cr, const char* utf8, double cx, double cy, double size, std::uint32_t colour) {
  SetColour(cr, colour);
  kit::CentredText(cr, cx, cy, size, utf8, kFont);
}

void Button(cairo_t* cr, const MewloSkinButtonLook& b, int radius, double x, double y, double w, double h,
            double text_size) {
  RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, radius);
  VerticalGradient(cr, y, y + h, b.top, b.bottom);
  cairo_fill_preserve(cr);
  SetColour(cr, b.border);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  CentredText(cr, "关闭", x + w / 2, y + h / 2, text_size, b.text);
}

// The glass as the window paints it: a white sheen fading out over the upper
// half of the panel and a bright line on top.
void Glass(cairo_t* cr, double y0, double y1, int strength) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y0 + (y1 - y0) / 2);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, strength * 110.0 / 255 / 255);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, y0, kPanelWidth, (y1 - y0) / 2);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_set_source_rgba(cr, 1, 1, 1, strength * 200.0 / 255 / 255);
  cairo_rectangle(cr, 0, y0, kPanelWidth, 1);
  cairo_fill(cr);
}

// The window's bottom: the last rows of the picture box, then the panel.
void Panel(cairo_t* cr, const MewloSkinLook& look, int button_state, int glass) {
  const double top = kShownBox;  // row 480 of the window
  cairo_set_source_rgb(cr, 0.55, 0.55, 0.53);  // stands in for the concrete floor
  cairo_rectangle(cr, 0, 0, kPanelWidth, top);
  cairo_fill(cr);
  SetColour(cr, look.edge_dark);  // the box's sunken edge: left side here
  cairo_rectangle(cr, 0, 0, 1, top);
  cairo_fill(cr);
  SetColour(cr, look.edge_light);  // bottom side
  cairo_rectangle(cr, 0, top - 1, kPanelWidth, 1);
  cairo_fill(cr);

  cairo_rectangle(cr, 0, top, kPanelWidth, kWindowHeight - kBoxBottom);
  VerticalGradient(cr, top, top + kWindowHeight - kBoxBottom, look.face_top, look.face_bottom);
  cairo_fill(cr);
  if (glass > 0) Glass(cr, top, top + kWindowHeight - kBoxBottom, glass);
  Text(cr, "Mewlo  PC版  V1.1", 4, top + 17, 12, look.label_text);
  Text(cr, "Dovrin重制版", 4, top + 34, 12, look.label_text);
  Button(cr, look.button[button_state], look.button_radius, 169, top + 8, 144, 55, 13);
}

void Cell(cairo_t* cr, int number, const skin::SkinTheme& theme) {
  char caption[96];
  std::snprintf(caption, sizeof caption, "%d  %s", number, theme.name);
  Text(cr, caption, kMargin, 16, 13, 0xFF202020);

  cairo_save(cr);
  cairo_translate(cr, kMargin, kCaption);
  Panel(cr, theme.look, MEWLO_SKIN_BUTTON_NORMAL, static_cast<int>(theme.glass));  // as at start-up
  cairo_restore(cr);

  // The strip: the button in each state, and the face without the glass.
  const double y = kCaption + kPanelHeight + 8;
  const char* names[] = {"normal", "hover", "pressed"};
  for (int s = 0; s < 3; ++s) {
    const double x = kMargin + s * 70;
    Button(cr, theme.look.button[s], std::min(theme.look.button_radius, 10), x, y, 64, 30, 12);
    Text(cr, names[s], x + 2, y + 42, 9, 0xFF505050);
  }
  cairo_save(cr);
  const double gx = kMargin + 3 * 70, gw = kPanelWidth - 3 * 70;
  cairo_rectangle(cr, gx, y, gw, 30);
  cairo_clip(cr);
  VerticalGradient(cr, y, y + 30, theme.look.face_top, theme.look.face_bottom);
  cairo_paint(cr);
  cairo_restore(cr);
  Text(cr, "without glass", gx + 2, y + 42, 9, 0xFF505050);
}

}  // namespace

bool WriteSkinSheet(const std::vector<skin::SkinTheme>& themes, const std::string& png_path) {
  const int rows = (static_cast<int>(themes.size()) + kColumns - 1) / kColumns;
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kColumns * kCellWidth, rows * kCellHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.90, 0.90, 0.89);
  cairo_paint(cr);
  for (std::size_t i = 0; i < themes.size(); ++i) {
    cairo_save(cr);
    cairo_translate(cr, static_cast<double>(i % kColumns) * kCellWidth,
                    static_cast<double>(i / kColumns) * kCellHeight);
    Cell(cr, static_cast<int>(i) + 1, themes[i]);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  const bool ok = kit::WritePng(surface, png_path);
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace mewlo::skins
