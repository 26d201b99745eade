/*
 * Plays an action's cue sounds when the sound-sync timer ticks, each read below the sounds folder
 * and handed to the sound player.
 */
#include "behaviour/sound_cues.h"

#include "behaviour/main_window_ids.h"
#include "behaviour/behaviour_state.h"
#include "behaviour/program_values.h"
#include "host/host.h"
#include "host/sound/sound_player.h"
#include "host/texts.h"

namespace mewlo {

void OnSoundCueTimer() {
  host::WriteProperty(kSoundSyncTimer, host::kTimerPeriod, 0);  // once per arming
  // Every cue name of the current action plays at this tick, in list order.
  for (const std::string& name : CueSounds(Behaviour().CurrentAction)) PlayCueSound(name);
}

void PlayCueSound(const std::string& name) {
  const host::Bytes data = host::ReadFileBytes(host::ConcatText(Program().sound_dir, name));
  host::PlaySoundBytes(data);
}

}  // namespace mewlo
