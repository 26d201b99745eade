// Software drawing: which pixels each operation touches (clip and picture
// bounds) and what colour they get (opaque, translucent, keyed out).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "host/draw.h"

namespace mewlo::host {
namespace {

// Pixels are 0xAARRGGBB with alpha in the top byte, as the blend cases show: 0x80FF0000 is
// half-transparent red.
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRed = 0xFFFF0000;
// A clip far larger than any picture here, so only the picture's own bounds cut a drawing.
constexpr PixelRect kEverywhere{-1000, -1000, 3000, 3000};

// Pixels are stored row by row, with the count computed in size_t.
Image Filled(int w, int h, std::uint32_t colour) {
  return Image{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, colour)};
}

// Indexes with the image width as the row stride, which holds only for a plain Image and not for a
// padded PixelView.
std::uint32_t Pixel(const Image& image, int x, int y) {
  return image.pixels[static_cast<std::size_t>(y) * image.width + x];
}

// The pixels of `image` that differ from `background`, as a picture of '#' and '.'.
std::string Changed(const Image& image, std::uint32_t background) {
  // One text row per image row, each ending in '\n', so the expected strings read top row first.
  std::string rows;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) rows += Pixel(image, x, y) == background ? '.' : '#';
    rows += '\n';
  }
  return rows;
}

struct BlendCase {
  std::string name;
  std::uint32_t dst, src, expected;
};

class BlendOver : public ::testing::TestWithParam<BlendCase> {};

// The first argument is what is already there and the second is drawn over it.
TEST_P(BlendOver, GivesTheStraightAlphaMix) {
  // HalfRedOverWhite traced with a = 128: red is (255*128 + 255*127 + 127) / 255 = 255, and green
  // and blue are (255*127 + 127) / 255 = 127 = 0x7F. With a = 0x40 = 64 the black gives (255*191 +
  // 127) / 255 = 191 = 0xBF.
  EXPECT_EQ(Blend(GetParam().dst, GetParam().src), GetParam().expected);
}

// Each channel: (src * a + dst * (255 - a) + 127) / 255, the result opaque.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlendOver,
    ::testing::Values(BlendCase{"OpaqueReplaces", kWhite, 0xFF123456, 0xFF123456},
                      BlendCase{"ClearKeeps", 0xFF123456, 0x00FFFFFF, 0xFF123456},
                      BlendCase{"HalfRedOverWhite", kWhite, 0x80FF0000, 0xFFFF7F7F},
                      BlendCase{"QuarterBlackOverWhite", kWhite, 0x40000000, 0xFFBFBFBF}),
    [](const auto& test) { return test.param.name; });

// The weight runs from 0 to 256: 0 gives the first colour, 256 the second, and 128 halves each
// channel from zero with the fraction dropped, so 0xFF gives 0x7F, 0x80 gives 0x40 and alpha is
// mixed too.
TEST(Lerp, EndsAndMiddle) {
  EXPECT_EQ(Lerp(0xFF000000, 0xFFFFFFFF, 0), 0xFF000000u);
  EXPECT_EQ(Lerp(0xFF000000, 0xFFFFFFFF, 256), 0xFFFFFFFFu);
  EXPECT_EQ(Lerp(0x00000000, 0xFF804020, 128), 0x7F402010u);
}

struct FillCase {
  std::string name;
  PixelRect rect, clip;
  std::string changed;
};

class Fill : public ::testing::TestWithParam<FillCase> {};

// A 4x3 white picture; `changed` marks each pixel the fill reached.
TEST_P(Fill, TouchesOnlyTheRectangleInsideClipAndPicture) {
  Image image = Filled(4, 3, kWhite);
  FillRect(image, GetParam().rect, kRed, GetParam().clip);
  EXPECT_EQ(Changed(image, kWhite), GetParam().changed);
}

