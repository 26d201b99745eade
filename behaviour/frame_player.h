// Puts the cat's pictures on screen: one frame, one action's whole sequence or
// one blink, and the pumped sleep that is the program's only way to wait.
#pragma once

#include <string>

namespace mewlo {

// Reads the frame below the animations folder and makes it the cat's picture;
// a file that cannot be read leaves the cat without one (the background shows).
void ShowFrame(const std::string& relative);
// Plays the sequence of the current action, or one blink when idle.
void PlayActionFrames();
// Lets `ms` pass while dispatching every message, at no CPU cost. Ends early
// when a click has handed an action over.
void PumpedSleep(int ms);

}  // namespace mewlo
