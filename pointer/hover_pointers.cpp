#include "pointer/hover_pointers.h"

#include "behaviour/main_window_ids.h"
#include "host/host.h"
#include "host/outside.h"
#include "host/texts.h"
#include "pointer/hover_table.h"

namespace mewlo {

const HoverRow* FindHoverRow(int x, int y) {
  for (const HoverRow& row : kHoverTable)
    if (RegionRecord(row.region).Contains(x, y)) return &row;
  return nullptr;
}

void OnHoverTimer() {
  // Relative to the window's outer corner: one pixel off the picture point, as
  // the box's edge lies between them.
  const int screen_x = host::MouseScreenX();
  const int left = host::ReadProperty(kMainWindow, host::kLeft);
  const int screen_y = host::MouseScreenY();
  const int top = host::ReadProperty(kMainWindow, host::kTop);
  const int x = static_cast<int>(static_cast<double>(screen_x) - left);
  const int y = static_cast<int>(static_cast<double>(screen_y) - top);
  if (const HoverRow* row = FindHoverRow(x, y)) {
    host::WriteProperty(kAnimationBox, host::kMousePointer, PointerImage(row->pointer));
    return;
  }
  const auto hand = host::IntToBytes(kHandPointerCode);
  host::WriteProperty(kAnimationBox, host::kMousePointer, host::ByteView(hand));
}

}  // namespace mewlo
