// Sample decoding: each encoding against values worked out by hand, channel
// mix-down, block padding, and the formats that are passed over.
#include "host/sound/sample_decoder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "case_name.h"
#include "wav_bytes.h"

namespace mewlo::test {
namespace {

using host::Bytes;
using test::PrintTo;  // found by gtest for the cases declared here
using host::WavFormat;

// The block holds exactly one sample per channel unless given.
WavFormat Format(std::uint16_t tag, std::uint16_t channels, std::uint16_t bits,
                 std::optional<std::uint16_t> block_align = {}, std::uint32_t rate = 8000,
                 std::uint16_t sub_format = 0) {
  WavFormat f;
  f.tag = tag;
  f.channels = channels;
  f.rate = rate;
  f.bits = bits;
  f.block_align = block_align.value_or(static_cast<std::uint16_t>(channels * bits / 8));
  f.sub_format = sub_format;
  return f;
}

struct DecodeCase {
  const char* name;
  WavFormat format;
  Bytes data;
  std::vector<float> expected;
  int channels;  // of the result
};

const DecodeCase kDecodeCases[] = {
    // 8-bit: unsigned, 128 is silence.
    {"u8", Format(1, 1, 8), {0x00, 0x80, 0xFF, 0x40}, {-1.0f, 0.0f, 127.0f / 128, -0.5f}, 1},
    {"s16", Format(1, 1, 16), {0x00, 0x80, 0xFF, 0x7F, 0x00, 0x40, 0xFF, 0xFF},
     {-1.0f, 32767.0f / 32768, 0.5f, -1.0f / 32768}, 1},
    // 0xC00000 is -4194304 once bit 23 is taken as the sign.
    {"s24", Format(1, 1, 24), {0x00, 0x00, 0x80, 0x00, 0x00, 0x40, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xC0},
     {-1.0f, 0.5f, -1.0f / 8388608, -0.5f}, 1},
    {"s32", Format(1, 1, 32), {0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0xC0},
     {-1.0f, 0.5f, -0.5f}, 1},
    // 0.25f = 0x3E800000, -0.75f = 0xBF400000, 2.0f = 0x40000000 (clamped),
    // NaN 0x7FC00000 and -inf 0xFF800000 (silence).
    {"f32", Format(3, 1, 32),
     {0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x40, 0xBF, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0xC0, 0x7F, 0x00, 0x00, 0x80,
      0xFF},
     {0.25f, -0.75f, 1.0f, 0.0f, 0.0f}, 1},
    // 0.5 = 0x3FE0000000000000, -0.25 = 0xBFD0000000000000.
    {"f64", Format(3, 1, 64), {0, 0, 0, 0, 0, 0, 0xE0, 0x3F, 0, 0, 0, 0, 0, 0, 0xD0, 0xBF}, {0.5f, -0.25f}, 1},
    {"extensible s16", Format(0xFFFE, 1, 16, {}, 8000, 1), {0x00, 0x40}, {0.5f}, 1},
    {"extensible f32", Format(0xFFFE, 1, 32, {}, 8000, 3), {0x00, 0x00, 0x80, 0x3E}, {0.25f}, 1},
    {"stereo kept", Format(1, 2, 16), {0x00, 0x40, 0x00, 0xC0, 0x00, 0x20, 0x00, 0xE0}, {0.5f, -0.5f, 0.25f, -0.25f}, 2},
    // Three channels: left = (c0 + c2) / 2, right = c1.
    {"3 channels mixed down", Format(1, 3, 16), {0x00, 0x40, 0x00, 0x20, 0x00, 0xC0}, {0.0f, 0.25f}, 2},
    // Four: left = (0.5 + 0.25) / 2, right = (-0.5 + 0.25) / 2.
    {"4 channels mixed down", Format(1, 4, 16), {0x00, 0x40, 0x00, 0xC0, 0x00, 0x20, 0x00, 0x20}, {0.375f, -0.125f}, 2},
    {"block wider than the samples", Format(1, 1, 16, 4), {0x00, 0x40, 0xAA, 0xAA, 0x00, 0xC0, 0xBB, 0xBB},
     {0.5f, -0.5f}, 1},
    {"partial last frame dropped", Format(1, 2, 16), {0x00, 0x40, 0x00, 0xC0, 0x00, 0x40}, {0.5f, -0.5f}, 2},
};

class DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, GivesHandWorkedValues) {
  const DecodeCase& c = GetParam();
  const host::DecodedSound decoded = host::DecodeSamples({c.format, c.data});
  EXPECT_EQ(decoded.samples, c.expected);
  EXPECT_EQ(decoded.format.channels, c.channels);
  EXPECT_EQ(decoded.format.rate, 8000);
}

INSTANTIATE_TEST_SUITE_P(Encodings, DecodeTest, testing::ValuesIn(kDecodeCases), CaseName<DecodeCase>);

TEST(Decode, PassesOverWhatCannotBePlayed) {
  const struct {
    const char* name;
    WavFormat format;
  } cases[] = {
      {"zero channels", Format(1, 0, 16, 2)},
      {"zero rate", Format(1, 1, 16, {}, 0)},
      {"rate beyond int", Format(1, 1, 16, {}, 0x80000000u)},
      {"12-bit PCM", Format(1, 1, 12, 2)},
      {"ADPCM", Format(2, 1, 4, 256)},
      {"mu-law", Format(7, 1, 8)},
      {"16-bit float", Format(3, 1, 16)},
      {"block too small, mono", Format(1, 1, 16, 1)},
      {"block too small, stereo", Format(1, 2, 16, 3)},
      {"zero block", Format(1, 1, 8, 0)},
      {"extensible, unknown sub-format", Format(0xFFFE, 1, 16, {}, 8000, 0)},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(host::CanDecode(c.format)) << c.name;
    const Bytes data(64, 0x40);
    EXPECT_TRUE(host::DecodeSamples({c.format, data}).empty()) << c.name;
  }
}

TEST(Decode, NoWholeFrameGivesNothing) {
  const Bytes data = {0x00, 0x40, 0x00};  // stereo 16-bit needs 4 bytes
  EXPECT_TRUE(host::DecodeSamples({Format(1, 2, 16), data}).empty());
}

}  // namespace
}  // namespace mewlo::test
