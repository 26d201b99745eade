// The twelve embedded pointer pictures: each a one-image 128x128 cursor file in the
// exact layout the pointer code reads, with its hotspot, a black colour under every
// transparent pixel, and a picture confined to the small central box.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "assets/pointers/pointer_assets.h"

namespace {

using mewlo::embedded::kPointerImages;

// One parameter row: the embedded picture's index, the name used in test names and messages, and
// the hotspot the header must carry, in pixels from the top-left.
struct Expected {
  int index;
  const char* name;
  int hot_x, hot_y;
};

// The index matches the position in kPointerImages. Every hotspot lies inside the box x 53–75, y
// 52–75 that the picture test demands.
const Expected kPointers[] = {
    {0, "Cleaver", 53, 59},      {1, "Skull", 53, 55},    {2, "Ladybird", 63, 56},
    {3, "Handshake", 62, 54},    {4, "Teacup", 63, 58},   {5, "Dung", 63, 58},
    {6, "PokingFinger", 72, 64}, {7, "Bomb", 67, 58},     {8, "Football", 63, 63},
    {9, "Sword", 68, 55},        {10, "Penguin", 62, 59}, {11, "OkHand", 54, 68},
};

// gtest uses this when printing a parameter, so failures name the picture instead of dumping the
// struct's bytes.
void PrintTo(const Expected& e, std::ostream* os) { *os << e.name; }

// A 6-byte directory plus one 16-byte entry end at 22, and the 40-byte bitmap header ends at 62.
// The 256 four-byte palette entries end at 1086, the 128x128 one-byte indices end at 17470, and
// 128 mask rows of 16 bytes end at 19518, the size each test asserts.
constexpr std::size_t kPalette = 62, kColour = 1086, kMask = 17470;

// Little-endian read, lowest byte first, with no bounds check of its own.
std::uint32_t Le(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint32_t>(b[at + static_cast<std::size_t>(i)]) << (8 * i);
  return v;
}

// A pixel by canvas position (top-left origin): rows are stored bottom first.
struct Pixel {
  bool transparent;
  std::uint8_t r, g, b;
};
// Mask rows are 16 bytes with the leftmost pixel in the high bit, and a set bit means transparent.
// Example: x 10, y 0 reads row 127, mask byte 17470 + 2032 + 1, bit 0x20. Palette entries are
// stored blue, green, red, spare, hence the reversed offsets.
Pixel At(std::span<const std::uint8_t> f, int x, int y) {
  const auto row = static_cast<std::size_t>(127 - y);
  const bool transparent = f[kMask + row * 16 + static_cast<std::size_t>(x / 8)] & (0x80 >> (x % 8));
  const std::size_t index = f[kColour + row * 128 + static_cast<std::size_t>(x)];
  return {transparent, f[kPalette + 4 * index + 2], f[kPalette + 4 * index + 1], f[kPalette + 4 * index]};
}

class PointerFile : public testing::TestWithParam<Expected> {
 protected:
  std::span<const std::uint8_t> file_ = kPointerImages[GetParam().index];
};

TEST_P(PointerFile, HasTheCursorFileLayout) {
  // Asserting the size first keeps every fixed offset below inside the span.
  ASSERT_EQ(file_.size(), 19518u);
  struct Field {
    std::size_t offset;
    int bytes;
    std::uint32_t value;
    const char* what;
  };
  // Bitmap height 256 is twice 128 because it counts the colour rows and the mask rows together.
  // Image bytes 19496 is 19518 minus the 22-byte directory, and image size 16384 is 128 x 128
  // one-byte pixels.
  const Field fields[] = {
      {0, 2, 0, "reserved"},          {2, 2, 2, "type: cursor"},
      {4, 2, 1, "image count"},       {6, 1, 128, "width"},
      {7, 1, 128, "height"},          {8, 1, 0, "colour count"},
      {9, 1, 0, "reserved"},          {10, 2, static_cast<std::uint32_t>(GetParam().hot_x), "hotspot x"},
      {12, 2, static_cast<std::uint32_t>(GetParam().hot_y), "hotspot y"},
      {14, 4, 19496, "image bytes"},  {18, 4, 22, "image offset"},
      {22, 4, 40, "header size"},     {26, 4, 128, "bitmap width"},
      {30, 4, 256, "bitmap height"},  {34, 2, 1, "planes"},
      {36, 2, 8, "bits per pixel"},   {38, 4, 0, "compression"},
      {42, 4, 16384, "image size"},   {46, 4, 0, "x resolution"},
      {50, 4, 0, "y resolution"},     {54, 4, 0, "colours used"},
      {58, 4, 0, "colours important"},
  };
  for (const Field& f : fields) EXPECT_EQ(Le(file_, f.offset, f.bytes), f.value) << f.what;
  // The spare fourth byte of every palette entry must be zero.
  for (std::size_t i = 0; i < 256; ++i) EXPECT_EQ(file_[kPalette + 4 * i + 3], 0) << "palette entry " << i;
}

TEST_P(PointerFile, TransparentPixelsAreBlack) {
  ASSERT_EQ(file_.size(), 19518u);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const Pixel p = At(file_, x, y);
      if (p.transparent) {
        // ASSERT stops at the first bad pixel, so a wrong picture yields one message, not
        // thousands.
        ASSERT_TRUE(p.r == 0 && p.g == 0 && p.b == 0) << "at " << x << "," << y;
      }
    }
}

