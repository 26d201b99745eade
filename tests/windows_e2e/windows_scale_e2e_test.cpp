// The Windows program at scale 2 under Wine on a private Xvfb: the requests
// that give it, the window doubled and centred, the cat doubled without blur,
// the hover pointer and a click at the doubled places. Wine's JPEG decoder is
// not ours, so the picture is compared with a few levels of room.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/art/art_assets.h"
#include "assets/pointers/pointer_assets.h"
#include "e2e/support/x11_fixture.h"
#include "host/jpeg_decoder.h"
#include "support/test_files.h"

namespace mewlo::test {
namespace {

namespace fs = std::filesystem;
constexpr host::Millis kWait = 30'000;  // Wine takes seconds to start
constexpr int kScreenW = 1400, kScreenH = 1200;
constexpr char kClass[] = "mewlo.exe";
constexpr int kRoom = 24;  // levels per channel: Wine's decoder rounds differently

const char* Program() { return std::getenv("MEWLO_WINDOWS_PROGRAM"); }

std::uint32_t At(const host::Image& i, int x, int y) {
  return i.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(i.width) + static_cast<std::size_t>(x)] &
         0xFFFFFF;
}

bool Close(std::uint32_t a, std::uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > kRoom) return false;
  return true;
}

class WindowsScaleE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Program()) GTEST_SKIP() << "MEWLO_WINDOWS_PROGRAM names no Windows program";
    x_ = std::make_unique<e2e::X11Fixture>(kScreenW, kScreenH);
    fs::copy_file(Program(), run_.Path("mewlo.exe"));
    background_ = host::DecodeJpeg(embedded::kBackgroundPicture[0]);
  }

  // Starts the program and waits for its window at 317 x `scale` wide.
  e2e::ChildProcess& Start(std::vector<std::string> args, std::vector<std::pair<std::string, std::string>> env,
                           int scale) {
    std::vector<std::string> argv = {MEWLO_WINE, run_.Path("mewlo.exe")};
    argv.insert(argv.end(), args.begin(), args.end());
    e2e::ChildProcess& child = x_->Start({.argv = argv, .env = std::move(env), .unset = {"MEWLO_SCALE"}});
    const auto window = x_->FindWindowByClass(kClass, kWait);
    EXPECT_TRUE(window) << child.ErrorText();
    window_ = window.value_or(0);
    e2e::X11Fixture::WaitUntil([&] {
      info_ = x_->Info(window_).value_or(e2e::WindowInfo{});
      return info_.width == 317 * scale;
    }, kWait);
    return child;
  }

  // How many of the box's window pixels differ from the standing cat, each
  // read at the top-left device pixel of its `scale` x `scale` square.
  int Differences(const host::Image& shot, int scale) {
    if (shot.width != 317 * scale || shot.height != 547 * scale) return -1;
    int differences = 0;
    for (int y = 0; y < 478; ++y)
      for (int x = 0; x < 316; ++x)
        differences += !Close(At(shot, (x + 1) * scale, (y + 1) * scale), At(background_, x, y));
    return differences;
  }

  bool ShowsStandingCat(bool wanted, int scale) {
    int differences = -1;
    const bool seen = e2e::X11Fixture::WaitUntil([&] {
      differences = Differences(x_->Screenshot(window_), scale);
      return differences >= 0 && (differences < 1500) == wanted;
    }, kWait);
    if (!seen) ADD_FAILURE() << differences << " pixels differ from the standing cat";
    return seen;
  }

  void End(e2e::ChildProcess& program) {
    EXPECT_EQ(x_->EndWithEsc(program, window_, kWait), 0) << program.ErrorText();
  }

  std::unique_ptr<e2e::X11Fixture> x_;
  TempFolder run_;
  e2e::XWindow window_ = 0;
  e2e::WindowInfo info_;
  host::Image background_;
};

TEST_F(WindowsScaleE2E, EachRequestForScaleTwoDoublesTheCentredWindowWithoutBlur) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> env;
    int scale;
  };
  const std::vector<Case> cases = {
      {"--scale 2", {"--scale", "2"}, {}, 2},
      {"MEWLO_SCALE=2", {}, {{"MEWLO_SCALE", "2"}}, 2},
      {"--scale 1 over MEWLO_SCALE=2", {"--scale", "1"}, {{"MEWLO_SCALE", "2"}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    e2e::ChildProcess& program = Start(c.args, c.env, c.scale);
    EXPECT_EQ(info_.width, 317 * c.scale);
    EXPECT_EQ(info_.height, 547 * c.scale);
    // Centred from the design width, in the scaled screen's pixels.
    EXPECT_EQ(info_.x, (kScreenW / c.scale - 320) / 2 * c.scale);
    ASSERT_TRUE(ShowsStandingCat(true, c.scale));
    // Nearest neighbour: every window pixel of the box a square of one colour
    // (looked at again while a blink may be half on screen).
    int blurred = -1;
    e2e::X11Fixture::WaitUntil([&] {
      const host::Image shot = x_->Screenshot(window_);
      if (shot.width != 317 * c.scale || shot.height != 547 * c.scale) return false;
      blurred = 0;
      for (int y = 1; y < 479; ++y)
        for (int x = 1; x < 317; ++x)
          for (int d = 1; d < c.scale * c.scale; ++d)
            blurred += At(shot, x * c.scale + d % c.scale, y * c.scale + d / c.scale) !=
                       At(shot, x * c.scale, y * c.scale);
      return blurred == 0;
    }, 5'000);
    EXPECT_EQ(blurred, 0);
    End(program);
  }
}

TEST_F(WindowsScaleE2E, AtScaleTwoThePointerAndAClickOnTheNoseAreAtTheDoubledPlaces) {
  for (const char* folder : {"animations", "sounds"})
    fs::copy(fs::path(MEWLO_RUN_DIR) / folder, run_.Path(folder), fs::copy_options::recursive);
  e2e::ChildProcess& program = Start({"--scale", "2"}, {}, 2);
  ASSERT_TRUE(ShowsStandingCat(true, 2));
  const int nose_x = info_.x + 2 * (1 + 160), nose_y = info_.y + 2 * (1 + 190);
  x_->MoveMouse(nose_x, nose_y);
  e2e::CursorImage seen;
  const auto hot = kPointerHotspots[PokingFingerPointer];
  EXPECT_TRUE(x_->WaitForCursor(256, 2 * hot.x, 2 * hot.y, kWait, seen))
      << seen.picture.width << " hot " << seen.hot_x << "," << seen.hot_y;
  x_->Click(nose_x, nose_y);  // the sneeze
  EXPECT_TRUE(ShowsStandingCat(false, 2)) << "the click changed nothing";
  EXPECT_TRUE(ShowsStandingCat(true, 2)) << "the cat did not come back";
  End(program);
}

}  // namespace
}  // namespace mewlo::test
