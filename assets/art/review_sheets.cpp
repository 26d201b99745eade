// Drawing the two review sheets with Cairo and writing them as PNG.
#include "assets/art/review_sheets.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "assets/art/alley.h"
#include "assets/cairo_kit/cairo_kit.h"
#include "behaviour/body_hit_map.h"

namespace mewlo::art {
namespace {

using kit::Text;

// Builds review images from rendered frames and writes them as PNG files. The contact sheet lays
// out every third frame of each action, plus every blink frame, with labels and sound cue times.
// The hit-map sheet outlines each hit region over the background at double size. The motion sheet
// measures the pixel change between consecutive frames inside a fixed box, prints a table, and
// shows a strip around each action's largest jump. StartSheet and PlacePicture are shared; each
// PlacePicture call leaves one saved state that the caller must restore.
constexpr double kThumbScale = 0.25;
// At kThumbScale an 80 by 120 cell holds a picture up to 320 by 480.
constexpr int kThumbW = 80, kThumbH = 120;
// A full row is 150 + 14 * (80 + 6) + 6 = 1360 px wide.
constexpr int kGap = 6, kCaption = 14, kPerRow = 14, kLabelW = 150;

struct Row {
  ActionId action;
  std::vector<int> frames;  // display indices shown
  bool first;               // the action's first row carries its label
};

// The name is the frame prefix up to its first '/'. With no '/', find gives npos and the whole
// prefix is kept.
std::string SetName(ActionId action) {
  if (action == kIdleAction) return "blink";
  const ActionRecord* r = FindAction(action);
  const std::string_view prefix = r->frame_prefix;
  return std::string(prefix.substr(0, prefix.find('/')));
}

// A dark sheet of this size with its title; the caller destroys the context.
cairo_t* StartSheet(const Surface& sheet, double title_size, const std::string& title) {
  cairo_t* cr = cairo_create(sheet.get());
  cairo_set_source_rgb(cr, 0.13, 0.13, 0.15);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  Text(cr, kGap, 26, title_size, title, true);
  return cr;
}

// Draws a picture at `scale` with (x, y) its top left; leaves the context in the
// picture's own coordinates for marking it, until the caller restores.
void PlacePicture(cairo_t* cr, cairo_surface_t* picture, double x, double y, double scale) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, picture, 0, 0);
  // The GOOD filter is set so the quarter-size thumbnails are smoothed rather than sampled pixel
  // by pixel.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
}

}  // namespace

