// The pointer pictures built into the program, by name.
#include "assets/pointers/pointer_assets.h"
#include "pointer/hover_table.h"

namespace mewlo {

std::span<const std::uint8_t> PointerImage(PointerAsset pointer) {
  return embedded::kPointerImages[static_cast<int>(pointer)];
}

}  // namespace mewlo
