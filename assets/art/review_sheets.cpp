// Drawing the two review sheets with Cairo and writing them as PNG.
#include "assets/art/review_sheets.h"

#include <algorithm>
#include <string>
#include <vector>

#include "assets/art/alley.h"
#include "assets/cairo_kit/cairo_kit.h"
#include "behaviour/body_hit_map.h"

namespace mewlo::art {
namespace {

using kit::Text;

constexpr double kThumbScale = 0.25;
constexpr int kThumbW = 80, kThumbH = 120;
constexpr int kGap = 6, kCaption = 14, kPerRow = 14, kLabelW = 150;

struct Row {
  ActionId action;
  std::vector<int> frames;  // display indices shown
  bool first;               // the action's first row carries its label
};

std::string SetName(ActionId action) {
  if (action == kIdleAction) return "blink";
  const ActionRecord* r = FindAction(action);
  const std::string_view prefix = r->frame_prefix;
  return std::string(prefix.substr(0, prefix.find('/')));
}

}  // namespace

bool WriteContactSheet(const FrameRenderer& frames, const std::string& png_path) {
  std::vector<Row> rows;
  for (ActionId a = kFirstAction; a <= kLastAction + 1; ++a) {
    const ActionId action = a > kLastAction ? kIdleAction : a;
    const int count = static_cast<int>(FrameNames(action).size());
    std::vector<int> shown;
    for (int i = 0; i < count; i += (action == kIdleAction ? 1 : 3)) shown.push_back(i);
    if (shown.back() != count - 1) shown.push_back(count - 1);
    for (std::size_t start = 0; start < shown.size(); start += kPerRow) {
      const std::size_t end = std::min(shown.size(), start + kPerRow);
      rows.push_back({action, {shown.begin() + static_cast<long>(start), shown.begin() + static_cast<long>(end)},
                      start == 0});
    }
  }
  const int row_h = kThumbH + kCaption + kGap;
  const int width = kLabelW + kPerRow * (kThumbW + kGap) + kGap;
  const int height = 40 + static_cast<int>(rows.size()) * row_h + kGap;
  Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  cairo_t* cr = cairo_create(sheet.get());
  cairo_set_source_rgb(cr, 0.13, 0.13, 0.15);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  Text(cr, kGap, 26, 18, "Mewlo cat: every third frame of each action (display order) and the blink", true);

  int y = 40;
  for (const Row& row : rows) {
    const std::vector<std::string> names = FrameNames(row.action);
    if (row.first) {
      const ActionRecord* record = FindAction(row.action);
      cairo_set_source_rgb(cr, 1, 0.85, 0.4);
      Text(cr, kGap, y + 18, 15, (row.action ? std::to_string(row.action) + " " : std::string()) + SetName(row.action),
           true);
      cairo_set_source_rgb(cr, 0.8, 0.8, 0.85);
      Text(cr, kGap, y + 38, 11, std::to_string(names.size()) + " frames");
      if (record && record->cue_delay_ms)
        Text(cr, kGap, y + 54, 11, "sound at " + std::to_string(*record->cue_delay_ms) + " ms");
      if (record && record->cue_delay_ms)
        Text(cr, kGap, y + 70, 11, "= frame " + std::to_string(std::max(0, *record->cue_delay_ms / 50 - 1)));
    }
    int x = kLabelW;
    for (int index : row.frames) {
      Surface frame = frames.Frame(row.action, index);
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, kThumbScale, kThumbScale);
      cairo_set_source_surface(cr, frame.get(), 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      cairo_restore(cr);
      const std::string& name = names[static_cast<std::size_t>(index)];
      const std::string number = name.substr(name.size() - 8, 4);
      cairo_set_source_rgb(cr, 0.85, 0.85, 0.9);
      Text(cr, x + 2, y + kThumbH + 11, 10, std::to_string(index) + " · " + number);
      x += kThumbW + kGap;
    }
    y += row_h;
  }
  cairo_destroy(cr);
  return kit::WritePng(sheet.get(), png_path);
}

bool WriteHitmapSheet(const FrameRenderer& frames, const std::string& png_path) {
  constexpr double kScale = 2;
  Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(kPictureWidth * kScale),
                                           static_cast<int>(kPictureHeight * kScale)));
  cairo_t* cr = cairo_create(sheet.get());
  Surface background = frames.Background();
  cairo_save(cr);
  cairo_scale(cr, kScale, kScale);
  cairo_set_source_surface(cr, background.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
  for (const HitRegion& r : kHitRegions) {
    // Outline the pixels inside the exclusive bounds: x_low + 1 ... x_high - 1.
    const double x0 = (r.x_low + 1) * kScale, y0 = (r.y_low + 1) * kScale;
    const double x1 = r.x_high * kScale, y1 = r.y_high * kScale;
    cairo_rectangle(cr, x0 + 1, y0 + 1, x1 - x0 - 2, y1 - y0 - 2);
    cairo_set_source_rgba(cr, 1, 0.9, 0.1, 0.18);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 0.9, 0.1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const std::string label = std::string(r.name) + " " + (r.action == kMouthChoice ? std::string("4/5") : std::to_string(r.action));
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 11);
    cairo_text_extents_t te;
    cairo_text_extents(cr, label.c_str(), &te);
    cairo_rectangle(cr, x0 + 2, y0 + 2, te.x_advance + 6, 15);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    Text(cr, x0 + 5, y0 + 13, 11, label, true);
  }
  cairo_destroy(cr);
  return kit::WritePng(sheet.get(), png_path);
}

}  // namespace mewlo::art
