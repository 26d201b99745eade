// Pictures for people reviewing the art: every action on one contact sheet, and
// the background picture with the body hit map drawn over it.
#pragma once

#include <string>

#include "assets/art/frame_renderer.h"

namespace mewlo::art {

// Every third frame of each action (and its last), labelled; the blink below.
bool WriteContactSheet(const FrameRenderer& frames, const std::string& png_path);
// The background picture at twice its size with the 17 regions outlined and named.
bool WriteHitmapSheet(const FrameRenderer& frames, const std::string& png_path);

}  // namespace mewlo::art
