// The recipe of each sound, before the finishing that every sound gets (DC removal,
// level, fades). Each recipe seeds its own noise, so one never disturbs another.
#pragma once

#include "assets/sound/synth.h"

namespace mewlo::sound::recipe {

// Cat voices and bodies.
Signal Hiss();
Signal Purr();
Signal GroaningMeow();
Signal TrillQuestion();
Signal Yawn();
Signal Sneeze();
Signal StompAndYelp(int variant);  // 0 or 1

// Things.
Signal ClawsOnGlass();
Signal Cymbal();
Signal PourMilk();
Signal Lapping();
Signal Munching();
Signal Fart(int variant);  // 0, 1 or 2
Signal DizzyStars(Signal& right);  // stereo: returns the left channel
Signal PieSlap();

}  // namespace mewlo::sound::recipe
