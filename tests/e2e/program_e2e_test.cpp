// The real program under a private Xvfb: its window on screen, a click's sound
// on time in the captured audio, and the ways it ends.
#include <X11/cursorfont.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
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
constexpr host::Millis kWait = 15'000;
constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kLeft = (kScreenW - 320) / 2, kTop = (kScreenH - 547) / 2;

class ProgramE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    x_ = std::make_unique<e2e::X11Fixture>(kScreenW, kScreenH);
    fs::copy_file(MEWLO_PROGRAM, run_.Path("mewlo"));
    fs::permissions(run_.Path("mewlo"), fs::perms::owner_all);
  }

  void AddAssets() {
    for (const char* folder : {"animations", "sounds"})
      fs::create_directory_symlink(fs::path(MEWLO_RUN_DIR) / folder, run_.Path(folder));
  }

  e2e::ChildProcess& Start(std::vector<std::pair<std::string, std::string>> env = {}) {
    e2e::ChildProcess& child = x_->Start({.argv = {run_.Path("mewlo")}, .env = std::move(env)});
    const auto window = x_->FindWindow(child.pid(), kWait);
    EXPECT_TRUE(window) << child.ErrorText();
    window_ = window.value_or(0);
    return child;
  }

  // Clicks a point of the cat picture; the window's outer corner is (kLeft, kTop).
  void ClickPicture(int x, int y) { x_->Click(kLeft + 1 + x, kTop + 1 + y); }

  std::unique_ptr<e2e::X11Fixture> x_;
  TempFolder run_;
  e2e::XWindow window_ = 0;
};

TEST_F(ProgramE2E, ShowsTheBorderlessWindowWithTheCatAndEscEndsIt) {
  e2e::ChildProcess& program = Start();  // no asset folders: the static cat shows
  const auto info = x_->Info(window_);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->x, kLeft);
  EXPECT_EQ(info->y, kTop);
  EXPECT_EQ(info->width, 317);
  EXPECT_EQ(info->height, 547);
  EXPECT_EQ(x_->MotifDecorations(window_), 0);

  // The picture sits inside the box's one-pixel edge, pixel for pixel.
  const host::Image picture = host::DecodeJpeg(embedded::kBackgroundPicture[0]);
  ASSERT_EQ(picture.width, 320);
  int differences = 0;
  host::Image shot;
  e2e::X11Fixture::WaitUntil(
      [&] {
        shot = x_->Screenshot(window_);
        if (shot.width != 317) return false;
        differences = 0;
        for (int y = 0; y < 478; ++y)
          for (int x = 0; x < 316; ++x)
            differences += (shot.pixels[static_cast<std::size_t>((y + 1) * 317 + x + 1)] & 0xFFFFFF) !=
                           (picture.pixels[static_cast<std::size_t>(y * 320 + x)] & 0xFFFFFF);
        return differences == 0;
      },
      kWait);
  EXPECT_EQ(differences, 0);

  x_->PressKey("Escape");
  EXPECT_EQ(program.WaitForExit(kWait), 0) << program.ErrorText();
  EXPECT_TRUE(fs::exists(run_.Path("SkinH_EL.dll")));
}

// Where the first sound after `from` starts, in seconds of the captured stream:
// the mixer renders exact zeros while nothing plays, so the first sample that
// is not zero (a sound may start with a quiet fade-in).
std::optional<double> Onset(const std::vector<float>& samples, int rate, int channels, double from) {
  const auto first = static_cast<std::size_t>(from * rate) * static_cast<std::size_t>(channels);
  for (std::size_t i = first; i < samples.size(); ++i)
    if (std::fabs(samples[i]) > 1e-6f) return static_cast<double>(i / static_cast<std::size_t>(channels)) / rate;
  return std::nullopt;
}

