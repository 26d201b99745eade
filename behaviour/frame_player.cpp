#include "behaviour/frame_player.h"

#include "behaviour/main_window_ids.h"
#include "behaviour/behaviour_state.h"
#include "behaviour/program_values.h"
#include "host/host.h"
#include "host/sprites.h"
#include "host/system_functions.h"
#include "host/texts.h"
#include "skin/external_functions.h"

namespace mewlo {
namespace {

constexpr std::uint32_t kAllInput = 0xFF;

// A wait without a timer of its own: bounded by the clock alone.
void PlainPumpedSleep(host::Millis deadline) {
  while (host::NowMs() < deadline && !Behaviour().HandedOver) {
    host::ProcessEvents();
    if (Behaviour().HandedOver) return;
    host::WaitForMessages(deadline);
  }
}

}  // namespace

void ShowFrame(const std::string& relative) {
  const host::Bytes data = host::ReadFileBytes(host::ConcatText(Program().animation_dir, relative));
  host::SetSpritePicture(kAnimationBox, Program().cat_object, data);
}

void PumpedSleep(int ms) {
  namespace ext = skin::external;
  const host::Millis deadline = host::NowMs() + std::max(ms, 0);
  // A relative due time in 100 ns units: 50 ms is -500000.
  const auto due = static_cast<std::int64_t>(ms * -10000.0);
  // Closed however the wait ends, a handler's exit included.
  struct Timer {
    void* handle = ext::CreateWaitableTimerA(nullptr, 0, nullptr);
    ~Timer() {
      if (handle) ext::CloseHandle(handle);
    }
  } timer;
  if (!timer.handle || !ext::SetWaitableTimer(timer.handle, &due, 0, nullptr, nullptr, 0)) {
    PlainPumpedSleep(deadline);
    return;
  }
  for (;;) {
    const std::uint32_t r = ext::MsgWaitForMultipleObjects(1, &timer.handle, 0, host::kInfinite, kAllInput);
    if (r == 0) return;
    if (r == host::kWaitFailed) {
      PlainPumpedSleep(deadline);
      return;
    }
    host::ProcessEvents();
    if (Behaviour().HandedOver) return;
  }
}

void PlayActionFrames() {
  BehaviourState& s = Behaviour();
  s.ActionFinished = 0;
  if (s.CurrentAction == kIdleAction) {
    ShowFrame(std::string(kBlinkFrames[0]));
    PumpedSleep(500);
    if (s.HandedOver) return;  // the blink is abandoned for the clicked action
    ShowFrame(std::string(kBlinkFrames[1]));
    PumpedSleep(100);
    if (s.HandedOver) return;
    ShowFrame(std::string(kBlinkFrames[2]));
    return;
  }
  const ActionId action = s.CurrentAction;
  // The names, and so the count, are fixed before the first wait.
  const std::vector<std::string> frames = FrameNames(action);
  if (action <= 3) host::ProcessEvents();
  for (const std::string& frame : frames) {
    if (action >= 4) host::ProcessEvents();
    PumpedSleep(50);
    ShowFrame(frame);
  }
  s.ActionFinished = 1;
}

}  // namespace mewlo
