// Start-up of the host, loading the start-up window, and its destruction.
#include <algorithm>

#include "host/host.h"
#include "host/host_context.h"
#include "host/icon_image.h"
#include "host/jpeg_decoder.h"
#include "host/lifecycle.h"
#include "host/machine.h"
#include "host/painter.h"
#include "host/pointers.h"
#include "host/run_directory.h"
#include "host/window_state.h"

namespace mewlo::host {
namespace {

const char* const kNotLoaded = "指定窗口或窗口组件不存在或尚未载入";

// The end of a window's life, whatever started it. Fires nothing.
void FinishDestroy(WindowState& w) {
  if (!w.live) return;
  w.live = false;
  ReleaseCursors();
  CurrentPlatform().CloseWindow();
  ResetToDesign(w);
  HostState& s = State();
  s.dirty.Clear();
  s.composed_width = s.composed_height = 0;
  s.mouse_inside = false;
  s.pressed_control = 0;
  s.drag_areas.clear();
  s.drag_areas_sent = false;
  if (!LiveWindow() && s.loop_entered) s.quit_requested = true;
}

void DestroyAllWindows() {
  for (WindowState& w : State().windows) FinishDestroy(w);
}

// Where a centred window of the given size opens in the work area.
PixelRect PlaceCentred(const PixelRect& area, int width, int height) {
  // Centred for the design size, a signed division truncating toward zero...
  int x = area.x + (area.w - width) / 2;
  int y = area.y + (area.h - height) / 2;
  // ...then moved into the area as far as it fits, the top-left corner first:
  // on a screen too small for it the corner stays on screen, and as much of the
  // rest as fits, buttons at the bottom right included.
  x = std::max(std::min(x, area.x + area.w - width), area.x);
  y = std::max(std::min(y, area.y + area.h - height), area.y);
  return {x, y, width, height};
}

bool CanShowWindow(WindowState& w) {
  Platform& platform = CurrentPlatform();
  PixelRect area;
  if (!platform.WorkArea(area)) return false;
  ControlState& self = w.self;
  if (w.description.centred) {
    const PixelRect placed = PlaceCentred(area, self.width, self.height);
    self.left = placed.x;
    self.top = placed.y;
  }
  WindowSpec spec;
  spec.title = w.description.title;
  spec.x = self.left;
  spec.y = self.top;
  spec.width = self.width;
  spec.height = self.height;
  for (ByteView icon : w.description.icons) {
    Image image = DecodeIconImage(icon);
    ReleaseEmbeddedBytes(icon);  // the window keeps the decoded one
    if (!image.empty()) spec.icons.push_back(std::move(image));
  }
  if (!platform.OpenWindow(spec)) return false;
  State().scale = std::max(1, platform.PixelScale());
  return true;
}

}  // namespace

void InitialiseHost(std::vector<WindowDescription> windows) {
  // Found from the program file, unless someone (a test) has set it already.
  const std::string run_directory = GetRunDirectory();
  // Nothing depends on the current folder: every path the program builds is
  // absolute, so a folder that cannot be entered changes nothing.
  ChangeDirectory(run_directory);
  // Pictures decoded for a while (the frames of an action) go back when freed.
  ReturnLargeBlocksWhenFreed();
  StartHostContext(run_directory);
  HostState& s = State();
  s.windows.resize(windows.size());
  for (std::size_t i = 0; i < windows.size(); ++i) {
    s.windows[i].description = std::move(windows[i]);
    ResetToDesign(s.windows[i]);
  }
  SetShutdownStep(ShutdownStep::SuspendEvents, [] { ++State().suspended; });
  SetShutdownStep(ShutdownStep::DestroyWindows, DestroyAllWindows);
}

void LoadStartupWindow(std::uint32_t window_id) {
  HostState& s = State();
  WindowState* w = FindWindow(window_id);
  if (!w) ReportFatalError(0, "载入启动窗口失败");
  ++s.suspended;
  ResetToDesign(*w);
  if (!CanShowWindow(*w)) ReportFatalError(0, "载入启动窗口失败");
  w->live = true;
  const Millis now = NowMs();
  for (ControlState& c : w->controls) {
    if (c.design->kind == ControlKind::Timer && c.timer_period > 0) c.next_tick = now + c.timer_period;
    if (c.design->kind == ControlKind::AnimationBox && c.background.empty()) {
      c.background = DecodeJpeg(c.design->picture);
      c.background_fingerprint = Fingerprint(c.design->picture);
      ReleaseEmbeddedBytes(c.design->picture);
    }
    if (!c.pointer_value.empty()) WritePointer(c, Bytes(c.pointer_value));
  }
  if (!w->self.pointer_value.empty()) WritePointer(w->self, Bytes(w->self.pointer_value));
  ScheduleTimerWake();
  --s.suspended;

  const std::uint32_t self_id = w->description.window.id;
  FireEvent(*w, self_id, kCreated);
  if (!w->live) return;
  FireEvent(*w, self_id, kMoved);
  FireEvent(*w, self_id, kResized);
  if (!w->live || !w->self.visible) return;
  CurrentPlatform().ShowWindow(true);
  InvalidateAll();
  PaintNow();  // the window's own paint comes before its first activation
  if (!w->activated_once) {
    w->activated_once = true;
    FireEvent(*w, self_id, kFirstActivated);
  }
  if (w->live) FireEvent(*w, self_id, kActivated);
}

void RequestWindowDestroy(ControlRef ref, bool at_once) {
  WindowState* w = FindWindow(ref.window);
  if (!w || !w->live) ReportFatalError(0, kNotLoaded);
  w->marked = true;
  if (at_once) {
    DestroyWindowNow(*w);
    return;
  }
  State().destroy_requests.push_back(ref.window);
}

void DestroyWindowNow(WindowState& w) {
  if (!w.live) return;
  FireEvent(w, w.description.window.id, kBeingDestroyed);
  FinishDestroy(w);
}

void CloseWindowByRequest(WindowState& w) {
  FireEvent(w, w.description.window.id, kMayClose);
  DestroyWindowNow(w);
}

}  // namespace mewlo::host
