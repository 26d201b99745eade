#include "host/message_box_picture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/draw.h"

namespace mewlo::host {
namespace {

// Pixels. The proportions of a desktop's own message box: white message area,
// grey strip with the button at its right.
constexpr int kMargin = 20;
constexpr int kSign = 32;        // the error sign, a disc
constexpr int kSignGap = 14;     // between the sign and the text
constexpr int kMinWidth = 300;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 28;
constexpr int kStripPadding = 11;  // around the button in the strip
constexpr std::uint32_t kMessageFace = 0xFFFFFFFF;
constexpr std::uint32_t kStripFace = 0xFFF0F0F0;
constexpr std::uint32_t kSignRed = 0xFFD83B3B;
constexpr std::uint32_t kSignEdge = 0xFFB02A2A;
constexpr std::uint32_t kDefaultButtonBorder = 0xFF0078D7;  // the button Enter presses

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

// A white cross on the disc, anti-aliased: coverage from the distance of each
// pixel centre to the two diagonals of the inner square.
void DrawCross(Image& dst, int left, int top, const PixelRect& clip) {
  constexpr double kHalfWidth = 1.6;   // half the stroke, pixels
  constexpr double kInset = 10.0;      // from the sign's edge to the cross's ends
  for (int y = 0; y < kSign; ++y) {
    for (int x = 0; x < kSign; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      if (px < kInset - 1 || px > kSign - kInset + 1 || py < kInset - 1 || py > kSign - kInset + 1) continue;
      const double d = std::min(std::abs(px - py), std::abs(px + py - kSign)) / std::sqrt(2.0);
      const double cover = std::clamp(kHalfWidth + 0.5 - d, 0.0, 1.0);
      if (cover <= 0) continue;
      const int dx = left + x, dy = top + y;
      if (dx < clip.x || dy < clip.y || dx >= clip.x + clip.w || dy >= clip.y + clip.h) continue;
      std::uint32_t& pixel = dst.pixels[static_cast<std::size_t>(dy) * dst.width + dx];
      pixel = Lerp(pixel, 0xFFFFFFFF, static_cast<int>(cover * 256));
    }
  }
}

}  // namespace

MessageBoxPicture DrawMessageBox(const std::string& text, ButtonState button,
                                 const LinePainter& paint_line) {
  const TextStyle style = kMessageBoxTextStyle;
  const int blank_height = style.pixel_size + style.pixel_size / 3;
  std::vector<Image> lines;
  int text_width = 0, text_height = 0;
  for (const std::string& line : Lines(text)) {
    lines.push_back(line.empty() ? Image{} : paint_line(line, style));
    text_width = std::max(text_width, lines.back().width);
    text_height += lines.back().empty() ? blank_height : lines.back().height;
  }
  Image label = paint_line(kMessageBoxButtonText, style);

  const int text_left = kMargin + kSign + kSignGap;
  const int message_height = kMargin + std::max(kSign, text_height) + kMargin;
  const int button_width = std::max(kButtonWidth, label.width + 2 * kStripPadding);
  MessageBoxPicture box;
  Image& picture = box.picture;
  picture.width = std::max({kMinWidth, text_left + text_width + kMargin, button_width + 2 * kStripPadding});
  picture.height = message_height + kButtonHeight + 2 * kStripPadding;
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, kMessageFace);
  const PixelRect all{0, 0, picture.width, picture.height};

  // The sign beside the first lines, the text from the top of the sign down.
  FillRoundedRect(picture, {kMargin, kMargin, kSign, kSign}, kSign / 2, kSignRed, kSignRed, kSignEdge, all);
  DrawCross(picture, kMargin, kMargin, all);
  int y = kMargin + std::max(0, (kSign - text_height) / 2);
  for (const Image& line : lines) {
    if (line.empty()) {
      y += blank_height;
      continue;
    }
    BlendImage(picture, line, text_left, y, all);
    y += line.height;
  }

  FillRect(picture, {0, message_height, picture.width, picture.height - message_height}, kStripFace, all);
  box.button = {picture.width - kStripPadding - button_width, message_height + kStripPadding, button_width,
                kButtonHeight};
  ButtonLook look = WindowLook{}.button[button];
  if (button == kButtonNormal) look.border = kDefaultButtonBorder;
  FillRoundedRect(picture, box.button, 0, look.top, look.bottom, look.border, all);
  BlendImage(picture, label, box.button.x + (box.button.w - label.width) / 2,
             box.button.y + (box.button.h - label.height) / 2, all);
  return box;
}

}  // namespace mewlo::host
