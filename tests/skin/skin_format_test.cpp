// The .SHE reader on its own (instrumented in the sanitizer build): what it
// accepts, and that every kind of damage is refused, also with a valid checksum.
#include "skin/engine/skin_format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace mewlo::skin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Every field gets a distinct value, so a field lost or swapped in writing or reading shows up in
// the byte comparison. Button i adds i to each base, so button 2's top is 0xFF000003.
SkinTheme SampleTheme() {
  SkinTheme t;
  t.look.struct_size = sizeof(MewloSkinLook);
  t.look.face_top = 0xFF102030;
  t.look.face_bottom = 0xFF405060;
  t.look.label_text = 0xFFFFFFFF;
  for (int i = 0; i < 3; ++i)
    t.look.button[i] = {0xFF000001u + i, 0xFF000010u + i, 0xFF000100u + i, 0xFF001000u + i};
  t.look.button_radius = 7;
  t.look.edge_dark = 0xFF111111;
  t.look.edge_light = 0xFFEEEEEE;
  t.glass = 99;
  std::strcpy(t.name, "Sample");
  return t;
}

std::uint32_t U32(const Bytes& b, std::size_t at) {
  // The top byte is widened to uint32 before the 24-bit shift; otherwise it would be shifted as a
  // promoted int, where bytes of 0x80 and up exceed the int range.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
void PutU32(Bytes& b, std::size_t at, std::uint32_t v) {
  // Writes the value little-endian, low byte first, the same order U32 reads.
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
// Appends a section: a four-byte tag, the payload length as little-endian U32, then the payload.
// For example, a 12-byte payload adds 20 bytes.
void AddSection(Bytes& b, const char* tag, const Bytes& payload) {
  b.insert(b.end(), tag, tag + 4);
  const std::uint32_t n = static_cast<std::uint32_t>(payload.size());
  b.insert(b.end(), {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16), std::uint8_t(n >> 24)});
  b.insert(b.end(), payload.begin(), payload.end());
}
// Where a section's header starts; the sample has each tag once.
std::size_t Find(const Bytes& b, const char* tag) {
  // The walk starts right after the fixed header and steps 8 bytes plus each section's length. It
  // stops once fewer than 8 bytes remain.
  for (std::size_t at = kSkinHeaderSize; at + 8 <= b.size(); at += 8 + U32(b, at + 4))
    if (std::memcmp(&b[at], tag, 4) == 0) return at;
  ADD_FAILURE() << "no " << tag;
  return 0;
}
// The section is kept under an unknown tag and a new one added in its place.
void RenameAndAdd(Bytes& b, const char* tag, const Bytes& payload) {
  // OLD_ is a tag the reader does not know, so the old section is skipped as unknown and the new
  // one is the only section under the tag.
  std::memcpy(&b[Find(b, tag)], "OLD_", 4);
  AddSection(b, tag, payload);
}
// Size field and checksum made right again, so only the structure is wrong.
void Reseal(Bytes& b) {
  // Offset 8 holds the total length and offset 12 the checksum of everything after the header.
  // Rewriting both means a case can fail only on structure.
  PutU32(b, 8, static_cast<std::uint32_t>(b.size()));
  PutU32(b, 12, SkinChecksum(std::span(b).subspan(kSkinHeaderSize)));
}

TEST(SkinFormat, WrittenSkinReadsBackWhole) {
  const SkinTheme theme = SampleTheme();
  // With size 0 the length is not pinned; the other sizes must come out exactly as long as asked.
  for (std::size_t size : {std::size_t{0}, std::size_t{8321}, std::size_t{44110}}) {
    SCOPED_TRACE(size);
    const Bytes bytes = WriteSkin(theme, size);
    if (size != 0) {
      EXPECT_EQ(bytes.size(), size);
    }
    SkinTheme read;
    ASSERT_EQ(ParseSkin(bytes, read), SkinError::kNone);
    EXPECT_EQ(std::memcmp(&read.look, &theme.look, sizeof read.look), 0);
    EXPECT_EQ(read.glass, 99u);
    EXPECT_STREQ(read.name, "Sample");
  }
}

// Filler is itself a section, so it needs at least 8 bytes for its header. Natural+7 cannot be
// padded, natural+8 gets an empty filler section, and anything below natural gives empty output.
TEST(SkinFormat, FillerMustFitInTheSizeAskedFor) {
  const std::size_t natural = WriteSkin(SampleTheme()).size();
  EXPECT_TRUE(WriteSkin(SampleTheme(), natural - 1).empty());
  EXPECT_TRUE(WriteSkin(SampleTheme(), natural + 7).empty());  // no room for a section header
  EXPECT_EQ(WriteSkin(SampleTheme(), natural + 8).size(), natural + 8);
  EXPECT_EQ(WriteSkin(SampleTheme(), natural).size(), natural);
}

TEST(SkinFormat, ChecksumIsTheCommonCrc32) {
  // The standard check value of CRC-32/ISO-HDLC.
  const std::uint8_t digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  // 0xCBF43926 is the published check value for the ASCII digits 1 through 9.
  EXPECT_EQ(SkinChecksum(digits), 0xCBF43926u);
}

// Flipping bit 4 of any single byte, header and checksum included, must make the parse fail.
TEST(SkinFormat, EveryChangedByteIsNoticed) {
  const Bytes good = WriteSkin(SampleTheme(), 400);
  for (std::size_t at = 0; at < good.size(); ++at) {
    Bytes bad = good;
    bad[at] ^= 0x10;
    SkinTheme out;
    EXPECT_NE(ParseSkin(bad, out), SkinError::kNone) << "byte " << at;
  }
}

// Every prefix shorter than the whole file, including the empty one, must be refused.
TEST(SkinFormat, EveryTruncationIsRefused) {
  const Bytes good = WriteSkin(SampleTheme(), 400);
  for (std::size_t n = 0; n < good.size(); ++n) {
    SkinTheme out;
    EXPECT_NE(ParseSkin(std::span(good).first(n), out), SkinError::kNone) << n << " bytes";
  }
}

TEST(SkinFormat, StructureIsCheckedBehindAValidChecksum) {
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
    SkinError expected;
  };
  const Case cases[] = {
      {"a required section renamed", [](Bytes& b) { std::memcpy(&b[Find(b, "EDGE")], "EDGX", 4); },
       SkinError::kDamaged},
      {"a section twice", [](Bytes& b) { AddSection(b, "FACE", Bytes(12, 0)); }, SkinError::kDamaged},
      {"a section of the wrong length",
       [](Bytes& b) {
         const std::size_t at = Find(b, "AERO");
         // The length becomes 3 and one payload byte is erased below, so the section walk stays
         // aligned and only the length is wrong.
         PutU32(b, at + 4, 3);
         b.erase(b.begin() + static_cast<std::ptrdiff_t>(at + 8));
       },
       SkinError::kDamaged},
      {"a section running past the end", [](Bytes& b) { PutU32(b, Find(b, "AERO") + 4, 0x7FFFFFF0); },
       SkinError::kDamaged},
      {"a torn section header at the end", [](Bytes& b) { b.insert(b.end(), {'F', 'I', 'L', 'L', 0}); },
       SkinError::kDamaged},
      {"a corner radius past the limit", [](Bytes& b) { PutU32(b, Find(b, "BUTN") + 8 + 48, 25); },
       SkinError::kDamaged},
      {"a glass strength past 255", [](Bytes& b) { PutU32(b, Find(b, "AERO") + 8, 256); },
       SkinError::kDamaged},
      {"a name with a zero byte", [](Bytes& b) { b[Find(b, "NAME") + 9] = 0; }, SkinError::kDamaged},
      {"a name too long", [](Bytes& b) { RenameAndAdd(b, "NAME", Bytes(65, 'a')); }, SkinError::kDamaged},
      {"another header size", [](Bytes& b) { b[6] = 20; }, SkinError::kDamaged},
      {"a later version", [](Bytes& b) { b[4] = 2; }, SkinError::kBadVersion},
      // Accepted: room for later sections, and the limits themselves.
      {"an unknown section", [](Bytes& b) { AddSection(b, "ZZZZ", Bytes(33, 0xAB)); }, SkinError::kNone},
      {"an empty unknown section", [](Bytes& b) { AddSection(b, "ZZZZ", {}); }, SkinError::kNone},
      {"the largest radius", [](Bytes& b) { PutU32(b, Find(b, "BUTN") + 8 + 48, 24); }, SkinError::kNone},
      {"the longest name", [](Bytes& b) { RenameAndAdd(b, "NAME", Bytes(64, 'a')); }, SkinError::kNone},
      {"the strongest glass", [](Bytes& b) { PutU32(b, Find(b, "AERO") + 8, 255); }, SkinError::kNone},
  };
  // Each case starts from a fresh skin at its natural size, so damage never builds up across
  // cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = WriteSkin(SampleTheme());
    c.damage(bytes);
    Reseal(bytes);
    SkinTheme out;
    EXPECT_EQ(ParseSkin(bytes, out), c.expected);
  }
}

TEST(SkinFormat, SizeFieldMustMatchTheBuffer) {
  Bytes bytes = WriteSkin(SampleTheme());
  // Only the size field is off, by one; the checksum still matches because it covers only the
  // bytes after the header.
  PutU32(bytes, 8, static_cast<std::uint32_t>(bytes.size() + 1));
  SkinTheme out;
  EXPECT_EQ(ParseSkin(bytes, out), SkinError::kDamaged);
}

}  // namespace
}  // namespace mewlo::skin
