// What each frame of the blink and of the seventeen actions shows. Frames are
// counted in display order from 0; the alley is already painted underneath.
#pragma once

#include <cairo.h>

#include "behaviour/action_catalogue.h"

namespace mewlo::art {

// Frame `index` of an action, which shows `count` frames in all. Every action
// starts and ends in the standing pose of the background picture.
void DrawActionFrame(cairo_t* cr, ActionId action, int index, int count);
// 0 eyes open (the background picture's cat), 1 half shut, 2 shut.
void DrawBlinkFrame(cairo_t* cr, int index);
// The standing cat of the background picture.
void DrawStandingCat(cairo_t* cr);

}  // namespace mewlo::art
