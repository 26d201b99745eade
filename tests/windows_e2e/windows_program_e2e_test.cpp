// The Windows program under Wine on a private Xvfb: its window, a click and the
// cat's return, the hover pointer, the ways it ends, a damaged frame. Wine's
// JPEG decoder is not ours, so pictures are compared with a few levels of room.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/art/art_assets.h"
#include "assets/pointers/pointer_assets.h"
#include "e2e/support/stand_in_opener.h"
#include "e2e/support/x11_fixture.h"
#include "host/jpeg_decoder.h"
#include "support/test_files.h"

namespace mewlo::test {
namespace {

namespace fs = std::filesystem;
constexpr host::Millis kWait = 30'000;  // Wine takes seconds to start
constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kLeft = (kScreenW - 320) / 2, kTop = (kScreenH - 547) / 2;
constexpr char kClass[] = "mewlo.exe";

// Levels of room per channel, and how many pixels (of 150000) may still
// differ: Wine's JPEG decoder rounds and upsamples differently from ours.
constexpr int kRoom = 24;
constexpr int kFew = 1500;

const char* Program() { return std::getenv("MEWLO_WINDOWS_PROGRAM"); }

// The box's picture area (inside its one-pixel edge) against a 320 x 480 picture.
int Differences(const host::Image& shot, const host::Image& picture, int room) {
  if (shot.width != 317 || shot.height < 480 || picture.width != 320) return -1;
  int differences = 0;
  for (int y = 0; y < 478; ++y)
    for (int x = 0; x < 316; ++x) {
      const std::uint32_t a = shot.pixels[static_cast<std::size_t>((y + 1) * 317 + x + 1)];
      const std::uint32_t b = picture.pixels[static_cast<std::size_t>(y * 320 + x)];
      for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > room) {
          ++differences;
          break;
        }
    }
  return differences;
}

class WindowsProgramE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Program()) GTEST_SKIP() << "MEWLO_WINDOWS_PROGRAM names no Windows program";
    x_ = std::make_unique<e2e::X11Fixture>(kScreenW, kScreenH);
    fs::copy_file(Program(), run_.Path("mewlo.exe"));
    background_ = host::DecodeJpeg(embedded::kBackgroundPicture[0]);
  }

  void AddAssets() {
    for (const char* folder : {"animations", "sounds"})
      fs::copy(fs::path(MEWLO_RUN_DIR) / folder, run_.Path(folder), fs::copy_options::recursive);
  }

  e2e::ChildProcess& Start(std::vector<std::pair<std::string, std::string>> env = {}) {
    e2e::ChildProcess& child = x_->Start({.argv = {MEWLO_WINE, run_.Path("mewlo.exe")}, .env = std::move(env)});
    const auto window = x_->FindWindowByClass(kClass, kWait);
    EXPECT_TRUE(window) << child.ErrorText();
    window_ = window.value_or(0);
    return child;
  }

  void ClickPicture(int x, int y) { x_->Click(kLeft + 1 + x, kTop + 1 + y); }

  // Waits until the box shows (or stops showing) the standing cat.
  bool ShowsStandingCat(bool wanted) {
    const bool seen = e2e::X11Fixture::WaitUntil(
        [&] {
          last_differences_ = Differences(x_->Screenshot(window_), background_, kRoom);
          return last_differences_ >= 0 && (last_differences_ < kFew) == wanted;
        },
        kWait);
    if (!seen) ADD_FAILURE() << last_differences_ << " pixels differ from the standing cat";
    return seen;
  }

  std::unique_ptr<e2e::X11Fixture> x_;
  TempFolder run_;
  e2e::XWindow window_ = 0;
  host::Image background_;
  int last_differences_ = -1;
};

