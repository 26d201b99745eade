// The pace of the longest action as the program itself reports it: the mouth
// clicked until the cat drinks (81 frames, one due every 50 ms), the press and
// every frame's present read from the program's frame log (MEWLO_FRAME_LOG),
// so a busy machine cannot make the watcher miss a frame.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "e2e/support/x11_fixture.h"

namespace mewlo::bench {

constexpr int kFrameStepMs = 50;

struct DrinkPacing {
  int frames = 0;                  // the drink's, 81
  std::vector<double> intervals;   // ms: the press to frame 1, then each frame to the next
  double total_ms = 0;             // the press to the last frame's present
  // Per process watched, its share of one core from the click to the last frame, in per cent.
  std::vector<std::optional<double>> cpu_percent;
  int tries = 0;  // clicks until the mouth drew the drink
};

// The program must have been started with MEWLO_FRAME_LOG=`log`; `watched`
// are the processes whose CPU the animation is charged to. With `timeline`,
// every frame time goes to stderr.
std::optional<DrinkPacing> MeasureDrinkPacing(e2e::X11Fixture& x, const std::string& log,
                                              const std::vector<pid_t>& watched, bool timeline);

// The p-th percentile (0..100) of `values`, nearest rank; 0 when empty.
double Percentile(std::vector<double> values, double p);

}  // namespace mewlo::bench
