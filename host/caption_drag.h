// Caption dragging: a label no handler listens to is the window's caption, and
// a press on it moves the window through the window manager.
#pragma once

namespace mewlo::host {

// Tells the platform where the live window's captions are, when that changed.
void UpdateDragAreas();

}  // namespace mewlo::host
