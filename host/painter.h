// Composes the invalid area of the window (face, animation box with its
// background and sprites, label, button) straight into the pixels the platform
// lends, the window's own where it has them, and presents it in one step.
#pragma once

namespace mewlo::host {

// Paints the invalid area now, if there is one.
void PaintNow();

}  // namespace mewlo::host
