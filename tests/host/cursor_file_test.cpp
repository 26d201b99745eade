// The cursor-file reader on files built here: which pixels come out, with which
// alpha, and which files give nothing.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/cursor_file.h"
#include "host/little_endian.h"

namespace mewlo::host {
namespace {

// A cursor file of one image: `rows` are the colour rows top first, each already
// padded as the format wants; `mask` the AND-mask rows top first (4 bytes each).
struct CursorSpec {
  int width = 2, height = 2;
  int bits = 32;
  int hot_x = 1, hot_y = 0;
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB
  std::vector<Bytes> rows;
  std::vector<Bytes> mask;
};

Bytes Build(const CursorSpec& c) {
  Bytes dib;
  AppendLe32(dib, 40);
  AppendLe32(dib, static_cast<std::uint32_t>(c.width));
  AppendLe32(dib, static_cast<std::uint32_t>(c.height * 2));
  AppendLe16(dib, 1);
  AppendLe16(dib, static_cast<std::uint16_t>(c.bits));
  for (int i = 0; i < 6; ++i) AppendLe32(dib, i == 4 ? static_cast<std::uint32_t>(c.palette.size()) : 0);
  for (std::uint32_t p : c.palette) AppendLe32(dib, p);
  for (auto row = c.rows.rbegin(); row != c.rows.rend(); ++row) dib.insert(dib.end(), row->begin(), row->end());
  for (auto row = c.mask.rbegin(); row != c.mask.rend(); ++row) dib.insert(dib.end(), row->begin(), row->end());
  Bytes file;
  AppendLe16(file, 0);
  AppendLe16(file, 2);
  AppendLe16(file, 1);
  file.push_back(static_cast<std::uint8_t>(c.width));
  file.push_back(static_cast<std::uint8_t>(c.height));
  file.push_back(0);
  file.push_back(0);
  AppendLe16(file, static_cast<std::uint16_t>(c.hot_x));
  AppendLe16(file, static_cast<std::uint16_t>(c.hot_y));
  AppendLe32(file, static_cast<std::uint32_t>(dib.size()));
  AppendLe32(file, 22);
  file.insert(file.end(), dib.begin(), dib.end());
  return file;
}

Bytes Bgra(std::initializer_list<std::uint32_t> argb) {
  Bytes row;
  for (std::uint32_t p : argb) AppendLe32(row, p);  // little-endian ARGB is B, G, R, A
  return row;
}

const Bytes kNoMask{0x00, 0, 0, 0};

struct ReadCase {
  std::string name;
  CursorSpec spec;
  std::vector<std::uint32_t> pixels;  // top row first
};

class ReadsPixels : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadsPixels, TopRowFirstWithItsHotspot) {
  const std::optional<CursorPicture> picture = ReadCursorFile(Build(GetParam().spec));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->image.width, GetParam().spec.width);
  EXPECT_EQ(picture->image.height, GetParam().spec.height);
  EXPECT_EQ(picture->hot_x, GetParam().spec.hot_x);
  EXPECT_EQ(picture->hot_y, GetParam().spec.hot_y);
  EXPECT_EQ(picture->image.pixels, GetParam().pixels);
}

CursorSpec ThirtyTwoBit(std::uint32_t alpha) {
  CursorSpec c;
  c.rows = {Bgra({alpha | 0x00FF0000, alpha | 0x0000FF00}), Bgra({alpha | 0x000000FF, alpha | 0x00FFFFFF})};
  c.mask = {Bytes{0x40, 0, 0, 0}, kNoMask};  // the top row's right pixel is masked
  return c;
}

CursorSpec FourBit() {
  CursorSpec c;
  c.bits = 4;
  c.width = 3;
  c.height = 1;
  c.hot_x = 2;
  c.palette = {0x000000, 0xFF8000, 0x0080FF};
  c.rows = {Bytes{0x12, 0x00, 0, 0}};  // indices 1, 2, 0
  c.mask = {Bytes{0x20, 0, 0, 0}};     // the third pixel masked
  return c;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadsPixels,
    ::testing::Values(
        // With alpha of its own, the alpha counts; a masked pixel is clear.
        ReadCase{"ThirtyTwoBitsWithAlpha", ThirtyTwoBit(0x80000000),
                 {0x80FF0000, 0x0000FF00, 0x800000FF, 0x80FFFFFF}},
        // Without any alpha, the mask alone decides.
        ReadCase{"ThirtyTwoBitsMaskOnly", ThirtyTwoBit(0), {0xFFFF0000, 0x0000FF00, 0xFF0000FF, 0xFFFFFFFF}},
        ReadCase{"FourBitsThroughThePalette", FourBit(), {0xFFFF8000, 0xFF0080FF, 0x00000000}}),
    [](const auto& test) { return test.param.name; });

struct DamageCase {
  std::string name;
  std::function<void(Bytes&)> damage;
};

class RefusesDamaged : public ::testing::TestWithParam<DamageCase> {};

TEST_P(RefusesDamaged, GivesNothing) {
  Bytes file = Build(ThirtyTwoBit(0x80000000));
  ASSERT_TRUE(ReadCursorFile(file));
  GetParam().damage(file);
  EXPECT_FALSE(ReadCursorFile(file));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusesDamaged,
    ::testing::Values(
        DamageCase{"Empty", [](Bytes& f) { f.clear(); }},
        DamageCase{"AnIconNotACursor", [](Bytes& f) { StoreLe32(f.data(), 0x00010000); }},
        DamageCase{"NoImages", [](Bytes& f) { f[4] = 0; }},
        DamageCase{"ImagePastTheEnd", [](Bytes& f) { f.resize(f.size() - 1); }},
        DamageCase{"OffsetPastTheEnd", [](Bytes& f) { StoreLe32(f.data() + 18, 0xFFFFFFF0u); }},
        DamageCase{"SizeWrapsAround", [](Bytes& f) { StoreLe32(f.data() + 14, 0xFFFFFFFFu); }},
        DamageCase{"Compressed", [](Bytes& f) { StoreLe32(f.data() + 22 + 16, 1); }},
        DamageCase{"OddDoubleHeight", [](Bytes& f) { StoreLe32(f.data() + 22 + 8, 3); }},
        DamageCase{"WiderThanAnyPointer", [](Bytes& f) { StoreLe32(f.data() + 22 + 4, 257); }},
        DamageCase{"SixteenBits", [](Bytes& f) { f[22 + 14] = 16; }}),
    [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace mewlo::host
