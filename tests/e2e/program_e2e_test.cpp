// The real program under a private Xvfb: its window on screen, a click's sound
// on time in the captured audio, and the ways it ends.
#include <gtest/gtest.h>  // before X11's headers, whose macros clash with its names
#include <X11/cursorfont.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "assets/art/art_assets.h"
#include "assets/pointers/pointer_assets.h"
#include "e2e/real_program_test.h"
#include "e2e/support/stand_in_opener.h"
#include "host/jpeg_decoder.h"

namespace mewlo::e2e {
namespace {

namespace fs = std::filesystem;

using ProgramE2E = RealProgramTest;

TEST_F(ProgramE2E, ShowsTheBorderlessWindowWithTheCatAndEscEndsIt) {
  ChildProcess& program = Start();  // no asset folders: the static cat shows
  const auto info = x_->Info(window_);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->x, kWindowLeft);
  EXPECT_EQ(info->y, kWindowTop);
  EXPECT_EQ(info->width, 317);
  EXPECT_EQ(info->height, 547);
  EXPECT_EQ(x_->MotifDecorations(window_), 0);

  // The picture sits inside the box's one-pixel edge, pixel for pixel.
  const host::Image picture = host::DecodeJpeg(embedded::kBackgroundPicture[0]);
  ASSERT_EQ(picture.width, 320);
  int differences = 0;
  host::Image shot;
  X11Fixture::WaitUntil(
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

  EXPECT_EQ(x_->EndWithEsc(program, window_, kWait), 0) << program.ErrorText();
  EXPECT_TRUE(fs::exists(run_.Path("SkinH_EL.dll")));
}

TEST_F(ProgramE2E, EachSoundStartsAtItsCueDelay) {
  LinkAssets();
  const AudioCapture audio(x_->audio_file());
  ChildProcess& program = Start();
  // The output opens with the first sound; from then on the stream is one timeline.
  const double sneeze = ClickPicture(160, 190);  // nose: sneeze, 10 ms after the click
  // The sneeze's 30 frames take 1.5 s and longer on a busy machine; a click
  // before they end is passed over, so the cymbal waits well past them (but
  // less than the 3 s of silence that close the output).
  SleepUntil(sneeze + 2.5);
  const double cymbal = ClickPicture(160, 300);  // chest: cymbal, 300 ms after the click
  SleepUntil(cymbal + 1.0);
  const double ended = Now();  // the output closes at once
  ASSERT_EQ(x_->EndWithEsc(program, window_, kWait), 0) << program.ErrorText();

  const AudioCapture::Stream stream = audio.Read();
  const double rate = AudioCapture::kRate;
  const auto first = stream.Onset(0);
  ASSERT_TRUE(first) << "no sound captured";
  // The sneeze (1.42 s) has ended well before the cymbal: the next onset after
  // 1.6 s is the cymbal.
  const auto second = stream.Onset(*first + static_cast<std::size_t>(1.6 * rate));
  ASSERT_TRUE(second);
  // The disk driver is no clock: it sleeps a whole number of ms per buffer and
  // drifts by a few per cent. Its pace is the stream from the sneeze on against
  // the wall time from the sneeze's cue to the end.
  const double stream_seconds = static_cast<double>(stream.frames() - *first) / rate;
  const double pace = (ended - sneeze - 0.010) / stream_seconds;
  const double expected = cymbal - sneeze + 0.300 - 0.010;
  const double tolerance = kSanitizedProgram ? 0.150 : 0.030;  // a sanitized program is slow and uneven
  EXPECT_NEAR(static_cast<double>(*second - *first) / rate * pace, expected, tolerance) << "pace " << pace;
}

TEST_F(ProgramE2E, TheCloseButtonEndsWithStatusZeroAndOpensItsOwnPageOnce) {
  const StandInOpener opener(run_.Path("opener"));
  ChildProcess& program = Start({}, {opener.PathVariable()});
  x_->Click(kWindowLeft + 169 + 72, kWindowTop + 488 + 27);
  EXPECT_EQ(program.WaitForExit(kWait), 0) << program.ErrorText();
  EXPECT_EQ(opener.Calls(kWait), std::vector<std::string>{"file://" + run_.path().string() + "/about/index.html"});
}

TEST_F(ProgramE2E, ThePointerHintsWhatAClickDoes) {
  Start();
  const CursorImage hand = x_->FontCursor(XC_hand2);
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
    x_->MoveMouse(kWindowLeft + 1 + c.x, kWindowTop + 1 + c.y);
    CursorImage seen;
    const bool shown =
        c.picture ? x_->WaitForCursor(128, kPointerHotspots[*c.picture].x, kPointerHotspots[*c.picture].y, kWait, seen)
                  : X11Fixture::WaitUntil(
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
}  // namespace mewlo::e2e
