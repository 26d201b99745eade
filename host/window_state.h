// The host's own records of the program's windows and their controls, shared by
// the host's modules (loading, properties, pump, painting). Not for handlers.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "host/controls.h"
#include "host/dirty_region.h"
#include "host/files.h"
#include "host/platform.h"

namespace mewlo::host {

struct Sprite {
  std::int32_t id = 0;
  double x = 0, y = 0;
  bool visible = true;
  int layer = 0;
  std::string name;
  Image picture;  // empty: no picture of its own
  // Given the bytes of its box's background: shows that decoded picture instead
  // of a second copy of it (the cat at rest is the background itself).
  bool shows_background = false;
  std::optional<std::uint32_t> transparent;  // 0xRRGGBB left out when drawing
};

struct ControlState {
  const ControlDescription* design = nullptr;
  int left = 0, top = 0, width = 0, height = 0;
  bool visible = false;
  bool disabled = false;
  std::string tag;
  Bytes pointer_value;       // as stored by property 7
  // Where pointer_value was copied from, when that was the program's own
  // read-only data (which never changes); otherwise null.
  const std::uint8_t* pointer_source = nullptr;
  CursorHandle cursor = 0;   // the pointer of its own, 0 for none
  int timer_period = 0;      // ms; 0 stopped
  Millis next_tick = 0;
  std::vector<Sprite> sprites;  // animation box, drawing order
  std::int32_t next_sprite = 1;
  Image background;             // animation box picture, decoded once
  std::uint64_t background_fingerprint = 0;  // of the bytes it was decoded from
  int button_state = 0;         // ButtonState

  PixelRect Bounds() const { return {left, top, width, height}; }
  // What `sprite` of this box shows.
  const Image& PictureOf(const Sprite& sprite) const {
    return sprite.shows_background ? background : sprite.picture;
  }
};

struct WindowState {
  WindowDescription description;
  bool live = false;
  bool marked = false;  // being destroyed on the posted request
  bool activated_once = false;
  ControlState self;
  std::vector<ControlState> controls;
};

struct HostState {
  std::vector<WindowState> windows;
  int suspended = 0;  // no handler runs while above zero
  bool loop_entered = false;
  bool quit_requested = false;
  std::deque<std::uint32_t> destroy_requests;  // posted, by window id
  DirtyRegion dirty;                           // window pixels to repaint
  int composed_width = 0, composed_height = 0;  // the canvas at the last paint, device pixels
  int scale = 1;                               // device pixels to a window pixel
  std::vector<PixelRect> drag_areas;           // as last told to the platform
  bool drag_areas_sent = false;
  // The mouse as the window last saw it.
  int mouse_x = -1, mouse_y = -1;
  bool mouse_inside = false;
  std::uint32_t pressed_control = 0;  // a push button held down
  // The press a next one may pair with as a double click; none after a pair.
  struct Press {
    Millis time;
    int x, y, button;
    std::uint32_t control;
  };
  std::optional<Press> pair_opener;
  CursorHandle shown_cursor = 0;
  bool cursor_known = false;
};

HostState& State();
WindowState* FindWindow(std::uint32_t window_id);
ControlState* FindControl(WindowState& window, std::uint32_t control_id);
// The live window that is on screen, if any.
WindowState* LiveWindow();
ControlState* FindControlOfKind(WindowState& window, ControlKind kind);

// Sets every value from the design (on load and after destruction).
void ResetToDesign(WindowState& window);
// Calls the bound handler now, unless events are suspended.
void FireEvent(WindowState& window, std::uint32_t control_id, int event, const EventArgs& args = {});

// The animation box's client area in window pixels (inside its edge).
PixelRect BoxClientRect(const ControlState& box);
// Marks window pixels for the next paint.
// Tells the platform when the next timer of the live window is due.
void ScheduleTimerWake();
void Invalidate(const PixelRect& rect);
void InvalidateAll();

}  // namespace mewlo::host

namespace mewlo::host {
// Fires the being-destroyed event, then ends the window (no-op when not live).
void DestroyWindowNow(WindowState& window);
// The system's close command (Esc, the window manager): may-close, then destroy.
void CloseWindowByRequest(WindowState& window);
}  // namespace mewlo::host
