// The pixel scale: which request wins, the desktop's dpi, and the enlargement.
#include "host/pixel_scale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace mewlo::host {
namespace {

// The order of precedence is the option, then MEWLO_SCALE, then GDK_SCALE, then Xft.dpi, then the
// display's dpi. A value that is unusable or out of range falls through to the next request. The
// dpi cases match dpi / 96 rounded down: 288 gives 3, 336 gives 3, 144 and 191 give 1.
TEST(PixelScaleTest, TheStrongestUsableRequestWins) {
  struct Case {
    const char* what;
    ScaleRequests requests;
    int scale;
  };
  // The Xft.dpi line sits between other Xft lines, so the reader must pick out its own line.
  const std::string hidpi = "Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n";
  const std::string lodpi = "Xft.dpi:\t96\n";
  const std::vector<Case> cases = {
      {"nothing asked", {}, 1},
      {"option", {.option = 3}, 3},
      {"option over everything", {.option = 1, .program_env = "4", .desktop_env = "2", .x_resources = hidpi}, 1},
      {"MEWLO_SCALE", {.program_env = "2"}, 2},
      {"MEWLO_SCALE over GDK_SCALE", {.program_env = "3", .desktop_env = "2"}, 3},
      {"unusable MEWLO_SCALE falls through", {.program_env = "two", .desktop_env = "2"}, 2},
      {"MEWLO_SCALE out of range", {.program_env = "9"}, 1},
      {"GDK_SCALE", {.desktop_env = "2"}, 2},
      {"GDK_SCALE over Xft.dpi", {.desktop_env = "1", .x_resources = hidpi}, 1},
      {"Xft.dpi 192", {.x_resources = hidpi}, 2},
      {"Xft.dpi 96 over a dense display", {.x_resources = lodpi, .display_dpi = 220.0}, 1},
      {"Xft.dpi 144 is no whole step", {.x_resources = "Xft.dpi: 144\n"}, 1},
      {"Xft.dpi 288", {.x_resources = "Xft.dpi:\t288"}, 3},
      {"display dpi", {.display_dpi = 200.0}, 2},
      {"display dpi below 192", {.display_dpi = 191.0}, 1},
      {"display dpi nonsense", {.display_dpi = 0.0}, 1},
      // Windows: the monitor's dpi, 96 at 100 %.
      {"monitor at 150 %", {.display_dpi = 144.0}, 1},
      {"monitor at 200 %", {.display_dpi = 192.0}, 2},
      {"monitor at 350 %", {.display_dpi = 336.0}, 3},
      {"option over the monitor", {.option = 1, .display_dpi = 192.0}, 1},
      {"MEWLO_SCALE over the monitor", {.program_env = "3", .display_dpi = 192.0}, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseScale(c.requests), c.scale) << c.what;
}

// Only a line that begins with exactly "Xft.dpi:" counts. Spaces or a tab may follow, a fraction
// is kept, and a non-number gives nullopt.
TEST(PixelScaleTest, XftDpiIsReadFromItsOwnLineOnly) {
  EXPECT_EQ(XftDpi("Xft.dpi:\t192\n"), 192.0);
  EXPECT_EQ(XftDpi("*.dpi:\t192\nXft.dpi:  120.5"), 120.5);
  EXPECT_EQ(XftDpi("Xcursor.size:\t48\n"), std::nullopt);
  EXPECT_EQ(XftDpi("MyXft.dpi:\t192\n"), std::nullopt);
  EXPECT_EQ(XftDpi("Xft.dpi:\tlots\n"), std::nullopt);
  EXPECT_EQ(XftDpi(""), std::nullopt);
}

TEST(PixelScaleTest, NearestEnlargementMakesSquaresOfEveryPixel) {
  // The second pixel is half transparent, to show that the enlargement copies alpha unchanged.
  Image image{2, 1, {0xFF112233, 0x80445566}};
  const Image big = ScaleNearest(image, 3);
  ASSERT_EQ(big.width, 6);
  ASSERT_EQ(big.height, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(big.pixels[y * 6 + x], image.pixels[x / 3]) << x << "," << y;
  EXPECT_EQ(ScaleNearest(image, 1).pixels, image.pixels);
}

TEST(PixelScaleTest, DevicePixelsToWindowPixelsRoundDown) {
  // This rounds toward negative infinity, unlike C++'s /, which gives 0 for -1 / 2.
  EXPECT_EQ(FloorDiv(5, 2), 2);
  EXPECT_EQ(FloorDiv(-1, 2), -1);
  EXPECT_EQ(FloorDiv(-4, 2), -2);
  EXPECT_EQ(FloorDiv(0, 3), 0);
  // A work area left of and above the primary display's origin, odd sized:
  // only whole window pixels inside it.
  EXPECT_EQ(WindowArea({-1921, -3, 1921, 1083}, 2), (PixelRect{-961, -2, 960, 541}));
  // At scale 1 the work area comes back as it is.
  EXPECT_EQ(WindowArea({0, 40, 1280, 984}, 1), (PixelRect{0, 40, 1280, 984}));
}

TEST(PixelScaleTest, APointerGrowsWithItsHotSpotOnTheSamePixel) {
  Image arrow{2, 2, {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004}};
  // The hot spot scales with the picture: (1, 1) × 2 = (2, 2). Source pixel (1, 1), 0xFF000004,
  // fills rows and columns 2–3.
  const ScaledPointer two = ScalePointer(arrow, 1, 1, 2);
  ASSERT_EQ(two.picture.width, 4);
  ASSERT_EQ(two.picture.height, 4);
  EXPECT_EQ(two.hot_x, 2);
  EXPECT_EQ(two.hot_y, 2);
  // The hot spot's pixel is the one it was, now a 2 x 2 square from (2, 2).
  EXPECT_EQ(two.picture.pixels[2 * 4 + 2], 0xFF000004u);
  EXPECT_EQ(two.picture.pixels[3 * 4 + 3], 0xFF000004u);
  // At scale 1 both the pixels and the hot spot come back unchanged.
  const ScaledPointer one = ScalePointer(arrow, 1, 0, 1);
  EXPECT_EQ(one.picture.pixels, arrow.pixels);
  EXPECT_EQ(one.hot_x, 1);
  EXPECT_EQ(one.hot_y, 0);
}

}  // namespace
}  // namespace mewlo::host
