// The chunk walk over well-formed and malformed WAV files.
#include "host/sound/wav_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "case_name.h"
#include "wav_bytes.h"

namespace mewlo::test {
namespace {

using host::Bytes;
using test::PrintTo;  // found by gtest for the cases declared here

// Stereo 48 kHz 16-bit PCM with block align 4; its body is 16 bytes, and every offset in the walk
// cases assumes that size.
const Bytes kFmt = FmtBody(1, 2, 48000, 16);  // 16 bytes
const Bytes kData = {1, 2, 3, 4};

// Shortens the bytes to `size`, or pads them with zeros if `size` is larger, to make files that
// end early.
Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// Offsets count from the buffer's first byte. Plain case: a 12-byte RIFF header, then 8 + 16 for
// "fmt ", then an 8-byte data header gives 44. With unknown chunks: 12 + (8 + 6) + (8 + 16) + (8 +
// 2) + 8 = 68.
struct WalkCase {
  const char* name;
  Bytes bytes;
  bool found;
  std::size_t data_offset = 0;  // where the data span starts in the buffer
  std::size_t data_size = 0;
};

// Offsets: 12-byte RIFF header, 8-byte chunk headers; fmt body 16 bytes.
const WalkCase kWalkCases[] = {
    {"empty", {}, false},
    {"35 bytes", Cut(Riff({{"fmt ", kFmt}, {"data", kData}}), 35), false},
    {"plain", Riff({{"fmt ", kFmt}, {"data", kData}}), true, 44, 4},
    {"not RIFF", [] { Bytes b = Riff({{"fmt ", kFmt}, {"data", kData}}); b[3] = 'X'; return b; }(), false},
    {"not WAVE", [] { Bytes b = Riff({{"fmt ", kFmt}, {"data", kData}}); b[8] = 'A'; return b; }(), false},
    {"no fmt", Riff({{"data", Bytes(24, 7)}}), false},
    {"no data", Riff({{"fmt ", kFmt}}), false},
    {"data size 0", Riff({{"fmt ", kFmt}, {"data", {}}}), false},
    {"fmt shorter than 16", Riff({{"fmt ", Cut(kFmt, 14)}, {"data", Bytes(8, 1)}}), false},
    {"data before fmt", Riff({{"data", kData}, {"fmt ", kFmt}}), true, 20, 4},
    {"unknown chunks skipped", Riff({{"LIST", Bytes(6, 0)}, {"fmt ", kFmt}, {"junk", {9, 9}}, {"data", kData}}),
     true, 68, 4},
    {"odd size, next chunk right after", Riff({{"junk", {5, 5, 5}}, {"fmt ", kFmt}, {"data", kData}}), true, 55, 4},
    // A pad byte after the odd chunk is taken as the start of the next header.
    {"odd size with pad byte", Riff({{"junk", {5, 5, 5, 0}, 3}, {"fmt ", kFmt}, {"data", kData}}), false},
    {"first data chunk counts", Riff({{"fmt ", kFmt}, {"data", {1, 2}}, {"data", kData}}), true, 44, 2},
    {"data past the end is cut", Riff({{"fmt ", kFmt}, {"data", kData, 100}}), true, 44, 4},
    {"2 GB data size is cut", Riff({{"fmt ", kFmt}, {"data", kData, 0x80000000u}}), true, 44, 4},
    {"largest data size is cut", Riff({{"fmt ", kFmt}, {"data", kData, 0xFFFFFFFFu}}), true, 44, 4},
    {"data header at the very end", Riff({{"fmt ", kFmt}, {"pad ", Bytes(8, 0)}, {"data", {}, 10}}), false},
    {"huge unknown chunk jumps past the end", Riff({{"junk", Bytes(4, 0), 0xFFFFFFFFu}, {"fmt ", kFmt}, {"data", kData}}),
     false},
    {"fmt past the end", Riff({{"data", kData}, {"fmt ", Cut(kFmt, 12), 16}}), false},
    // RIFF size 28: the RIFF ends at offset 36, where the data header starts.
    {"RIFF ends before data", Riff({{"fmt ", kFmt}, {"data", kData}}, 28), false},
    {"RIFF ends inside data header", Riff({{"fmt ", kFmt}, {"data", kData}}, 29), true, 44, 4},
    {"RIFF size beyond the buffer", Riff({{"fmt ", kFmt}, {"data", kData}}, 0xFFFFFFF0u), true, 44, 4},
};

class WalkTest : public testing::TestWithParam<WalkCase> {};

// The expected offset is a pointer difference, so the data span must point into the caller's
// buffer.
TEST_P(WalkTest, FindsTheDataSpan) {
  const WalkCase& c = GetParam();
  const auto sound = host::ReadWav(c.bytes);
  ASSERT_EQ(sound.has_value(), c.found);
  // With no value there is no span to check, and dereferencing `sound` would be invalid.
  if (!c.found) return;
  // Subtracting pointers also catches a span whose length is right but whose start is off by a
  // header or a pad byte.
  EXPECT_EQ(static_cast<std::size_t>(sound->data.data() - c.bytes.data()), c.data_offset);
  EXPECT_EQ(sound->data.size(), c.data_size);
}

INSTANTIATE_TEST_SUITE_P(Chunks, WalkTest, testing::ValuesIn(kWalkCases), CaseName<WalkCase>);

// Block align 9 is given explicitly: 3 channels of 3-byte samples. For a non-extensible tag,
// SampleTag equals the tag itself.
TEST(WavFormat, ReadsEveryField) {
  const Bytes bytes = Riff({{"fmt ", FmtBody(1, 3, 22050, 24, 9)}, {"data", kData}});
  const auto sound = host::ReadWav(bytes);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->format.tag, 1);
  EXPECT_EQ(sound->format.channels, 3);
  EXPECT_EQ(sound->format.rate, 22050u);
  EXPECT_EQ(sound->format.bits, 24);
  EXPECT_EQ(sound->format.block_align, 9);
  EXPECT_EQ(sound->format.SampleTag(), 1);
}

// For tag 0xFFFE, SampleTag is taken from the sub-format GUID's first two bytes, but only when the
// GUID's fixed tail matches. Flipping its last byte, or a 16-byte chunk with no GUID at all, gives
// 0.
TEST(WavFormat, ExtensibleSubFormat) {
  struct Case {
    Bytes fmt;
    std::uint16_t sample_tag;
  };
  const Case cases[] = {
      {ExtensibleFmtBody(2, 44100, 32, 3), 3},
      {ExtensibleFmtBody(2, 44100, 16, 1), 1},
      {ExtensibleFmtBody(2, 44100, 16, 1, /*standard_guid=*/false), 0},
      {FmtBody(0xFFFE, 2, 44100, 16), 0},  // no room for the GUID
  };
  // Each body is wrapped in the same RIFF with the 4-byte data chunk, so only the format chunk
  // differs between cases.
  for (const Case& c : cases) {
    const Bytes bytes = Riff({{"fmt ", c.fmt}, {"data", kData}});
    const auto sound = host::ReadWav(bytes);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->format.tag, 0xFFFE);
    EXPECT_EQ(sound->format.SampleTag(), c.sample_tag);
  }
}

}  // namespace
}  // namespace mewlo::test