// OverTheTopLeftCorner covers x -2..1 and y -2..0, leaving only x 0..1 of row 0.
// PastTheBottomRight keeps only (3,2). In CutByTheClip the clip is row 1 from x 2, and the
// picture's width cuts it to x 2..3.
INSTANTIATE_TEST_SUITE_P(
    Cases, Fill,
    ::testing::Values(FillCase{"Inside", {1, 1, 2, 1}, kEverywhere, "....\n.##.\n....\n"},
                      FillCase{"OverTheTopLeftCorner", {-2, -2, 4, 3}, kEverywhere, "##..\n....\n....\n"},
                      FillCase{"PastTheBottomRight", {3, 2, 10, 10}, kEverywhere, "....\n....\n...#\n"},
                      FillCase{"CutByTheClip", {0, 0, 4, 3}, {2, 1, 5, 1}, "....\n..##\n....\n"},
                      FillCase{"ClipElsewhere", {0, 0, 2, 2}, {3, 0, 1, 3}, "....\n....\n....\n"},
                      FillCase{"Empty", {1, 1, 0, 2}, kEverywhere, "....\n....\n....\n"}),
    [](const auto& test) { return test.param.name; });

// A colour with alpha below 255 goes through Blend with the pixel under it, and the pixel beside
// it stays as it was.
TEST(Fill, TranslucentColourBlendsOverWhatIsThere) {
  Image image = Filled(2, 1, kWhite);
  FillRect(image, {0, 0, 1, 1}, 0x80FF0000, kEverywhere);
  EXPECT_EQ(Pixel(image, 0, 0), Blend(kWhite, 0x80FF0000));
  EXPECT_EQ(Pixel(image, 1, 0), kWhite);
}

// With three rows, the top row gets the first colour exactly, the bottom row the second, and the
// middle row half the way: 0xFE / 2 = 0x7F blue.
TEST(Gradient, RunsFromTopToBottomRow) {
  Image image = Filled(1, 3, kWhite);
  FillGradient(image, {0, 0, 1, 3}, 0xFF000000, 0xFF0000FE, kEverywhere);
  EXPECT_EQ(Pixel(image, 0, 0), 0xFF000000u);
  EXPECT_EQ(Pixel(image, 0, 1), 0xFF00007Fu);
  EXPECT_EQ(Pixel(image, 0, 2), 0xFF0000FEu);
}

// A 3x2 picture: the middle column is the key colour (with some alpha, which
// the key ignores).
Image Picture() { return Image{3, 2, {kRed, 0x00123456, 0x80000080, kRed, 0xFF123456, 0x80000080}}; }

// At (-1,1) the picture's left column falls outside, its other two columns land on x 0..1 and its
// rows on y 1..2. Pixel (0,1) is picture (1,0) = 0x00123456, copied with its zero alpha as it is.
TEST(CopyImage, PlacesThePictureOpaqueAndClipped) {
  Image image = Filled(4, 3, kWhite);
  CopyImage(image, Picture(), -1, 1, kEverywhere);
  EXPECT_EQ(Changed(image, kWhite), "....\n##..\n##..\n");
  EXPECT_EQ(Pixel(image, 0, 1), 0x00123456u);  // a copy keeps the pixel as it is
  EXPECT_EQ(Pixel(image, 1, 2), 0x80000080u);
}

// The key compares only the colour bits, so both 0x00123456 and 0xFF123456 in the middle column
// are skipped. Every other pixel is made opaque: 0x80000080 becomes 0xFF000080.
TEST(CopyImage, LeavesOutTheKeyColourAndMakesTheRestOpaque) {
  Image image = Filled(3, 2, kWhite);
  CopyImage(image, Picture(), 0, 0, kEverywhere, 0x123456);
  EXPECT_EQ(Changed(image, kWhite), "#.#\n#.#\n");
  EXPECT_EQ(Pixel(image, 2, 0), 0xFF000080u);
}

// The clip {0,0,3,1} keeps the blend to row 0. The last check turns row 1 into its own image to
// show that nothing there changed.
TEST(BlendImage, MixesEachPixelByItsAlphaInsideTheClip) {
  Image image = Filled(3, 2, kWhite);
  BlendImage(image, Picture(), 0, 0, {0, 0, 3, 1});
  EXPECT_EQ(Pixel(image, 0, 0), kRed);
  EXPECT_EQ(Pixel(image, 1, 0), kWhite);  // fully clear
  EXPECT_EQ(Pixel(image, 2, 0), Blend(kWhite, 0x80000080));
  EXPECT_EQ(Changed(Image{3, 1, {image.pixels.begin() + 3, image.pixels.end()}}, kWhite), "...\n");
}

