// Numbered properties of windows and controls: geometry with its clamps, tag,
// visibility, the mouse pointer, and a timer's period.
#include <algorithm>

#include "host/host.h"
#include "host/lifecycle.h"
#include "host/pointers.h"
#include "host/texts.h"
#include "host/window_state.h"

namespace mewlo::host {
namespace {

// A resolved reference. is_window is set when the control is the window's own self entry, so
// writes to geometry and visibility go to the platform window instead of a repaint.
struct Found {
  WindowState& window;
  ControlState& control;
  bool is_window;
};

Found Find(ControlRef ref) {
  WindowState* w = FindWindow(ref.window);
  // Both lookups stop with a fatal error rather than returning. Every caller can therefore use the
  // window and control without checking.
  if (!w) ReportFatalError(0, "未载入欲访问窗口组件所在的窗口");
  ControlState* c = FindControl(*w, ref.control);
  if (!c) ReportFatalError(0, "指定窗口或窗口组件不存在或尚未载入");
  return {*w, *c, c == &w->self};
}

void ApplyWindowGeometry(WindowState& w) {
  CurrentPlatform().SetWindowGeometry(w.self.left, w.self.top, w.self.width, w.self.height);
  InvalidateAll();  // a new size needs a new frame
}

void WriteGeometry(Found& f, int property, std::int32_t value) {
  ControlState& c = f.control;
  // Taken before the change, so the old area is repainted along with the new one when a control
  // moves or shrinks.
  const PixelRect before = c.Bounds();
  switch (property) {
    // Position is clamped to ±kMaxCoordinate, and size to 0..kMaxCoordinate. For example, a width
    // of -5 is stored as 0.
    case kLeft: c.left = std::clamp(value, -kMaxCoordinate, kMaxCoordinate); break;
    case kTop: c.top = std::clamp(value, -kMaxCoordinate, kMaxCoordinate); break;
    case kWidth: c.width = std::clamp(value, 0, kMaxCoordinate); break;
    case kHeight: c.height = std::clamp(value, 0, kMaxCoordinate); break;
  }
  // For a window that is not loaded, the value is only stored.
  if (!f.window.live) return;
  if (f.is_window) {
    ApplyWindowGeometry(f.window);
  } else {
    Invalidate(before);
    Invalidate(c.Bounds());
  }
}

void WriteTimerPeriod(ControlState& c, std::int32_t value) {
  // A negative period becomes 0. A period of 100 written at NowMs 5000 sets the next tick to 5100,
  // while 0 leaves next_tick untouched.
  const int period = std::max(0, value);
  if (period == c.timer_period) return;  // a running count is not restarted
  c.timer_period = period;
  if (period > 0) c.next_tick = NowMs() + period;
  ScheduleTimerWake();
}

}  // namespace

std::int32_t ReadProperty(ControlRef ref, int property) {
  Found f = Find(ref);
  const ControlState& c = f.control;
  switch (property) {
    case kLeft: return c.left;
    case kTop: return c.top;
    case kWidth: return c.width;
    case kHeight: return c.height;
    // A control reads as hidden when its window is hidden, even if its own flag is set.
    case kVisible: return c.visible && (f.is_window || f.window.self.visible) ? 1 : 0;
    case kDisabled: return c.disabled ? 1 : 0;
    default: break;
  }
  // Properties from kTimerPeriod upward need a loaded window. Only a timer's period returns a
  // value; anything else gives 0.
  if (property >= kTimerPeriod) {
    if (!f.window.live) ReportFatalError(0, "指定窗口尚未载入");
    if (c.design->kind == ControlKind::Timer && property == kTimerPeriod) return c.timer_period;
  }
  return 0;
}

std::string ReadTextProperty(ControlRef ref, int property) {
  Found f = Find(ref);
  return property == kTag ? f.control.tag : std::string();
}

Bytes ReadBytesProperty(ControlRef ref, int property) {
  Found f = Find(ref);
  return property == kMousePointer ? f.control.pointer_value : Bytes();
}

void WriteProperty(ControlRef ref, int property, std::int32_t value) {
  Found f = Find(ref);
  ControlState& c = f.control;
  switch (property) {
    case kLeft:
    case kTop:
    case kWidth:
    case kHeight:
      WriteGeometry(f, property, value);
      return;
    case kVisible:
      c.visible = value != 0;
      if (!f.window.live) return;
      if (f.is_window)
        CurrentPlatform().ShowWindow(c.visible);
      else
        Invalidate(c.Bounds());
      return;
    case kDisabled:
      c.disabled = value != 0;
      return;
    case kTag:
      c.tag = std::to_string(value);
      return;
    case kMousePointer: {
      // An integer pointer code is sent through the byte overload as four bytes, so codes and byte
      // values take the same path.
      const auto bytes = IntToBytes(value);
      WriteProperty(ref, property, ByteView(bytes));
      return;
    }
    default:
      break;
  }
  if (!f.window.live) ReportFatalError(0, "指定窗口尚未载入");
  if (c.design->kind == ControlKind::Timer && property == kTimerPeriod) WriteTimerPeriod(c, value);
}

void WriteProperty(ControlRef ref, int property, ByteView value) {
  Found f = Find(ref);
  if (property == kTag) {
    f.control.tag.assign(value.begin(), value.end());
  } else if (property == kMousePointer) {
    if (f.window.live) {
      WritePointer(f.control, value);
    } else {
      f.control.pointer_value.assign(value.begin(), value.end());
      f.control.pointer_source = nullptr;
    }
  }
}

}  // namespace mewlo::host
