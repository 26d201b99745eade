// Every tick of the hover timer turns the mouse position into the pointer that
// hints at what a click there does: a picture over a body region, else the hand.
#pragma once

namespace mewlo {

void OnHoverTimer();

}  // namespace mewlo