// In a 20x20 rectangle with radius 8, the corner pixels lie outside the arcs and stay white, while
// the centre gets the fill, given here as the same colour twice.
TEST(RoundedRect, CornersStayClearAndTheMiddleTakesTheFill) {
  Image image = Filled(20, 20, kWhite);
  FillRoundedRect(image, {0, 0, 20, 20}, 8, 0xFF0000FF, 0xFF0000FF, 0xFF000000, kEverywhere);
  EXPECT_EQ(Pixel(image, 0, 0), kWhite);
  EXPECT_EQ(Pixel(image, 19, 19), kWhite);
  EXPECT_EQ(Pixel(image, 10, 10), 0xFF0000FFu);
  // Half a pixel inside the top edge: partly covered; one and a half: half border.
  EXPECT_NE(Pixel(image, 10, 0), kWhite);
  // Lerp with 128 is the even mix of fill and border that the half-border pixel is expected to
  // get.
  EXPECT_EQ(Pixel(image, 10, 1), Lerp(0xFF0000FF, 0xFF000000, 128));
}

// A window surface with padded rows: every operation draws the same picture
// as into a plain one, and writes nothing past a row's end.
struct PitchCase {
  // Each case's draw runs twice, once on a plain Image and once on a padded PixelView. PrintTo
  // shows only the name in test output.
  std::string name;
  std::function<void(PixelView)> draw;
  friend void PrintTo(const PitchCase& c, std::ostream* out) { *out << c.name; }
};

class PaddedRows : public ::testing::TestWithParam<PitchCase> {};

TEST_P(PaddedRows, DrawTheSamePictureAndLeaveThePadding) {
  // Rows are 10 pixels apart but only 7 wide, so each row ends in 3 padding pixels set to kPad,
  // which no operation may change.
  constexpr int kW = 7, kH = 5, kPitch = 10;
  constexpr std::uint32_t kPad = 0x5A5A5A5A;
  Image plain = Filled(kW, kH, kWhite);
  GetParam().draw(plain);
  std::vector<std::uint32_t> surface(static_cast<std::size_t>(kPitch) * kH, kPad);
  // Only the first kW pixels of each row are made white, so both targets start as the same
  // picture.
  for (int y = 0; y < kH; ++y) std::fill_n(surface.begin() + y * kPitch, kW, kWhite);
  // The fourth argument is the row pitch in pixels, matching the y * kPitch indexing used here.
  GetParam().draw(PixelView(surface.data(), kW, kH, kPitch));
  Image seen = Filled(kW, kH, 0);
  int padding_written = 0;
  for (int y = 0; y < kH; ++y) {
    // Copies the visible part of each row into a plain image for comparison, and counts separately
    // the padding pixels that no longer hold kPad.
    std::copy_n(surface.begin() + y * kPitch, kW, seen.pixels.begin() + y * kW);
    padding_written += static_cast<int>(std::count_if(surface.begin() + y * kPitch + kW, surface.begin() + (y + 1) * kPitch,
                                                      [](std::uint32_t p) { return p != kPad; }));
  }
  EXPECT_EQ(seen.pixels, plain.pixels);
  EXPECT_EQ(padding_written, 0);
}

// Each reaches past the right and bottom edges, where a pitch taken for the
// width would spill into the padding.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaddedRows,
    ::testing::Values(
        PitchCase{"FillRect", [](PixelView v) { FillRect(v, {2, 1, 9, 9}, kRed, kEverywhere); }},
        PitchCase{"FillRectTranslucent", [](PixelView v) { FillRect(v, {2, 1, 9, 9}, 0x80FF0000, kEverywhere); }},
        PitchCase{"FillGradient", [](PixelView v) { FillGradient(v, {1, 0, 9, 9}, 0xFF000000, 0x800000FE, kEverywhere); }},
        PitchCase{"CopyImage", [](PixelView v) { CopyImage(v, Picture(), 5, 3, kEverywhere); }},
        PitchCase{"CopyImageKeyed", [](PixelView v) { CopyImage(v, Picture(), 5, 3, kEverywhere, 0x123456); }},
        PitchCase{"CopyImageScaled", [](PixelView v) { CopyImageScaled(v, Picture(), 2, 1, 3, kEverywhere); }},
        PitchCase{"BlendImage", [](PixelView v) { BlendImage(v, Picture(), 5, 3, kEverywhere); }},
        PitchCase{"FillRoundedRect",
                  [](PixelView v) { FillRoundedRect(v, {1, 1, 9, 9}, 3, 0xFF0000FF, 0xFF00FF00, 0xFF000000, kEverywhere); }}),
    [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace mewlo::host