TEST_F(WindowsProgramE2E, TheWindowIsCentredShowsTheCatAndEscEndsIt) {
  e2e::ChildProcess& program = Start();
  const auto info = x_->Info(window_);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->x, kLeft);
  EXPECT_EQ(info->y, kTop);
  EXPECT_EQ(info->width, 317);
  EXPECT_EQ(info->height, 547);
  EXPECT_TRUE(ShowsStandingCat(true));
  x_->Focus(window_);
  x_->PressKey("Escape");
  EXPECT_EQ(program.WaitForExit(kWait), 0) << program.ErrorText();
  EXPECT_TRUE(fs::exists(run_.Path("SkinH_EL.dll")));
}

TEST_F(WindowsProgramE2E, AClickOnTheNoseChangesTheCatAndItReturnsToStanding) {
  AddAssets();
  e2e::ChildProcess& program = Start();
  ASSERT_TRUE(ShowsStandingCat(true));
  ClickPicture(160, 190);  // nose: the sneeze
  EXPECT_TRUE(ShowsStandingCat(false)) << "the click changed nothing";
  EXPECT_TRUE(ShowsStandingCat(true)) << "the cat did not come back";
  x_->Focus(window_);
  x_->PressKey("Escape");
  EXPECT_EQ(program.WaitForExit(kWait), 0) << program.ErrorText();
}

TEST_F(WindowsProgramE2E, OverTheNoseThePointerIsTheNosePointer) {
  e2e::ChildProcess& program = Start();
  x_->MoveMouse(kLeft + 1 + 160, kTop + 1 + 190);
  e2e::CursorImage seen;
  const auto hot = kPointerHotspots[PokingFingerPointer];
  const bool shown = x_->WaitForCursor(128, hot.x, hot.y, kWait, seen);
  EXPECT_TRUE(shown) << seen.picture.width << "x" << seen.picture.height << " hot " << seen.hot_x << ","
                     << seen.hot_y;
  x_->Focus(window_);
  x_->PressKey("Escape");
  EXPECT_EQ(program.WaitForExit(kWait), 0) << program.ErrorText();
}

// The page is the program's own file: the shell hands it to the desktop's
// browser through Wine's (winebrowser), which calls xdg-open with the Unix path.
TEST_F(WindowsProgramE2E, TheCloseButtonEndsWithStatusZeroAndOpensItsOwnPageOnce) {
  fs::copy(fs::path(MEWLO_RUN_DIR) / "about", run_.Path("about"), fs::copy_options::recursive);
  const e2e::StandInOpener opener(run_.Path("opener"));
  e2e::ChildProcess& program = Start({opener.PathVariable()});
  x_->Click(kLeft + 169 + 72, kTop + 488 + 27);
  EXPECT_EQ(program.WaitForExit(kWait), 0) << program.ErrorText();
  EXPECT_EQ(opener.Calls(kWait), std::vector<std::string>{"file://" + run_.path().string() + "/about/index.html"});
}

TEST_F(WindowsProgramE2E, ADamagedFrameShowsTheBackgroundAndTheProgramRunsOn) {
  AddAssets();
  // Every frame of the sneeze cut to its first half.
  for (const fs::directory_entry& frame : fs::directory_iterator(run_.Path("animations/sneeze")))
    fs::resize_file(frame.path(), fs::file_size(frame.path()) / 2);
  e2e::ChildProcess& program = Start();
  ASSERT_TRUE(ShowsStandingCat(true));
  ClickPicture(160, 190);  // nose: the damaged sneeze
  // Its frames show nothing, so the background (the standing cat) stays.
  bool changed = false;
  const host::Millis until = e2e::NowMs() + 2000;
  while (e2e::NowMs() < until && !changed) changed = Differences(x_->Screenshot(window_), background_, kRoom) >= kFew;
  EXPECT_FALSE(changed) << "a damaged frame showed something";
  ClickPicture(160, 120);  // forehead: a whole action still plays afterwards
  EXPECT_TRUE(ShowsStandingCat(false)) << "the program stopped answering";
  x_->Focus(window_);
  x_->PressKey("Escape");
  EXPECT_EQ(program.WaitForExit(kWait), 0) << program.ErrorText();
}

}  // namespace
}  // namespace mewlo::test