bool WriteContactSheet(const FrameRenderer& frames, const std::string& png_path) {
  std::vector<Row> rows;
  // The loop runs one step past kLastAction so the idle blink comes last.
  for (ActionId a = kFirstAction; a <= kLastAction + 1; ++a) {
    const ActionId action = a > kLastAction ? kIdleAction : a;
    const int count = static_cast<int>(FrameNames(action).size());
    std::vector<int> shown;
    // Every third index is taken, and the last frame is always added. A count of 10 gives 0, 3, 6,
    // 9; a count of 11 gives 0, 3, 6, 9, 10. The result is split into rows of at most 14.
    for (int i = 0; i < count; i += (action == kIdleAction ? 1 : 3)) shown.push_back(i);
    if (shown.back() != count - 1) shown.push_back(count - 1);
    for (std::size_t start = 0; start < shown.size(); start += kPerRow) {
      const std::size_t end = std::min(shown.size(), start + kPerRow);
      rows.push_back({action, {shown.begin() + static_cast<long>(start), shown.begin() + static_cast<long>(end)},
                      start == 0});
    }
  }
  // Each row is 120 + 14 + 6 = 140 px tall, below a 40 px title band.
  const int row_h = kThumbH + kCaption + kGap;
  const int width = kLabelW + kPerRow * (kThumbW + kGap) + kGap;
  const int height = 40 + static_cast<int>(rows.size()) * row_h + kGap;
  Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  cairo_t* cr = StartSheet(sheet, 18, "Mewlo cat: every third frame of each action (display order) and the blink");

  int y = 40;
  for (const Row& row : rows) {
    const std::vector<std::string> names = FrameNames(row.action);
    if (row.first) {
      const ActionRecord* record = FindAction(row.action);
      cairo_set_source_rgb(cr, 1, 0.85, 0.4);
      // An action id of zero is shown with no number in front of its name.
      Text(cr, kGap, y + 18, 15, (row.action ? std::to_string(row.action) + " " : std::string()) + SetName(row.action),
           true);
      cairo_set_source_rgb(cr, 0.8, 0.8, 0.85);
      Text(cr, kGap, y + 38, 11, std::to_string(names.size()) + " frames");
      if (record && record->cue_delay_ms)
        Text(cr, kGap, y + 54, 11, "sound at " + std::to_string(*record->cue_delay_ms) + " ms");
      // The cue frame is delay / 50 - 1, floored at 0; for example, 400 ms gives frame 7.
      if (record && record->cue_delay_ms)
        Text(cr, kGap, y + 70, 11, "= frame " + std::to_string(std::max(0, *record->cue_delay_ms / 50 - 1)));
    }
    int x = kLabelW;
    for (int index : row.frames) {
      PlacePicture(cr, frames.Frame(row.action, index).get(), x, y, kThumbScale);
      cairo_restore(cr);
      const std::string& name = names[static_cast<std::size_t>(index)];
      // These are the four characters that end four before the end of the name; a name ending in
      // 0012.png gives 0012.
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
  PlacePicture(cr, frames.Background().get(), 0, 0, kScale);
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
    // The kMouthChoice region is labelled 4/5 instead of an action number.
    const std::string label = std::string(r.name) + " " + (r.action == kMouthChoice ? std::string("4/5") : std::to_string(r.action));
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 11);
    cairo_text_extents_t te;
    // The label is measured in the same bold 11-point face so that its dark backing box fits the
    // text plus 6 px.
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

namespace {

// The box where the cat and its props move, as the art test measures it.
constexpr int kMoveX0 = 60, kMoveX1 = 260, kMoveY0 = 90, kMoveY1 = 472;

// The default box has x1 below x0, which marks it as empty when no pixel changed clearly.
struct Change {
  double amount = 0;       // mean absolute difference per channel, 0..255
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // where pixels changed clearly
};

Change Compare(cairo_surface_t* a, cairo_surface_t* b) {
  const int stride = cairo_image_surface_get_stride(a);
  const unsigned char* pa = cairo_image_surface_get_data(a);
  const unsigned char* pb = cairo_image_surface_get_data(b);
  // The box starts inverted, at the far corner, so the first clear change sets it and later ones
  // only widen it.
  Change c{0, kMoveX1, kMoveY1, -1, -1};
  double sum = 0;
  for (int y = kMoveY0; y < kMoveY1; ++y) {
    const auto* ra = reinterpret_cast<const std::uint32_t*>(pa + y * stride);
    const auto* rb = reinterpret_cast<const std::uint32_t*>(pb + y * stride);
    for (int x = kMoveX0; x < kMoveX1; ++x) {
      int d = 0;
      // The three low bytes of each RGB24 pixel are compared and the spare top byte is ignored, so
      // d ranges from 0 to 765. A pixel counts as a clear change above 60.
      for (int shift : {0, 8, 16}) d += std::abs(int((ra[x] >> shift) & 0xff) - int((rb[x] >> shift) & 0xff));
      sum += d;
      if (d > 60) {
        c.x0 = std::min(c.x0, x), c.y0 = std::min(c.y0, y);
        c.x1 = std::max(c.x1, x), c.y1 = std::max(c.y1, y);
      }
    }
  }
  // The amount is the mean change per channel over the box. If every pixel in the box differs by 3
  // in each channel, the amount is 3.
  c.amount = sum / (3.0 * (kMoveX1 - kMoveX0) * (kMoveY1 - kMoveY0));
  return c;
}

bool Identical(cairo_surface_t* a, cairo_surface_t* b) {
  // The comparison covers whole rows, stride bytes each, including any padding.
  const std::size_t bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(a)) * kPictureHeight;
  return std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b), bytes) == 0;
}

struct Motion {
  ActionId action;
  int frames = 0;
  int largest_at = 0;  // the change from display frame largest_at to largest_at + 1
  Change largest;
  std::vector<std::pair<double, int>> changes;  // amount, from display frame
  int longest_still = 1;  // identical frames in a row
  int still_from = 0;
};

