// Mouse pointers of controls (property 7): pointer codes, cursor files, the
// hand, and the one pointer shown while the mouse is over a control.
#pragma once

#include "host/files.h"
#include "host/platform.h"
#include "host/window_state.h"

namespace mewlo::host {

// Stores `value` as the control's pointer (codes 0..14 become their system
// identifiers) and gives the control its new pointer.
void WritePointer(ControlState& control, ByteView value);
// Shows the pointer of the control under the mouse, when it differs from the shown one.
void UpdateShownCursor();
// Builds the pointers made from pictures anew at the platform's pixel scale,
// shows the new one, then frees the old ones. System pointers stay.
void RemakePicturePointers();
// Frees every pointer built so far (the window is gone).
void ReleaseCursors();

}  // namespace mewlo::host
