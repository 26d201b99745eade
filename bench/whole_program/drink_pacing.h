// The pace of the longest action as the screen shows it: the mouth clicked until
// the cat drinks (81 frames, one every 50 ms), every frame change timed by
// polling the box and matching the generated frames.
#pragma once

#include <optional>
#include <string>

#include "e2e/support/x11_fixture.h"

namespace mewlo::bench {

constexpr int kFrameStepMs = 50;

struct DrinkPacing {
  // Frames count from 1; frame k is due k x 50 ms after the click. A frame that
  // looks like the one before (the first is the rest pose) shows no change.
  int frames = 0;
  int first_frame = 0;
  double first_ms = 0;  // since the click
  int last_frame = 0;
  double last_ms = 0;
  double largest_gap_ms = 0;  // between consecutive changes
  double largest_gap_nominal_ms = 0;
  int changes_seen = 0;
  int changes_due = 0;
  int backwards = 0;  // changes to an earlier frame than the one before
  int tries = 0;      // clicks until the mouth drew the drink
};

// `window` is the program's, at rest and uncovered; the frames are read from
// run_dir/animations. With `timeline`, every change seen goes to stderr.
std::optional<DrinkPacing> MeasureDrinkPacing(e2e::X11Fixture& x, e2e::XWindow window, const std::string& run_dir,
                                              bool timeline);

}  // namespace mewlo::bench