Motion Measure(const FrameRenderer& renderer, ActionId action) {
  Motion m;
  m.action = action;
  m.frames = static_cast<int>(FrameNames(action).size());
  Surface previous = renderer.Frame(action, 0);
  int still = 1;
  for (int i = 1; i < m.frames; ++i) {
    Surface frame = renderer.Frame(action, i);
    const Change c = Compare(previous.get(), frame.get());
    // Only a strictly larger amount replaces the record, so a tie keeps the earlier pair. If every
    // change is zero, largest_at stays 0 with an empty box.
    if (c.amount > m.largest.amount) m.largest = c, m.largest_at = i - 1;
    m.changes.push_back({c.amount, i - 1});
    // `still` is the length of the current run of identical frames. If frames 3, 4 and 5 match,
    // then at i = 5 still is 3 and still_from is 5 - 3 + 1 = 3.
    still = Identical(previous.get(), frame.get()) ? still + 1 : 1;
    if (still > m.longest_still) m.longest_still = still, m.still_from = i - still + 1;
    previous = std::move(frame);
  }
  return m;
}

}  // namespace

bool WriteMotionSheet(const FrameRenderer& frames, const std::string& png_path) {
  constexpr int kStrip = 6;  // frames shown around the largest change
  std::vector<Motion> motions;
  // The idle blink is not measured, only kFirstAction through kLastAction.
  for (ActionId a = kFirstAction; a <= kLastAction; ++a) motions.push_back(Measure(frames, a));

  const int row_h = kThumbH + kCaption + kGap;
  const int label_w = 300;
  const int width = label_w + kStrip * (kThumbW + kGap) + kGap;
  const int height = 40 + static_cast<int>(motions.size()) * row_h + kGap;
  Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  cairo_t* cr = StartSheet(sheet, 16, "Mewlo motion: largest change between consecutive frames (frames numbered from 1)");
  std::printf("%-18s %7s %9s  %-22s %s\n", "action", "frames", "largest", "between, where", "longest still");
  int y = 40;
  for (const Motion& m : motions) {
    const Change& c = m.largest;
    char where[96], still[64];
    std::snprintf(where, sizeof where, "#%d-#%d at x %d-%d y %d-%d", m.largest_at + 1, m.largest_at + 2, c.x0, c.x1,
                  c.y0, c.y1);
    std::snprintf(still, sizeof still, "%d from #%d", m.longest_still, m.still_from + 1);
    const std::string name = std::to_string(m.action) + " " + SetName(m.action);
    std::vector<std::pair<double, int>> next = m.changes;
    // The changes are sorted from largest down. Entry 0 repeats the largest change, so the
    // printout lists up to three more from index 1.
    std::sort(next.rbegin(), next.rend());
    std::printf("%-18s %7d %9.2f  %-22s %-14s  then", name.c_str(), m.frames, c.amount, where, still);
    for (std::size_t k = 1; k < std::min<std::size_t>(4, next.size()); ++k)
      std::printf("  %.1f #%d-#%d", next[k].first, next[k].second + 1, next[k].second + 2);
    std::printf("\n");
    cairo_set_source_rgb(cr, 1, 0.85, 0.4);
    Text(cr, kGap, y + 18, 15, name, true);
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.9);
    char amount[64];
    std::snprintf(amount, sizeof amount, "largest change %.2f", c.amount);
    Text(cr, kGap, y + 40, 12, amount);
    Text(cr, kGap, y + 58, 12, where);
    Text(cr, kGap, y + 76, 12, std::string("longest still run ") + still);
    // The six-frame strip starts two before largest_at, so the changed pair are the third and
    // fourth thumbnails, clamped to the ends. With largest_at 10 of 30 frames it shows 8 to 13.
    const int first = std::clamp(m.largest_at - kStrip / 2 + 1, 0, std::max(0, m.frames - kStrip));
    int x = label_w;
    for (int index = first; index < std::min(m.frames, first + kStrip); ++index) {
      PlacePicture(cr, frames.Frame(m.action, index).get(), x, y, kThumbScale);
      // The box is drawn in picture coordinates, left in place by PlacePicture. At 0.25 scale its
      // 6 px width shows as 1.5 px.
      if (c.x1 >= c.x0 && (index == m.largest_at || index == m.largest_at + 1)) {
        cairo_rectangle(cr, c.x0, c.y0, c.x1 - c.x0 + 1, c.y1 - c.y0 + 1);
        cairo_set_source_rgb(cr, 1, 0.2, 0.2);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
      }
      cairo_restore(cr);
      cairo_set_source_rgb(cr, 0.85, 0.85, 0.9);
      Text(cr, x + 2, y + kThumbH + 11, 10, "#" + std::to_string(index + 1));
      x += kThumbW + kGap;
    }
    y += row_h;
  }
  cairo_destroy(cr);
  return kit::WritePng(sheet.get(), png_path);
}

}  // namespace mewlo::art
