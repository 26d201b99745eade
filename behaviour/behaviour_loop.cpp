#include "behaviour/behaviour_loop.h"

#include "behaviour/main_window_ids.h"
#include "behaviour/behaviour_state.h"
#include "behaviour/body_hit_map.h"
#include "behaviour/frame_player.h"
#include "host/host.h"

namespace mewlo {

BehaviourState& Behaviour() {
  static BehaviourState state;
  return state;
}

void RunBehaviourLoop(ActionId action) {
  BehaviourState& s = Behaviour();
  s.CurrentAction = action;
  for (;;) {
    if (host::ReadProperty(kMainWindow, host::kVisible) == 0) return;
    if (s.ActionFinished != 0) s.CurrentAction = kIdleAction;
    if (s.HandedOver) {
      // The click already set CurrentAction; its action starts now.
      s.HandedOver = false;
      s.ActionFinished = 0;
    }
    if (s.CurrentAction == kIdleAction) {
      PlayActionFrames();
      if (!s.HandedOver) PumpedSleep(2000);
      continue;
    }
    s.Busy = 1;
    const ActionRecord* record = FindAction(s.CurrentAction);
    if (record && record->cue_delay_ms)
      host::WriteProperty(kSoundSyncTimer, host::kTimerPeriod, *record->cue_delay_ms);
    PlayActionFrames();
    s.Busy = 0;
  }
}

void StartBehaviour() {
  ShowFrame(std::string(kBlinkFrames[0]));
  RunBehaviourLoop(kIdleAction);
}

void OnCatMouseDown(const host::EventArgs& args) {
  BehaviourState& s = Behaviour();
  if (s.Busy != 0 || s.HandedOver) return;
  const HitRegion* region = FindRegion(args.x, args.y);
  if (!region) return;
  // Hand the action to the running loop: the idle wait it is in ends at once.
  // Busy from here on, so a second press before the loop takes over is ignored.
  s.CurrentAction = ChooseAction(*region);
  s.Busy = 1;
  s.HandedOver = true;
}

}  // namespace mewlo
