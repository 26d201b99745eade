// Reading .SHE skins. Used inside the engine library, so it allocates nothing
// and throws nothing; every read is checked against the buffer's end first.
#include "skin/engine/skin_format.h"

#include <array>
#include <cstring>

#include "host/little_endian.h"

namespace mewlo::skin {
namespace {

// Built at compile time: for each byte value, eight shift-and-xor steps of the reflected CRC-32
// give the entry that SkinChecksum folds in one byte at a time.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

bool TagIs(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// One 16-byte record per button state, with top, bottom, border and text in that order; the caller
// has already checked the section length and reads the radius after these records.
void ReadButtons(const std::uint8_t* p, MewloSkinLook& look) {
  for (MewloSkinButtonLook& b : look.button) {
    b.top = host::LoadLe32(p);
    b.bottom = host::LoadLe32(p + 4);
    b.border = host::LoadLe32(p + 8);
    b.text = host::LoadLe32(p + 12);
    p += 16;
  }
}

}  // namespace

std::uint32_t SkinChecksum(std::span<const std::uint8_t> bytes) {
  // Starts from all ones and inverts at the end, as the CRC-32 named in the format header does.
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

SkinError ParseSkin(std::span<const std::uint8_t> bytes, SkinTheme& out) {
  const std::uint8_t* data = bytes.data();
  const std::size_t size = bytes.size();
  // The magic is checked before the header size, so a short file that is not a skin reports
  // kNotASkin rather than kDamaged.
  if (size < sizeof kSkinMagic || std::memcmp(data, kSkinMagic, sizeof kSkinMagic) != 0)
    return SkinError::kNotASkin;
  if (size < kSkinHeaderSize) return SkinError::kDamaged;
  // The version is checked before the header-size field, so a later version with a different
  // header reports kBadVersion.
  if (host::LoadLe16(data + 4) != kSkinVersion) return SkinError::kBadVersion;
  if (host::LoadLe16(data + 6) != kSkinHeaderSize || size > kSkinMaxSize || host::LoadLe32(data + 8) != size)
    return SkinError::kDamaged;
  // Only the bytes after the header are summed, since the header itself holds the checksum.
  if (host::LoadLe32(data + 12) != SkinChecksum(bytes.subspan(kSkinHeaderSize))) return SkinError::kDamaged;

  // Reset first, so optional sections that are absent keep their defaults: glass kDefaultGlass and
  // an empty name.
  out = SkinTheme{};
  out.look.struct_size = sizeof(MewloSkinLook);
  bool face = false, buttons = false, edge = false, aero = false, name = false;
  std::size_t pos = kSkinHeaderSize;
  while (pos < size) {
    // This cannot underflow because pos < size here; a section header needs all eight of its
    // bytes.
    if (size - pos < kSkinSectionHeaderSize) return SkinError::kDamaged;
    const std::uint8_t* tag = data + pos;
    const std::uint32_t length = host::LoadLe32(data + pos + 4);
    pos += kSkinSectionHeaderSize;
    // Compared with the remaining bytes instead of summing pos and length, so a huge length cannot
    // wrap: 20 bytes left and a length of 30 is damage.
    if (length > size - pos) return SkinError::kDamaged;
    const std::uint8_t* p = data + pos;
    // Now pos ≤ size, so a valid file ends the loop exactly at its size.
    pos += length;

    if (TagIs(tag, "FACE")) {
      // A second FACE section, or one of the wrong length, rejects the whole skin.
      if (face || length != 12) return SkinError::kDamaged;
      face = true;
      out.look.face_top = host::LoadLe32(p);
      out.look.face_bottom = host::LoadLe32(p + 4);
      out.look.label_text = host::LoadLe32(p + 8);
    } else if (TagIs(tag, "BUTN")) {
      if (buttons || length != 52) return SkinError::kDamaged;
      buttons = true;
      ReadButtons(p, out.look);
      const std::uint32_t radius = host::LoadLe32(p + 48);
      if (radius > MEWLO_SKIN_MAX_RADIUS) return SkinError::kDamaged;
      out.look.button_radius = static_cast<std::int32_t>(radius);
    } else if (TagIs(tag, "EDGE")) {
      if (edge || length != 8) return SkinError::kDamaged;
      edge = true;
      out.look.edge_dark = host::LoadLe32(p);
      out.look.edge_light = host::LoadLe32(p + 4);
    } else if (TagIs(tag, "AERO")) {
      if (aero || length != 4) return SkinError::kDamaged;
      aero = true;
      out.glass = host::LoadLe32(p);
      // Strengths above 255 are rejected, matching the 0..255 glass range.
      if (out.glass > 255) return SkinError::kDamaged;
    } else if (TagIs(tag, "NAME")) {
      // The name must be 1..64 bytes with no NUL inside, so the copy and its terminator fit in the
      // 65-byte array.
      if (name || length == 0 || length > kSkinMaxNameBytes || std::memchr(p, 0, length) != nullptr)
        return SkinError::kDamaged;
      name = true;
      std::memcpy(out.name, p, length);
      out.name[length] = '\0';
    }
    // FILL and unknown tags: skipped.
  }
  // FACE, BUTN and EDGE are required; AERO and NAME may be absent.
  if (!face || !buttons || !edge) return SkinError::kDamaged;
  return SkinError::kNone;
}

}  // namespace mewlo::skin
