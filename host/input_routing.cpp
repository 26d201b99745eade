#include "host/input_routing.h"

#include <algorithm>

#include "host/frame_log.h"
#include "host/pointers.h"
#include "host/window_look.h"
#include "host/window_state.h"

namespace mewlo::host {
namespace {

// The visible control under a window point, last created on top.
ControlState* ControlAt(WindowState& w, int x, int y) {
  ControlState* found = nullptr;
  for (ControlState& c : w.controls)
    if (c.visible && c.design->kind != ControlKind::Timer && c.design->kind != ControlKind::AnimationObject &&
        c.Bounds().contains(x, y))
      found = &c;
  return found;
}

void SetButtonState(ControlState& button, int state) {
  if (button.button_state == state) return;
  button.button_state = state;
  Invalidate(button.Bounds());
}

// Hover and pressed looks follow the mouse; a held button stays pressed only
// while the mouse is over it.
void UpdateButtons(WindowState& w) {
  const HostState& s = State();
  for (ControlState& c : w.controls) {
    if (c.design->kind != ControlKind::PushButton) continue;
    const bool over = s.mouse_inside && c.Bounds().contains(s.mouse_x, s.mouse_y);
    int state = kButtonNormal;
    if (s.pressed_control == c.design->id)
      state = over ? kButtonPressed : kButtonHover;
    else if (over && s.pressed_control == 0)
      state = kButtonHover;
    SetButtonState(c, state);
  }
}

// The system's double click, kept by the host whatever the platform counts: a
// press is the second of a pair when it follows the opening press of the same
// button on the same control within the double-click time and inside a 4 x 4
// pixel square centred on it. A pair is closed: the press after it opens anew.
constexpr Millis kDoubleClickMs = 500;
constexpr int kDoubleClickSquare = 4;

bool ClosesDoubleClick(const InputEvent& e, std::uint32_t control) {
  auto& opener = State().pair_opener;
  constexpr int half = kDoubleClickSquare / 2;
  const bool closes = opener && opener->button == e.button && opener->control == control &&
                      e.time - opener->time < kDoubleClickMs &&
                      e.x >= opener->x - half && e.x < opener->x + half &&
                      e.y >= opener->y - half && e.y < opener->y + half;
  if (closes)
    opener.reset();
  else
    opener = HostState::Press{e.time, e.x, e.y, e.button, control};
  return closes;
}

void MouseDown(WindowState& w, const InputEvent& e) {
  ControlState* c = ControlAt(w, e.x, e.y);
  const bool second_of_pair = ClosesDoubleClick(e, c ? c->design->id : 0);
  if (!c || e.button != 1) return;
  if (c->design->kind == ControlKind::PushButton) {
    State().pressed_control = c->design->id;
    UpdateButtons(w);
    return;
  }
  PixelRect client = c->Bounds();
  if (c->design->kind == ControlKind::AnimationBox) {
    client = BoxClientRect(*c);
    // The edge is not the client area; the second press of a double click is a
    // different message.
    if (!client.contains(e.x, e.y) || second_of_pair) return;
  }
  FireEvent(w, c->design->id, kLeftButtonDown, {e.x - client.x, e.y - client.y, e.modifiers});
}

void MouseUp(WindowState& w, const InputEvent& e) {
  HostState& s = State();
  if (e.button != 1 || s.pressed_control == 0) return;
  const std::uint32_t pressed = s.pressed_control;
  s.pressed_control = 0;
  UpdateButtons(w);
  ControlState* button = FindControl(w, pressed);
  if (button && button->Bounds().contains(e.x, e.y)) FireEvent(w, pressed, kClicked);
}

}  // namespace

void RouteInput(const InputEvent& e) {
  WindowState* w = LiveWindow();
  if (!w) return;
  HostState& s = State();
  using T = InputEvent::Type;
  switch (e.type) {
    case T::MouseMove:
    case T::MouseDown:
    case T::MouseUp:
      s.mouse_x = e.x;
      s.mouse_y = e.y;
      s.mouse_inside = true;
      UpdateButtons(*w);
      UpdateShownCursor();
      if (e.type == T::MouseDown) {
        if (e.button == 1) LogPress(e.x, e.y);
        MouseDown(*w, e);
      }
      if (e.type == T::MouseUp) MouseUp(*w, e);
      break;
    case T::MouseLeave:
      s.mouse_inside = false;
      UpdateButtons(*w);
      break;
    case T::KeyDown:
      if (e.key == Key::Escape) CloseWindowByRequest(*w);
      break;
    case T::Close:
      CloseWindowByRequest(*w);
      break;
    case T::Exposed:
      InvalidateAll();
      break;
    case T::Moved:
      // Position reads (the hover pointers') follow the window wherever it went.
      w->self.left = e.x;
      w->self.top = e.y;
      break;
    case T::Rescaled:
      // Everything is composed afresh at the new scale, pointer pictures too;
      // sizes and places stay in window pixels.
      s.scale = std::max(1, CurrentPlatform().PixelScale());
      s.drag_areas_sent = false;
      RemakePicturePointers();
      InvalidateAll();
      break;
    case T::FocusGained:
    case T::FocusLost:
      break;
  }
}

}  // namespace mewlo::host
