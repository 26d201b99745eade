// Clicks, polls and frame matching for the drink's pace; see drink_pacing.h.
#include "drink_pacing.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

#include "behaviour/action_catalogue.h"
#include "screen_frames.h"

namespace mewlo::bench {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kDrink = 4, kEat = 5;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Change {
  double ms = 0;  // since the click
  int frame = 0;  // in the frame set
};

// Polls the box every few ms after a click and notes the frame shown then and
// every change after, until the screen has kept still for 400 ms after an
// action frame (indices below `action_frames`) or `limit_ms` passes.
std::vector<Change> WatchAfterClick(e2e::X11Fixture& x, e2e::XWindow window, const FrameSet& frames,
                                    int action_frames, Clock::time_point click, double limit_ms) {
  std::vector<Change> changes;
  std::vector<std::uint32_t> pixels, previous;
  int shown = -1;
  bool acted = false;
  while (MsSince(click) < limit_ms) {
    const double before = MsSince(click);
    if (GrabBox(x.display(), window, pixels) && pixels != previous) {
      // The picture changed somewhere between the previous poll and this one's reply.
      const double at = (before + MsSince(click)) / 2;
      const Match match = frames.Nearest(SignatureOfBox(pixels), shown);
      if (match.index != shown) {
        acted = acted || (!changes.empty() && match.index < action_frames);
        changes.push_back({at, match.index});
        shown = match.index;
      }
      previous.swap(pixels);
    }
    if (acted && MsSince(click) - changes.back().ms > 400) break;
    std::this_thread::sleep_for(milliseconds(2));
  }
  return changes;
}

}  // namespace

std::optional<DrinkPacing> MeasureDrinkPacing(e2e::X11Fixture& x, e2e::XWindow window, const std::string& run_dir,
                                              bool timeline) {
  // Action frames first: the rest pose, the same picture as the first blink
  // frame, then reads as the start or the end of an action.
  FrameSet frames;
  const std::string folder = run_dir + "/animations/";
  const std::vector<std::string> drink = FrameNames(kDrink);
  for (const std::string& name : drink) frames.Add(name, folder + name);
  const int first_eat = frames.size();
  for (const std::string& name : FrameNames(kEat)) frames.Add(name, folder + name);
  const int first_blink = frames.size();
  for (std::string_view blink : kBlinkFrames) frames.Add(std::string(blink), folder + std::string(blink));
  if (first_eat != static_cast<int>(drink.size()) || frames.size() - first_blink != 3) {
    std::fprintf(stderr, "whole_program: the generated frames are missing under %s\n", folder.c_str());
    return std::nullopt;
  }

  // Clicked again after every eat, until the cat drinks.
  DrinkPacing pacing;
  pacing.frames = first_eat;
  for (pacing.tries = 1; pacing.tries <= 12; ++pacing.tries) {
    x.Click(ScreenX(160), ScreenY(220));  // the mouth: drink or eat, drawn per click
    const Clock::time_point click = Clock::now();
    const std::vector<Change> changes = WatchAfterClick(x, window, frames, first_blink, click, 8000);
    std::vector<Change> drunk;  // frame: 1..81
    int before = -1;            // what the screen showed before the drink's first change
    bool eaten = false;
    for (std::size_t i = 1; i < changes.size(); ++i) {
      const Change& c = changes[i];
      if (c.frame >= first_eat && c.frame < first_blink) eaten = true;
      if (c.frame < first_eat) {
        if (drunk.empty()) before = changes[i - 1].frame;
        drunk.push_back({c.ms, c.frame + 1});
      }
    }
    if (eaten || drunk.empty()) {
      std::fprintf(stderr, "whole_program: %s; clicking again\n", eaten ? "the cat ate" : "no action seen");
      std::this_thread::sleep_for(milliseconds(1100));  // a new second: the mouth's draw seeds from the clock
      continue;
    }
    if (timeline) {
      for (const Change& c : changes) std::fprintf(stderr, "%8.1f ms  %s\n", c.ms, frames.Name(c.frame).c_str());
    }
    for (int k = 0; k < first_eat; ++k)
      pacing.changes_due += Distance(frames.At(k), frames.At(k == 0 ? before : k - 1)) != 0;
    pacing.first_frame = drunk.front().frame;
    pacing.first_ms = drunk.front().ms;
    pacing.last_frame = drunk.back().frame;
    pacing.last_ms = drunk.back().ms;
    pacing.changes_seen = static_cast<int>(drunk.size());
    for (std::size_t i = 1; i < drunk.size(); ++i) {
      const double gap = drunk[i].ms - drunk[i - 1].ms;
      if (drunk[i].frame < drunk[i - 1].frame) ++pacing.backwards;
      if (gap > pacing.largest_gap_ms) {
        pacing.largest_gap_ms = gap;
        pacing.largest_gap_nominal_ms = (drunk[i].frame - drunk[i - 1].frame) * kFrameStepMs;
      }
    }
    return pacing;
  }
  std::fprintf(stderr, "whole_program: the mouth never drew the drink\n");
  return std::nullopt;
}

}  // namespace mewlo::bench
