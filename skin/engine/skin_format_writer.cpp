// Writing .SHE skins, for the generator and the tests. Kept apart from the
// reader so the engine library carries no writer.
#include <cstring>

#include "host/little_endian.h"
#include "skin/engine/skin_format.h"

namespace mewlo::skin {
namespace {

// Writes only the tag and the length; the caller must append exactly `length` payload bytes
// straight after.
void PutSection(std::vector<std::uint8_t>& out, const char* tag, std::uint32_t length) {
  out.insert(out.end(), tag, tag + 4);
  host::AppendLe32(out, length);
}

}  // namespace

std::vector<std::uint8_t> WriteSkin(const SkinTheme& theme, std::size_t total_size) {
  const MewloSkinLook& look = theme.look;
  std::vector<std::uint8_t> out(kSkinMagic, kSkinMagic + sizeof kSkinMagic);
  host::AppendLe16(out, kSkinVersion);
  host::AppendLe16(out, static_cast<std::uint16_t>(kSkinHeaderSize));
  host::AppendLe32(out, 0);  // file size and checksum, filled in at the end
  host::AppendLe32(out, 0);

  // strnlen stops at 64, so a name that fills the array without a terminator still gives at most
  // 64 bytes; an empty name writes no NAME section.
  const std::size_t name_length = strnlen(theme.name, kSkinMaxNameBytes);
  if (name_length > 0) {
    PutSection(out, "NAME", static_cast<std::uint32_t>(name_length));
    out.insert(out.end(), theme.name, theme.name + name_length);
  }
  PutSection(out, "FACE", 12);
  host::AppendLe32(out, look.face_top);
  host::AppendLe32(out, look.face_bottom);
  host::AppendLe32(out, look.label_text);
  PutSection(out, "BUTN", 52);
  // Sixteen bytes per button record, the same order ReadButtons expects.
  for (const MewloSkinButtonLook& b : look.button) {
    host::AppendLe32(out, b.top);
    host::AppendLe32(out, b.bottom);
    host::AppendLe32(out, b.border);
    host::AppendLe32(out, b.text);
  }
  host::AppendLe32(out, static_cast<std::uint32_t>(look.button_radius));
  PutSection(out, "EDGE", 8);
  host::AppendLe32(out, look.edge_dark);
  host::AppendLe32(out, look.edge_light);
  // AERO is always written, so a parsed copy gets back theme.glass instead of the default.
  PutSection(out, "AERO", 4);
  host::AppendLe32(out, theme.glass);

  // Example: sections ending at 120 bytes with total_size 200 give a FILL payload of 200−120−8 =
  // 72; any total from 121 to 127 leaves no room for the FILL header and returns empty.
  if (total_size > 0) {
    if (total_size == out.size()) {
      // already the size asked for
    } else if (total_size < out.size() + kSkinSectionHeaderSize) {
      return {};
    } else {
      const std::size_t fill = total_size - out.size() - kSkinSectionHeaderSize;
      PutSection(out, "FILL", static_cast<std::uint32_t>(fill));
      // The zeros added here are the FILL payload.
      out.resize(total_size, 0);
    }
  }
  // Size and checksum are stored last, once every byte after the header is final.
  host::StoreLe32(out.data() + 8, static_cast<std::uint32_t>(out.size()));
  host::StoreLe32(out.data() + 12, SkinChecksum(std::span(out).subspan(kSkinHeaderSize)));
  return out;
}

}  // namespace mewlo::skin
