// Turns platform input into the window's events: presses on controls, the push
// button's looks and click, Esc and the system's close command.
#pragma once

#include "host/platform.h"

namespace mewlo::host {
void RouteInput(const InputEvent& event);
}
