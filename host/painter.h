// Composes the invalid area of the window off-screen (face, animation box with
// its background and sprites, label, button) and presents it in one step.
#pragma once

namespace mewlo::host {

// Paints the invalid area now, if there is one.
void PaintNow();

}  // namespace mewlo::host
