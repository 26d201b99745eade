// Pictures for people reviewing the art: every action on one contact sheet, the
// background picture with the body hit map drawn over it, and how each action moves.
#pragma once

#include <string>

#include "assets/art/frame_renderer.h"

namespace mewlo::art {

// Every third frame of each action (and its last), labelled; the blink below.
bool WriteContactSheet(const FrameRenderer& frames, const std::string& png_path);
// The background picture at twice its size with the 17 regions outlined and named.
bool WriteHitmapSheet(const FrameRenderer& frames, const std::string& png_path);
// Per action, the largest change between consecutive frames (mean absolute
// difference per channel over the cat, 0..255), where it is, and the longest run
// of identical frames; a strip of the frames around the largest change. The
// table is also printed on stdout.
bool WriteMotionSheet(const FrameRenderer& frames, const std::string& png_path);

}  // namespace mewlo::art
