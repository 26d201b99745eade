// The sound of an action, started by the first tick of the sound-sync timer so
// that it lands on the right moment of the animation.
#pragma once

#include <string>

namespace mewlo {

void OnSoundCueTimer();
// Plays a file below the sounds folder once; a missing file plays nothing.
void PlayCueSound(const std::string& name);

}  // namespace mewlo
