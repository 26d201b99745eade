// The .SHE skin format: the bytes the skin engine reads and the generator writes.
// All numbers little-endian. A skin is a 16-byte header and tagged sections:
//
//   header   ".SHE"  u16 version (1)  u16 header size (16)  u32 file size
//            u32 CRC-32 (IEEE, as zlib's crc32) of every byte after the header
//   section  4-byte tag, u32 payload length, payload (no alignment)
//
//   "FACE"  12 bytes  face top, face bottom, label text colour          (required)
//   "BUTN"  52 bytes  normal, hover, pressed: top, bottom, border, text;
//                     then u32 corner radius, 0..24 pixels              (required)
//   "EDGE"   8 bytes  the picture box's edge: dark (top, left), light   (required)
//   "AERO"   4 bytes  u32 glass strength 0..255 when glass is on        (optional)
//   "NAME"  1..64     the theme's name, UTF-8                           (optional)
//   "FILL"  any       filler that brings a skin to its catalogue size; skipped
//
// Colours are u32 0xAARRGGBB. Each known section appears at most once; unknown
// tags are skipped, so later versions can add sections. The sections end
// exactly at the file size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "skin/engine/skin_host_interface.h"

namespace mewlo::skin {

inline constexpr char kSkinMagic[4] = {'.', 'S', 'H', 'E'};
inline constexpr std::uint16_t kSkinVersion = 1;
inline constexpr std::size_t kSkinHeaderSize = 16;
inline constexpr std::size_t kSkinSectionHeaderSize = 8;
inline constexpr std::size_t kSkinMaxSize = 4 * 1024 * 1024;
inline constexpr std::size_t kSkinMaxNameBytes = 64;
inline constexpr std::uint32_t kDefaultGlass = 144;

enum class SkinError { kNone, kNotASkin, kBadVersion, kDamaged };

struct SkinTheme {
  MewloSkinLook look{};                 // glass 0: the engine sets it when glass is on
  std::uint32_t glass = kDefaultGlass;  // strength when glass is on
  char name[kSkinMaxNameBytes + 1] = {};
};

// CRC-32 (IEEE 802.3, reflected, as zlib) of the bytes.
std::uint32_t SkinChecksum(std::span<const std::uint8_t> bytes);

// Never reads outside `bytes`; any damage gives an error and leaves `out` unspecified.
SkinError ParseSkin(std::span<const std::uint8_t> bytes, SkinTheme& out);

// Writes a complete skin; `total_size` > 0 pads it with a FILL section to
// exactly that many bytes (empty result when it does not fit).
std::vector<std::uint8_t> WriteSkin(const SkinTheme& theme, std::size_t total_size = 0);

}  // namespace mewlo::skin