TEST_F(ProgramE2E, EachSoundStartsAtItsCueDelay) {
  AddAssets();
  e2e::ChildProcess& program = Start();
  using Clock = std::chrono::steady_clock;
  const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  // The output opens with the first sound; from then on the stream is one timeline.
  ClickPicture(160, 190);  // nose: sneeze, 10 ms after the click
  const Clock::time_point sneeze = Clock::now();
  // The sneeze's 30 frames take 1.5 s and longer on a busy machine; a click
  // before they end is passed over, so the cymbal waits well past them (but
  // less than the 3 s of silence that close the output).
  ::usleep(2'500'000);
  ClickPicture(160, 300);  // chest: cymbal, 300 ms after the click
  const Clock::time_point cymbal = Clock::now();
  ::usleep(1'000'000);
  const Clock::time_point ended = Clock::now();  // the output closes at once
  x_->PressKey("Escape");
  ASSERT_EQ(program.WaitForExit(kWait), 0) << program.ErrorText();

  std::ifstream in(x_->audio_file(), std::ios::binary);
  std::vector<float> samples((fs::file_size(x_->audio_file())) / sizeof(float));
  in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
  const int rate = 48000, channels = 2;
  const auto first = Onset(samples, rate, channels, 0.0);
  ASSERT_TRUE(first) << "no sound captured";
  // The sneeze (1.42 s) has ended well before the cymbal: the next onset after
  // 1.6 s is the cymbal.
  const auto second = Onset(samples, rate, channels, *first + 1.6);
  ASSERT_TRUE(second);
  // The disk driver is no clock: it sleeps a whole number of ms per buffer and
  // drifts by a few per cent. Its pace is the stream from the sneeze on against
  // the wall time from the sneeze's cue to the end.
  const double stream_seconds = static_cast<double>(samples.size() / channels) / rate - *first;
  const double pace = seconds(ended - sneeze - std::chrono::milliseconds(10)) / stream_seconds;
  const double expected = seconds(cymbal - sneeze) + 0.300 - 0.010;
#ifdef MEWLO_SANITIZED
  const double tolerance = 0.150;  // a sanitized program is slow and uneven
#else
  const double tolerance = 0.030;
#endif
  EXPECT_NEAR((*second - *first) * pace, expected, tolerance) << "pace " << pace;
}

TEST_F(ProgramE2E, TheCloseButtonEndsWithStatusZeroAndOpensItsOwnPageOnce) {
  const e2e::StandInOpener opener(run_.Path("opener"));
  e2e::ChildProcess& program = Start({opener.PathVariable()});
  x_->Click(kLeft + 169 + 72, kTop + 488 + 27);
  EXPECT_EQ(program.WaitForExit(kWait), 0) << program.ErrorText();
  EXPECT_EQ(opener.Calls(kWait), std::vector<std::string>{"file://" + run_.path().string() + "/about/index.html"});
}

TEST_F(ProgramE2E, ThePointerHintsWhatAClickDoes) {
  Start();
  const e2e::CursorImage hand = x_->FontCursor(XC_hand2);
  struct Case {
    const char* where;
    int x, y;  // picture point
    std::optional<PointerAsset> picture;  // none: the hand
  };
  const Case cases[] = {{"nose", 160, 190, PokingFingerPointer},
                        {"forehead", 160, 120, BombPointer},
                        {"beside the cat", 20, 60, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    x_->MoveMouse(kLeft + 1 + c.x, kTop + 1 + c.y);
    e2e::CursorImage seen;
    const bool shown =
        c.picture ? x_->WaitForCursor(128, kPointerHotspots[*c.picture].x, kPointerHotspots[*c.picture].y, kWait, seen)
                  : e2e::X11Fixture::WaitUntil(
                        [&] {
                          seen = x_->Cursor();
                          return seen.picture.pixels == hand.picture.pixels;
                        },
                        kWait);
    EXPECT_TRUE(shown) << seen.picture.width << "x" << seen.picture.height << " hot " << seen.hot_x << ","
                       << seen.hot_y;
  }
}

}  // namespace
}  // namespace mewlo::test
