// The real program on a desktop as users meet it: a display server that goes
// away, closing with Esc under a window manager, small screens and work areas,
// and a window that somebody else moved.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "assets/pointers/pointer_assets.h"
#include "e2e/real_program_test.h"

namespace mewlo::e2e {
namespace {

constexpr std::pair<int, int> kMouth = {160, 220};  // eat or drink: the longest actions
constexpr std::pair<int, int> kNose = {160, 190};
// A lost display ends the program at once; this is only where waiting for a
// hung one stops.
constexpr Millis kExitWait = 5'000;

class DesktopE2E : public RealProgramTest {
 protected:
  // A fresh X server of the given size, in place of the fixture's.
  void UseScreen(int width, int height) {
    x_.reset();
    x_ = std::make_unique<X11Fixture>(width, height);
  }
};

// The display server dies (a session ends, a remote display drops), with the
// cat at rest or in the middle of an action: the program ends at once, with
// a non-zero status and one line that says why.
class DisplayLoss : public DesktopE2E, public ::testing::WithParamInterface<bool> {};

TEST_P(DisplayLoss, EndsTheProgramAtOnceWithOneLineAndAFailureStatus) {
  const bool mid_action = GetParam();
  constexpr int kRounds = 3;
  LinkAssets();
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    if (round > 0) UseScreen(kScreenWidth, kScreenHeight);
    ChildProcess& program = Start();
    ASSERT_NE(window_, 0u);
    if (mid_action) {
      ClickPicture(kMouth.first, kMouth.second);
      std::this_thread::sleep_for(std::chrono::milliseconds(150 + 100 * round));
    }
    x_->KillServer();
    const auto status = program.WaitForExit(kExitWait);
    ASSERT_TRUE(status) << "still running " << kExitWait << " ms after the display went away";
    EXPECT_NE(*status, 0);
    EXPECT_LT(*status, 128) << "ended by signal " << *status - 128;
    EXPECT_EQ(ProgramErrors(program), "mewlo: lost the connection to the display\n");
  }
}

INSTANTIATE_TEST_SUITE_P(IdleOrMidAction, DisplayLoss, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "MidAction" : "Idle"; });

// Closing right after a click, under a window manager: status 0 every time.
TEST_F(DesktopE2E, EscRightAfterAClickUnderAWindowManagerEndsWithStatusZero) {
  x_->StartWindowManager();
  LinkAssets();
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ChildProcess& program = Start();
    ASSERT_NE(window_, 0u);
    ClickPicture(kMouth.first, kMouth.second);  // the click gives the window the focus
    ASSERT_TRUE(x_->WaitForFocus(window_, kWait)) << "the window manager never gave the window the focus";
    x_->PressKey("Escape");
    const auto status = program.WaitForExit(kWait);
    ASSERT_TRUE(status) << "Esc did not end it";
    EXPECT_EQ(*status, 0) << ProgramErrors(program);
  }
}

// Centred in the work area, then moved into it with its top-left corner on screen.
TEST_F(DesktopE2E, OpensInsideSmallScreensAndTheWorkArea) {
  struct Case {
    const char* name;
    int screen_w, screen_h;
    host::PixelRect work_area;  // empty: none announced
    int x, y;             // where the window opens
  };
  const Case cases[] = {
      {"640 x 480", 640, 480, {}, 160, 0},
      {"320 x 240", 320, 240, {}, 0, 0},
      {"panels at the left and the top", 1024, 768, {100, 50, 800, 600}, 100 + 240, 50 + 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseScreen(c.screen_w, c.screen_h);
    if (!c.work_area.empty()) x_->SetWorkArea(c.work_area.x, c.work_area.y, c.work_area.w, c.work_area.h);
    ChildProcess& program = Start();
    ASSERT_NE(window_, 0u);
    const auto info = x_->Info(window_);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->x, c.x);
    EXPECT_EQ(info->y, c.y);
    EXPECT_EQ(x_->EndWithEsc(program, window_, kWait), 0);
  }
}

// The user (here: a client asking the window manager) moves the window; the
// pointer over the nose is the nose's, where the window is now.
TEST_F(DesktopE2E, HoverFollowsAWindowMovedUnderAWindowManager) {
  x_->StartWindowManager();
  Start();
  ASSERT_NE(window_, 0u);
  constexpr int kLeft = 60, kTop = 40;
  x_->MoveWindow(window_, kLeft, kTop);
  ASSERT_TRUE(X11Fixture::WaitUntil(
      [&] {
        const auto info = x_->Info(window_);
        return info && info->x == kLeft && info->y == kTop;
      },
      kWait));
  x_->MoveMouse(kLeft + 1 + kNose.first, kTop + 1 + kNose.second);
  CursorImage seen;
  const auto hot = kPointerHotspots[PokingFingerPointer];
  const bool shown = x_->WaitForCursor(128, hot.x, hot.y, kWait, seen);
  EXPECT_TRUE(shown) << seen.picture.width << "x" << seen.picture.height << " hot " << seen.hot_x << ","
                     << seen.hot_y;
}

}  // namespace
}  // namespace mewlo::e2e
