// The real program under test: a run directory with a copy of the program,
// the program started from it under a private Xvfb, clicks on its picture,
// and the checks of what a click made the cat do on screen and in sound.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "behaviour/action_catalogue.h"
#include "behaviour/body_hit_map.h"
#include "e2e/audio_matching.h"
#include "e2e/screen_matching.h"
#include "e2e/support/x11_fixture.h"
#include "host/platform.h"
#include "support/test_files.h"

namespace mewlo::e2e {

constexpr int kScreenWidth = 1024, kScreenHeight = 768;
// The window is centred on the screen: its outer top-left corner. A picture
// point (x, y) lies at window point (x + 1, y + 1), inside the box's edge.
constexpr int kWindowLeft = (kScreenWidth - 320) / 2;
constexpr int kWindowTop = (kScreenHeight - 547) / 2;
constexpr Millis kWait = 15'000;

// True when the program under test was built with the sanitizers: it runs
// slower, so the checks of its pace get more room there.
#ifdef MEWLO_SANITIZED
constexpr bool kSanitizedProgram = true;
#else
constexpr bool kSanitizedProgram = false;
#endif
// How far a sound may start from its cue, in seconds: the measurement's own
// error is about 10 ms; a sanitized program is sometimes late by a lot more.
constexpr double kCueEarly = 0.030;
constexpr double kCueLate = kSanitizedProgram ? 0.250 : 0.030;
// How far apart the two sounds of a pair may start.
constexpr double kPairWithin = kSanitizedProgram ? 0.100 : 0.030;

// A folder the build made beside the program ("animations", "sounds").
std::string BuiltAssets(std::string_view folder);

// The centre of a region of the hit map, in picture points.
std::pair<int, int> Centre(const HitRegion& region);

// Every sound an action may play at its cue (action 6 draws one of three).
std::vector<std::string> PossibleCueSounds(ActionId action);

// What the program wrote to its standard error, without the notes SDL's disk
// audio driver writes whenever it opens.
std::string ProgramErrors(const ChildProcess& program);

// What one click made the cat do, as the screen showed it.
struct Played {
  ActionId action = kIdleAction;  // whose frames showed; idle: none did
  double press = 0;               // when the button went down
  std::vector<Shot> shots;
  double blinking = 0;  // the first shot after the action showing the blink's shut eyes; 0: none
};

// How an action's frames showed in a series of screenshots.
struct FrameOrder {
  static constexpr int kBackground = -1;  // the box's own picture showed
  static constexpr int kOther = -2;       // something else, or nothing known
  struct Seen {
    std::size_t shot;  // in Played::shots
    int index;         // frame number in display order, or one of the above
  };
  std::vector<Seen> seen;  // from the first frame of the action that is not the background to the last
  int covered = 0;         // frames seen, counting identical frames together
  int coverable = 0;       // frames that differ from the background
  bool backwards = false;  // a shot showed an earlier frame than one before it
  std::string trace;       // the frame numbers seen, for messages
};

// A program instance under test: its run directory (a temporary folder with a
// copy of the program; asset folders only as the test adds them), the X server
// it shows on, and its window once started.
class RealProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;

  std::string RunPath(const std::string& relative) const { return run_.Path(relative); }
  // The built asset folders, linked into the run directory.
  void LinkAssets();
  // Real copies of them, for tests that change files.
  void CopyAssets();

  // Starts the program and waits for its window. `prefix` goes before the
  // program's path on the command line (a wrapper such as setpriv).
  ChildProcess& Start(std::vector<std::string> prefix = {},
                      std::vector<std::pair<std::string, std::string>> env = {});
  // Clicks a picture point `clicks` times in a row and returns when the first
  // press went down; the pointer then leaves the window, so that its picture
  // stays out of the screenshots.
  double ClickPicture(int x, int y, int clicks = 1);

  // The frames of an action in display order (the blink's for the idle
  // action), decoded from the built folder once.
  const std::vector<PictureSet::Id>& Frames(ActionId action);
  // The animation box's own picture, shown where a frame is missing.
  PictureSet::Id Background();

  struct Watching {
    int clicks = 1;
    std::vector<ActionId> also_look_for;             // frames told apart though not expected
    std::function<void(double since_press)> meanwhile = {};  // runs after every screenshot
    double period = 0.020;
  };
  // Clicks a picture point and watches until the cat blinks again after the
  // frames of one of `possible` showed, or until the time for the longest of
  // them has run out.
  Played ClickAndWatch(std::pair<int, int> point, std::vector<ActionId> possible, const Watching& how);
  Played ClickAndWatch(std::pair<int, int> point, std::vector<ActionId> possible) {
    return ClickAndWatch(point, std::move(possible), Watching{});
  }
  // Waits until the cat rests between blinks (its eyes shut and open again).
  ::testing::AssertionResult WaitForIdleBlink();

  // The order of the played action's frames. `damaged`: frames that cannot
  // show, left out of the coverage.
  FrameOrder OrderOf(const Played& played, std::span<const int> damaged = {});
  // The played action's frames showed in display order, most of them.
  void ExpectFramesInOrder(const Played& played, std::span<const int> damaged = {});
  // From the press to the blink it took what N frames 50 ms apart take, and
  // the blink's first 500 ms, and not much more.
  void ExpectUsualPace(const Played& played);

  std::unique_ptr<X11Fixture> x_;
  test::TempFolder run_;
  XWindow window_ = 0;
  PictureSet pictures_;

 private:
  std::map<ActionId, std::vector<PictureSet::Id>> frames_;
  std::optional<PictureSet::Id> background_;
};

// The played action's cue sounds started at its cue delay after the press
// (all of action 4's, one of action 6's), or nothing sounded at all during
// it when it has none. Returns when the sound will have ended. Given
// `on_time`, a sound that is only late is no failure: *on_time turns false,
// for the caller to measure once more (see RetryIfLate).
double ExpectCueSound(const Played& played, const AudioCapture& audio, const SoundSet& sounds,
                      bool* on_time = nullptr);

// Runs `attempt` (clicks and their checks) and, if it found a cue late, once
// more with lateness a failure: a machine busy with other work can hold up
// one click's sound, seldom two in a row, while a cue that is wrong is late
// every time.
void RetryIfLate(const std::function<void(bool* on_time)>& attempt);

}  // namespace mewlo::e2e
