// A day of program time on the fake platform: a click every 700 ms on random
// points of the cat (a fixed seed), and nothing may pile up: memory and open
// handles stay flat, every frame comes exactly on its 50 ms step.
#include <dirent.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include "behaviour/action_catalogue.h"
#include "behaviour/program_fixture.h"

namespace mewlo::test {
namespace {

long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

int OpenHandles() {
  int count = 0;
  if (DIR* dir = ::opendir("/proc/self/fd")) {
    while (::readdir(dir)) ++count;
    ::closedir(dir);
  }
  return count;
}

using Endurance = FakeProgramTest;

TEST_F(Endurance, ADayOfClicksLeavesMemoryHandlesAndTimingFlat) {
  constexpr host::Millis kHour = 3'600'000;
  constexpr host::Millis kDay = 24 * kHour;
  std::mt19937 random(20261213);
  std::uniform_int_distribution<int> x(60, 250), y(90, 470);

  // Each click schedules the next, so the script stays one click long.
  std::function<void()> click = [&] {
    fake_.ClickAt(fake_.Now(), x(random) + 1, y(random) + 1);
    fake_.CallAt(fake_.Now() + 700, click);
  };
  fake_.CallAt(Start() + 700, click);
  // The sound device pulls as it plays, so finished sounds end and are freed.
  std::function<void()> pull = [&] {
    fake_.PullAudio(4800);  // 100 ms at 48 kHz
    fake_.CallAt(fake_.Now() + 100, pull);
  };
  fake_.CallAt(Start() + 100, pull);

  // Every action frame must follow its predecessor by exactly 50 ms, in
  // catalogue order, whatever else happens.
  std::string previous;
  host::Millis previous_at = 0;
  long frames = 0, late = 0, out_of_order = 0;
  fake_.ObservePresents([&](const FakePlatform::Presented& p) {
    const std::string shown = FrameShown(p.probe);
    if (shown == previous) return;
    const bool action_frame = shown != "background" && !shown.starts_with("blink/");
    const bool continues = action_frame && !previous.empty() && !previous.starts_with("blink/") &&
                           previous != "background";
    if (continues) {
      ++frames;
      late += p.at - previous_at != 50;
      out_of_order += shown <= previous;
    }
    previous = shown;
    previous_at = p.at;
  });

  struct Sample {
    long kilobytes;
    int handles;
  };
  Sample after_an_hour{}, at_the_end{};
  fake_.CallAt(Start() + kHour, [&] { after_an_hour = {ResidentKilobytes(), OpenHandles()}; });
  fake_.CallAt(Start() + kDay - 1, [&] { at_the_end = {ResidentKilobytes(), OpenHandles()}; });
  RunUntil(Start() + kDay);

  std::printf("resident: %ld kB after an hour, %ld kB after a day; handles: %d, %d; frames checked: %ld\n",
              after_an_hour.kilobytes, at_the_end.kilobytes, after_an_hour.handles, at_the_end.handles, frames);
  // Clicks land in rests often enough that a good part of the day is action.
  EXPECT_GT(frames * 50, kDay / 3);
  EXPECT_EQ(late, 0);
  EXPECT_EQ(out_of_order, 0);
  EXPECT_EQ(at_the_end.handles, after_an_hour.handles);
  EXPECT_LT(at_the_end.kilobytes - after_an_hour.kilobytes, 1024) << "memory grows";
}

}  // namespace
}  // namespace mewlo::test
