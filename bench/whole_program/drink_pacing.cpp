// Clicks and the frame log's lines for the drink's pace; see drink_pacing.h.
#include "drink_pacing.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "behaviour/action_catalogue.h"
#include "process_stats.h"
#include "screen_frames.h"

namespace mewlo::bench {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kDrink = 4;
// The animation box's picture, window pixels: a present inside it is a frame.
constexpr int kBoxRight = 320, kBoxBottom = 480;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct LogLine {
  bool press = false;
  double ms = 0;
  int x = 0, y = 0, w = 0, h = 0;
};

// Follows the log as the program writes it; a line still being written waits.
class LogReader {
 public:
  explicit LogReader(const std::string& path) : path_(path) {}
  // The lines completed since the last call.
  std::vector<LogLine> Read() {
    std::vector<LogLine> lines;
    if (!in_.is_open()) in_.open(path_);
    if (!in_.is_open()) return lines;
    in_.clear();
    char c;
    while (in_.get(c)) {
      if (c != '\n') {
        partial_ += c;
        continue;
      }
      std::istringstream fields(partial_);
      partial_.clear();
      std::string kind;
      LogLine line;
      fields >> kind >> line.ms >> line.x >> line.y;
      line.press = kind == "press";
      if (!line.press) fields >> line.w >> line.h;
      if (fields) lines.push_back(line);
    }
    return lines;
  }

 private:
  std::string path_;
  std::ifstream in_;
  std::string partial_;
};

std::vector<std::optional<double>> CpuNow(const std::vector<pid_t>& pids) {
  std::vector<std::optional<double>> seconds;
  for (pid_t pid : pids) seconds.push_back(CpuSeconds(pid));
  return seconds;
}

}  // namespace

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const double rank = std::ceil(p / 100.0 * static_cast<double>(values.size()));
  const auto at = static_cast<std::size_t>(std::clamp(rank, 1.0, static_cast<double>(values.size()))) - 1;
  return values[at];
}

std::optional<DrinkPacing> MeasureDrinkPacing(e2e::X11Fixture& x, const std::string& log,
                                              const std::vector<pid_t>& watched, bool timeline) {
  const int drink_frames = static_cast<int>(FrameNames(kDrink).size());
  LogReader reader(log);
  reader.Read();  // what came before the first click
  DrinkPacing pacing;
  pacing.frames = drink_frames;
  // Clicked again after every eat, until the cat drinks.
  for (pacing.tries = 1; pacing.tries <= 12; ++pacing.tries) {
    const auto cpu_before = CpuNow(watched);
    x.Click(ScreenX(160), ScreenY(220));  // the mouth: drink or eat, drawn per click
    const Clock::time_point click = Clock::now();
    std::optional<double> press;
    std::vector<double> frames;
    double last_seen = 0;  // ms since the click when a frame last came
    while (MsSince(click) < 10'000 && static_cast<int>(frames.size()) < drink_frames) {
      for (const LogLine& line : reader.Read()) {
        if (line.press) {
          press = line.ms;
          frames.clear();
        } else if (press && line.x + line.w <= kBoxRight && line.y + line.h <= kBoxBottom) {
          frames.push_back(line.ms);
          last_seen = MsSince(click);
        }
      }
      // A shorter action has ended once its frames stop for a while.
      if (!frames.empty() && MsSince(click) - last_seen > 600) break;
      std::this_thread::sleep_for(milliseconds(5));
    }
    if (!press || static_cast<int>(frames.size()) < drink_frames) {
      std::fprintf(stderr, "whole_program: %s; clicking again\n",
                   !press ? "the press never came" : frames.empty() ? "no frame came" : "not the drink");
      std::this_thread::sleep_for(milliseconds(1100));  // a new second: the mouth's draw seeds from the clock
      continue;
    }
    const double wall = MsSince(click) / 1000.0;
    const auto cpu_after = CpuNow(watched);
    for (std::size_t i = 0; i < watched.size(); ++i)
      pacing.cpu_percent.push_back(cpu_before[i] && cpu_after[i]
                                       ? std::optional(100.0 * (*cpu_after[i] - *cpu_before[i]) / wall)
                                       : std::nullopt);
    double previous = *press;
    for (double at : frames) {
      pacing.intervals.push_back(at - previous);
      if (timeline) std::fprintf(stderr, "%8.1f ms  +%5.1f ms\n", at - *press, at - previous);
      previous = at;
    }
    pacing.total_ms = frames.back() - *press;
    return pacing;
  }
  std::fprintf(stderr, "whole_program: the mouth never drew the drink\n");
  return std::nullopt;
}

}  // namespace mewlo::bench
