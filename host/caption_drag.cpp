// Caption dragging; see caption_drag.h.
#include "host/caption_drag.h"

#include <algorithm>
#include <vector>

#include "host/window_state.h"

namespace mewlo::host {
namespace {

// A binding whose handler is empty does not count, so such a label can still be a caption.
bool HasHandler(const WindowState& w, std::uint32_t control) {
  return std::any_of(w.description.bindings.begin(), w.description.bindings.end(),
                     [control](const EventBinding& b) { return b.control == control && b.handler; });
}

}  // namespace

void UpdateDragAreas() {
  HostState& s = State();
  WindowState* w = LiveWindow();
  if (!w) return;
  std::vector<PixelRect> areas;
  for (const ControlState& c : w->controls) {
    // Only visible labels with no working handler become drag areas, and empty bounds are left
    // out.
    if (c.design->kind != ControlKind::Label || !c.visible || HasHandler(*w, c.design->id)) continue;
    const PixelRect bounds = c.Bounds();
    if (!bounds.empty()) areas.push_back(bounds);
  }
  // The platform is told only when the list changed since the last send; the first call always
  // sends, even an empty list.
  if (s.drag_areas_sent && areas == s.drag_areas) return;
  s.drag_areas = std::move(areas);
  s.drag_areas_sent = true;
  CurrentPlatform().SetDragAreas(s.drag_areas);
}

}  // namespace mewlo::host
