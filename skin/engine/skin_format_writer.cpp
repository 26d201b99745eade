// Writing .SHE skins, for the generator and the tests. Kept apart from the
// reader so the engine library carries no writer.
#include <cstring>

#include "skin/engine/skin_format.h"

namespace mewlo::skin {
namespace {

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutU32At(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void PutSection(std::vector<std::uint8_t>& out, const char* tag, std::uint32_t length) {
  out.insert(out.end(), tag, tag + 4);
  PutU32(out, length);
}

}  // namespace

std::vector<std::uint8_t> WriteSkin(const SkinTheme& theme, std::size_t total_size) {
  const MewloSkinLook& look = theme.look;
  std::vector<std::uint8_t> out(kSkinMagic, kSkinMagic + sizeof kSkinMagic);
  PutU16(out, kSkinVersion);
  PutU16(out, static_cast<std::uint16_t>(kSkinHeaderSize));
  PutU32(out, 0);  // file size and checksum, filled in at the end
  PutU32(out, 0);

  const std::size_t name_length = strnlen(theme.name, kSkinMaxNameBytes);
  if (name_length > 0) {
    PutSection(out, "NAME", static_cast<std::uint32_t>(name_length));
    out.insert(out.end(), theme.name, theme.name + name_length);
  }
  PutSection(out, "FACE", 12);
  PutU32(out, look.face_top);
  PutU32(out, look.face_bottom);
  PutU32(out, look.label_text);
  PutSection(out, "BUTN", 52);
  for (const MewloSkinButtonLook& b : look.button) {
    PutU32(out, b.top);
    PutU32(out, b.bottom);
    PutU32(out, b.border);
    PutU32(out, b.text);
  }
  PutU32(out, static_cast<std::uint32_t>(look.button_radius));
  PutSection(out, "EDGE", 8);
  PutU32(out, look.edge_dark);
  PutU32(out, look.edge_light);
  PutSection(out, "AERO", 4);
  PutU32(out, theme.glass);

  if (total_size > 0) {
    if (total_size == out.size()) {
      // already the size asked for
    } else if (total_size < out.size() + kSkinSectionHeaderSize) {
      return {};
    } else {
      const std::size_t fill = total_size - out.size() - kSkinSectionHeaderSize;
      PutSection(out, "FILL", static_cast<std::uint32_t>(fill));
      out.resize(total_size, 0);
    }
  }
  PutU32At(out, 8, static_cast<std::uint32_t>(out.size()));
  PutU32At(out, 12, SkinChecksum(std::span(out).subspan(kSkinHeaderSize)));
  return out;
}

}  // namespace mewlo::skin
