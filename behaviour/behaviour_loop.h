// The cat's scheduler: one action at a time, the idle blink and rest between,
// and the click on the cat.
#pragma once

#include "behaviour/action_catalogue.h"
#include "host/controls.h"

namespace mewlo {

// Runs until the main window is no longer visible.
void RunBehaviourLoop(ActionId action);
// The main window's first activation: the first blink frame, then the loop.
void StartBehaviour();
// A press on the animation box at picture point (x, y).
void OnCatMouseDown(const host::EventArgs& args);

}  // namespace mewlo