TEST_P(PointerFile, PictureStaysInTheCentralBoxAndMeetsTheHotspot) {
  ASSERT_EQ(file_.size(), 19518u);
  int visible = 0;
  bool near_hotspot = false;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      if (At(file_, x, y).transparent) continue;
      ++visible;
      EXPECT_TRUE(x >= 53 && x <= 75 && y >= 52 && y <= 75) << "visible at " << x << "," << y;
      // A visible pixel anywhere in the 3x3 square centred on the hotspot counts as meeting it.
      if (std::abs(x - GetParam().hot_x) <= 1 && std::abs(y - GetParam().hot_y) <= 1) near_hotspot = true;
    }
  // A picture, not a few stray pixels: even the slim sword covers about 100.
  EXPECT_GT(visible, 60);
  EXPECT_TRUE(near_hotspot) << "nothing drawn at or next to the hotspot";
}

TEST_P(PointerFile, HasALightRimWhereverItMeetsClearPixels) {
  // The dark outline alone is lost on a dark window: wherever the picture meets
  // clear pixels inside its box, the pixel that meets them is light. The hotspot
  // marks are their own colour.
  ASSERT_EQ(file_.size(), 19518u);
  int dark_edges = 0;
  for (int y = 52; y <= 75; ++y)
    for (int x = 53; x <= 75; ++x) {
      const Pixel p = At(file_, x, y);
      if (p.transparent) continue;
      // A 9x9 square around the hotspot is skipped, which is wide enough for the 4x4 and 2x3 marks
      // checked below.
      if (std::abs(x - GetParam().hot_x) <= 4 && std::abs(y - GetParam().hot_y) <= 4) continue;
      bool meets_clear = false;
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        // Neighbours outside the box are ignored, so the box border itself never makes an edge.
        if (nx >= 53 && nx <= 75 && ny >= 52 && ny <= 75 && At(file_, nx, ny).transparent) meets_clear = true;
      }
      // Integer luma with weights of 30, 59 and 11 percent: white gives 255 and passes, while a
      // grey of 128 gives 128, under 170, and counts.
      if (meets_clear && (p.r * 30 + p.g * 59 + p.b * 11) / 100 < 170) ++dark_edges;
    }
  EXPECT_EQ(dark_edges, 0);
}

std::string Name(const testing::TestParamInfo<Expected>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Pointers, PointerFile, testing::ValuesIn(kPointers), Name);

TEST(PointerFiles, AreTwelveDifferentPictures) {
  std::set<std::vector<std::uint8_t>> distinct;
  // Bytes from 22 on are compared, which leaves out the directory and its hotspot, so pictures
  // differing only in hotspot would count as one.
  for (const auto& file : kPointerImages) distinct.emplace(file.begin() + 22, file.end());
  EXPECT_EQ(distinct.size(), 12u);
}

// The two pictures whose hotspot is a mark of its own: its pixels carry its colour.
TEST(PointerFiles, HotspotMarksHaveTheirColour) {
  struct Mark {
    int index, width, height;
    bool blue;  // else red
    bool outline_only;
  };
  // Picture 1 needs a blue 4x4 outline, so only its 12 border pixels are checked, and picture 3
  // needs a solid red 2x3 block. Both start at the hotspot and extend right and down.
  for (const Mark m : {Mark{1, 4, 4, true, true}, Mark{3, 2, 3, false, false}}) {
    const auto f = kPointerImages[m.index];
    // The hotspot is read from the file's own header, not from the table.
    const int x0 = static_cast<int>(Le(f, 10, 2)), y0 = static_cast<int>(Le(f, 12, 2));
    for (int y = y0; y < y0 + m.height; ++y)
      for (int x = x0; x < x0 + m.width; ++x) {
        const bool edge = x == x0 || y == y0 || x == x0 + m.width - 1 || y == y0 + m.height - 1;
        if (m.outline_only && !edge) continue;
        const Pixel p = At(f, x, y);
        ASSERT_FALSE(p.transparent) << "picture " << m.index << " at " << x << "," << y;
        if (m.blue) {
          EXPECT_TRUE(p.b > 160 && p.r < 100) << x << "," << y;
        } else {
          EXPECT_TRUE(p.r > 160 && p.g < 90 && p.b < 90) << x << "," << y;
        }
      }
  }
}

}  // namespace
