/*
 * Looks up windows and controls in the shared host state, resets their runtime values to the
 * design, runs bound handlers and records dirty pixels for the painter. Each lookup is a linear
 * scan that returns the first match or null. ResetToDesign rebuilds every ControlState from its
 * description but carries the decoded animation picture across, so a reload never decodes it
 * twice. FireEvent obeys the shared suspended counter, and invalidation records pixels only while
 * some window is live.
 */
#include "host/window_state.h"

#include "host/host_context.h"
#include "host/texts.h"

namespace mewlo::host {

HostState& State() { return Context().windows; }

WindowState* FindWindow(std::uint32_t window_id) {
  for (WindowState& w : State().windows)
    if (w.description.id == window_id) return &w;
  return nullptr;
}

ControlState* FindControl(WindowState& window, std::uint32_t control_id) {
  // The window's own id is checked before the controls, so an id shared with a control resolves to
  // the window itself.
  if (control_id == window.description.window.id) return &window.self;
  for (ControlState& c : window.controls)
    if (c.design->id == control_id) return &c;
  return nullptr;
}

// The first live window in declaration order; FinishDestroy treats a null result as "no window
// left" when deciding to quit the loop.
WindowState* LiveWindow() {
  for (WindowState& w : State().windows)
    if (w.live) return &w;
  return nullptr;
}

ControlState* FindControlOfKind(WindowState& window, ControlKind kind) {
  for (ControlState& c : window.controls)
    if (c.design->kind == kind) return &c;
  return nullptr;
}

namespace {
void ResetControl(ControlState& c, const ControlDescription& d) {
  // The background and its fingerprint are saved before the reset wipes every field; sprites,
  // cursor, tick time and button state return to their defaults.
  Image background = std::move(c.background);  // decoded once; the design never changes
  const std::uint64_t fingerprint = c.background_fingerprint;
  c = ControlState{};
  // The state points into the description, so the description must stay where it is for as long as
  // the control refers to it.
  c.design = &d;
  c.left = d.left;
  c.top = d.top;
  c.width = d.width;
  c.height = d.height;
  c.visible = d.visible;
  c.disabled = d.disabled;
  c.tag = d.tag;
  c.pointer_value = d.pointer;
  c.timer_period = d.timer_period;
  c.background = std::move(background);
  c.background_fingerprint = fingerprint;
}
}  // namespace

void ResetToDesign(WindowState& window) {
  const WindowDescription& d = window.description;
  ResetControl(window.self, d.window);
  // Resize keeps the existing records, which is what lets their decoded backgrounds survive the
  // reset.
  window.controls.resize(d.controls.size());
  for (std::size_t i = 0; i < d.controls.size(); ++i) ResetControl(window.controls[i], d.controls[i]);
  window.marked = false;
  // Cleared so that the next load fires the first-activation event again.
  window.activated_once = false;
}

void FireEvent(WindowState& window, std::uint32_t control_id, int event, const EventArgs& args) {
  // Events arriving while suspended are dropped, not queued; LoadStartupWindow holds a suspension
  // while it writes pointers.
  if (State().suspended > 0) return;
  // Only the first binding that matches the control, the event and has a handler runs.
  for (const EventBinding& b : window.description.bindings)
    if (b.control == control_id && b.event == event && b.handler) {
      // A copy: the handler may end the window (and its description) under us.
      Handler handler = b.handler;
      handler(args);
      return;
    }
}

PixelRect BoxClientRect(const ControlState& box) {
  // A sunken edge takes one pixel from each side: a 100×80 box at (10,20) gives a client rectangle
  // of (11,21,98,78).
  const int edge = box.design->sunken_edge ? 1 : 0;
  return {box.left + edge, box.top + edge, box.width - 2 * edge, box.height - 2 * edge};
}

void Invalidate(const PixelRect& rect) {
  WindowState* w = LiveWindow();
  if (!w) return;
  // Clipped to the window's bounds from 0,0, so a rectangle partly off the window adds only its
  // visible part.
  State().dirty.Add(Intersect(rect, {0, 0, w->self.width, w->self.height}));
}

void InvalidateAll() {
  if (WindowState* w = LiveWindow()) Invalidate({0, 0, w->self.width, w->self.height});
}

}  // namespace mewlo::host
