// The fatal box's face: every line of the message where a reader expects it,
// none cut off, and the OK button apart from the text.
#include "host/message_box_picture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace mewlo::host {
namespace {

// Each line becomes a block of a colour of its own, as wide as 8 px per byte.
class BlockPainter {
 public:
  // Each call paints the whole line as one solid block, so a line drawn at any position can be
  // found by its colour alone. For example, "运行时出错!" is 16 bytes in UTF-8 and becomes a 128 px
  // block, pixel_size + 4 rows tall.
  Image operator()(const std::string& line, const TextStyle& style) {
    Image image;
    image.width = static_cast<int>(line.size()) * 8;
    image.height = style.pixel_size + 4;
    // The colour is computed from the map's size before the insert, so the first new line gets
    // 0xFF000010 and the second 0xFF000020. A line seen again keeps its first colour, because
    // emplace never overwrites.
    const auto known = colours_.emplace(line, 0xFF000000u | (0x10 * (colours_.size() + 1)));
    const std::uint32_t colour = known.first->second;
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, colour);
    return image;
  }
  // Throws std::out_of_range for a line the box never painted, so a dropped line fails the test.
  std::uint32_t colour(const std::string& line) const { return colours_.at(line); }

 private:
  std::map<std::string, std::uint32_t> colours_;
};

// The bounding box of the pixels of one colour; empty when there are none.
PixelRect Where(const Image& image, std::uint32_t colour) {
  // The box starts inverted. If no pixel matches, x1 stays -1 and the result is the default
  // PixelRect. For example, matches at (3,2) and (5,4) give {3, 2, 3, 3}.
  int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.pixels[static_cast<std::size_t>(y) * image.width + x] == colour) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  return x1 < 0 ? PixelRect{} : PixelRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Edges are inclusive, so a block that touches the outer rect's right or bottom edge still counts
// as inside.
bool Inside(const PixelRect& inner, const PixelRect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

TEST(MessageBoxPicture, LinesInOrderWholeAndLeftAlignedBlankLinesKeptButtonBelow) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> lines;  // the non-blank ones, top to bottom
    int blank_lines;                 // between them
  };
  // 120 bytes become a 960 px block. The box must grow to hold it rather than cut it.
  const std::string wide(120, 'w');  // wider than the box's least width
  const Case cases[] = {
      {"the fatal text", "运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n", {"运行时出错!", "错误信息：载入启动窗口失败"}, 1},
      {"with a code", "运行时出错!\r\n\r\n错误代码：6\r\n\r\nx\r\n", {"运行时出错!", "错误代码：6", "x"}, 2},
      {"bare line feeds, one wide line", "a\n" + wide, {"a", wide}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlockPainter painter;
    // std::ref hands the box this painter itself rather than a copy, so the colours read back
    // below are the ones it assigned.
    const MessageBoxPicture box = DrawMessageBox(c.text, kButtonNormal, std::ref(painter));
    const PixelRect all{0, 0, box.picture.width, box.picture.height};
    // The buffer is checked to match width × height before Where indexes it.
    ASSERT_EQ(box.picture.pixels.size(), static_cast<std::size_t>(all.w) * all.h);
    // bottom is the lower edge of the previous line, left is its x, and -1 means no line has been
    // seen yet.
    int bottom = 0, left = -1, gaps = 0;
    for (const std::string& line : c.lines) {
      const PixelRect at = Where(box.picture, painter.colour(line));
      EXPECT_EQ(at.w, static_cast<int>(line.size()) * 8) << line << ": cut off";
      EXPECT_TRUE(Inside(at, all)) << line;
      if (left >= 0) {
        EXPECT_EQ(at.x, left) << line;
      }
      left = at.x;
      EXPECT_GE(at.y, bottom) << line << ": out of order";
      // A gap of more than half a block's height between two lines counts as one blank line. The
      // first line is skipped because bottom is still 0.
      if (bottom > 0 && at.y - bottom > at.h / 2) ++gaps;
      bottom = at.y + at.h;
    }
    EXPECT_EQ(gaps, c.blank_lines);
    EXPECT_TRUE(Inside(box.button, all));
    // Strictly below the last line: the button starts under the text, not on its final row.
    EXPECT_GT(box.button.y, bottom) << "the button overlaps the text";
    // The button's label is painted by the same painter, so its block must lie within the button's
    // rect.
    EXPECT_TRUE(Inside(Where(box.picture, painter.colour(kMessageBoxButtonText)), box.button));
  }
}

// Both boxes share one painter, so identical lines get identical colours. Any pixel that differs
// can then come only from the button state.
TEST(MessageBoxPicture, OnlyTheButtonChangesWithItsState) {
  BlockPainter painter;
  const MessageBoxPicture normal = DrawMessageBox("运行时出错!", kButtonNormal, std::ref(painter));
  const MessageBoxPicture pressed = DrawMessageBox("运行时出错!", kButtonPressed, std::ref(painter));
  ASSERT_EQ(normal.picture.pixels.size(), pressed.picture.pixels.size());
  ASSERT_EQ(normal.button, pressed.button);
  int changed = 0;
  for (int y = 0; y < normal.picture.height; ++y) {
    for (int x = 0; x < normal.picture.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * normal.picture.width + x;
      if (normal.picture.pixels[i] == pressed.picture.pixels[i]) continue;
      const PixelRect& b = normal.button;
      // Half-open test: a pixel on x = b.x + b.w is already outside the button.
      EXPECT_TRUE(x >= b.x && y >= b.y && x < b.x + b.w && y < b.y + b.h) << x << "," << y;
      ++changed;
    }
  }
  // Guards against the two states drawing alike, which would pass the loop vacuously.
  EXPECT_GT(changed, 0);
}

}  // namespace
}  // namespace mewlo::host
