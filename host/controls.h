// How a window and its controls are described to the host: identifiers, kinds,
// design values, numbered properties and events, and the handler bindings.
// The program's own window description lives in app/.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace mewlo::host {

// Every host operation addresses a window or a control by this pair; the window
// itself has a control id of its own.
struct ControlRef {
  std::uint32_t window = 0;
  std::uint32_t control = 0;
  friend bool operator==(const ControlRef&, const ControlRef&) = default;
};

enum class ControlKind { Window, PushButton, Label, Timer, AnimationObject, AnimationBox };

// Numbered properties shared by every window and control; 8 and up belong to a kind.
enum Property : int {
  kLeft = 0,
  kTop = 1,
  kWidth = 2,
  kHeight = 3,
  kTag = 4,
  kVisible = 5,
  kDisabled = 6,
  kMousePointer = 7,
  kTimerPeriod = 8,  // on a timer control: period in ms
};

// Event numbers.
enum Event : int {
  kLeftButtonDown = -1,  // any control: x, y (control client), key state
  kCreated = 0,          // window
  kClicked = 0,          // push button
  kTick = 0,             // timer
  kMayClose = 1,         // window
  kBeingDestroyed = 2,   // window
  kMoved = 3,            // window
  kResized = 4,          // window
  kActivated = 5,        // window
  kFirstActivated = 8,   // window
};

struct EventArgs {
  int x = 0;
  int y = 0;
  int keys = 0;  // 1 Ctrl, 2 Shift, 4 Alt
};

using Handler = std::function<void(const EventArgs&)>;

struct EventBinding {
  std::uint32_t control;  // the window's own control id for window events
  int event;
  Handler handler;
};

// Clamps of the geometry properties.
constexpr int kMaxCoordinate = 32627;

struct ControlDescription {
  std::string name;
  ControlKind kind = ControlKind::Label;
  std::uint32_t id = 0;
  int left = 0, top = 0, width = 0, height = 0;
  bool visible = true;
  bool disabled = false;
  std::string tag;
  std::string text;                         // label or button text (UTF-8, CR breaks lines)
  std::vector<std::uint8_t> pointer;        // design pointer value (property 7)
  int timer_period = 0;                     // timers
  std::span<const std::uint8_t> picture;    // animation box background (JPEG)
  bool sunken_edge = false;                 // animation box: one-pixel sunken edge
};

struct WindowDescription {
  std::uint32_t id = 0;
  ControlDescription window;  // the window itself (kind Window)
  std::string title;
  bool centred = true;
  std::vector<std::span<const std::uint8_t>> icons;  // raw icon images, see icon_image.h
  std::vector<ControlDescription> controls;           // in creation order
  std::vector<EventBinding> bindings;
};

}  // namespace mewlo::host
