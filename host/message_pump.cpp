// The message pump: input from the platform, posted destruction requests,
// paints and timer ticks, dispatched one at a time in that order of priority.
#include <algorithm>
#include <deque>

#include "host/host.h"
#include "host/host_context.h"
#include "host/input_routing.h"
#include "host/painter.h"
#include "host/window_state.h"

namespace mewlo::host {
namespace {

// Moves every event the platform has pending into the context's input queue in one go, before any
// of it is routed.
void TakePlatformInput() {
  std::deque<InputEvent>& input = Context().input;
  InputEvent e;
  while (CurrentPlatform().PollEvent(e)) input.push_back(e);
}

// The earliest moment a timer of the live window is due, or kNoDeadline.
Millis NextTimerDue() {
  // Only timer controls with a positive period count. With no live window, or no such timer, the
  // result stays kNoDeadline.
  Millis due = kNoDeadline;
  if (WindowState* w = LiveWindow())
    for (const ControlState& c : w->controls)
      if (c.design->kind == ControlKind::Timer && c.timer_period > 0) due = std::min(due, c.next_tick);
  return due;
}

bool FireDueTimer() {
  WindowState* w = LiveWindow();
  if (!w) return false;
  const Millis now = NowMs();
  for (ControlState& c : w->controls) {
    // The first due timer in control order fires, and only one per call. Non-timers, stopped
    // timers and timers not yet due are skipped.
    if (c.design->kind != ControlKind::Timer || c.timer_period <= 0 || c.next_tick > now) continue;
    // Ticks that piled up while nobody dispatched come as one.
    while (c.next_tick <= now) c.next_tick += c.timer_period;
    // Rearmed after next_tick moved on, so the platform wake covers the new deadline. Period 100,
    // tick 1000, now 1250: next_tick goes 1100, 1200, 1300 and fires once.
    ScheduleTimerWake();
    FireEvent(*w, c.design->id, kTick);
    return true;
  }
  return false;
}

bool DispatchOne() {
  HostState& s = State();
  // A stale or repeated id, or a window no longer live or marked, is dropped but still counts as a
  // dispatched message.
  if (!s.destroy_requests.empty()) {
    const std::uint32_t id = s.destroy_requests.front();
    s.destroy_requests.pop_front();
    WindowState* w = FindWindow(id);
    if (w && w->live && w->marked) {
      w->marked = false;
      DestroyWindowNow(*w);
    }
    return true;
  }
  TakePlatformInput();
  std::deque<InputEvent>& input = Context().input;
  if (!input.empty()) {
    const InputEvent e = input.front();
    input.pop_front();
    RouteInput(e);
    return true;
  }
  // A paint waits until the input queue is empty, and needs a live window.
  if (!s.dirty.empty() && LiveWindow()) {
    PaintNow();
    return true;
  }
  // Timers come last, and false here means nothing at all was pending.
  return FireDueTimer();
}

}  // namespace

Millis NowMs() { return CurrentPlatform().Now(); }

void ScheduleTimerWake() {
  const Millis due = NextTimerDue();
  if (due != kNoDeadline) CurrentPlatform().WakeAt(due);
}

bool MessagesPending() {
  HostState& s = State();
  if (!s.destroy_requests.empty()) return true;
  TakePlatformInput();
  if (!Context().input.empty()) return true;
  if (!s.dirty.empty() && LiveWindow()) return true;
  // kNoDeadline never compares at or below the clock, so having no timer is not a pending message.
  return NextTimerDue() <= NowMs();
}

void SetBeforeSleep(std::function<void()> step) { Context().before_sleep = std::move(step); }

void WaitForMessages(Millis deadline) {
  // before_sleep runs only when the wait will really sleep.
  if (MessagesPending()) return;
  if (const auto& before_sleep = Context().before_sleep) before_sleep();
  // The sleep is capped at the next timer's due time, so a tick is not slept through.
  CurrentPlatform().WaitForEvent(std::min(deadline, NextTimerDue()));
}

void ProcessEvents() {
  // Stops on a quit request or when nothing is pending, then rearms the wake for any timers left.
  while (!State().quit_requested && DispatchOne()) {
  }
  ScheduleTimerWake();
}

void RunMessageLoop() {
  HostState& s = State();
  s.loop_entered = true;
  // With no live window it returns at once and quit_requested is left as it was.
  if (!LiveWindow()) return;
  while (!s.quit_requested) {
    if (!DispatchOne()) WaitForMessages(kNoDeadline);
  }
  // Reset on the way out, so a later loop or ProcessEvents does not stop at once.
  s.quit_requested = false;
}

}  // namespace mewlo::host
