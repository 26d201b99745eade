// The whole program on the fake platform: the idle cycle, clicks, frames at
// their exact moments, sound cues, closing, and missing assets.
#include <algorithm>
#include <set>

#include "behaviour/main_window_ids.h"
#include "behaviour/action_catalogue.h"
#include "behaviour/behaviour_state.h"
#include "behaviour/program_fixture.h"
#include "host/host.h"
#include "host/sound/sound_player.h"

namespace mewlo::test {
namespace {

using Shown = FakeProgramTest::Shown;
using Program = FakeProgramTest;

const std::string kBlink0 = "blink/cat_blink0000.jpg";
const std::string kBlink1 = "blink/cat_blink0001.jpg";
const std::string kBlink2 = "blink/cat_blink0002.jpg";

// Picture points in the middle of some regions.
struct Spot {
  int x, y;
};
// Picture coordinates; ClickPicture adds 1 to each to reach the window point.
constexpr Spot kNose{160, 190};
constexpr Spot kChest{160, 300};
constexpr Spot kArmRight{210, 290};   // listen: 11 frames, no sound
constexpr Spot kCheekRight{210, 190}; // smiles shyly: the cue fires silently
constexpr Spot kLowerBelly{150, 420};
constexpr Spot kMouth{160, 220};

// One idle cycle is blink0, blink1 at +500, blink2 at +600, then a 2000 ms rest, so it repeats
// every 2600 ms. Running to +5300 catches the third blink0 at +5200.
TEST_F(Program, IdleBlinksThenRestsTwoSeconds) {
  RunUntil(Start() + 5300);
  const host::Millis t = Start();
  // The window's own paint shows the background picture, then the first blink frame.
  EXPECT_EQ(Timeline(), (std::vector<Shown>{{t, "background"},
                                            {t, kBlink0},
                                            {t + 500, kBlink1},
                                            {t + 600, kBlink2},
                                            {t + 2600, kBlink0},
                                            {t + 3100, kBlink1},
                                            {t + 3200, kBlink2},
                                            {t + 5200, kBlink0}}));
  // Client size of the window and its exact title, trailing spaces included.
  EXPECT_EQ(fake_.window_geometry().w, 317);
  EXPECT_EQ(fake_.window_geometry().h, 547);
  EXPECT_EQ(fake_.window_title(), "MewloPC版  ");
}

// Frames 50 ms apart from the click, in catalogue order; the last one is set
// together with the first blink frame, which is what the next paint shows.
std::vector<Shown> ActionThenBlink(ActionId action, host::Millis click) {
  // With n frames, frame i appears at click + 50 * (i + 1), and the last frame's slot shows blink0
  // instead. For example, 13 frames give twelve frames from +50 to +600 and blink0 at +650.
  std::vector<Shown> expected;
  const std::vector<std::string> names = FrameNames(action);
  for (std::size_t i = 0; i + 1 < names.size(); ++i)
    expected.push_back({click + 50 * static_cast<host::Millis>(i + 1), names[i]});
  expected.push_back({click + 50 * static_cast<host::Millis>(names.size()), kBlink0});
  return expected;
}

TEST_F(Program, AClickWhileRestingStartsTheActionAtOnce) {
  const host::Millis click = Start() + 1000;  // in the rest after the first blink
  ClickPicture(click, kNose.x, kNose.y);
  // Leaves room for up to 30 frames plus a 10 ms margin.
  RunUntil(click + 30 * 50 + 10);
  EXPECT_EQ(TimelineFrom(click), ActionThenBlink(13, click));
}

TEST_F(Program, AClickDuringTheBlinkAbandonsIt) {
  const host::Millis click = Start() + 200;  // between blink frames 0000 and 0001
  ClickPicture(click, kChest.x, kChest.y);
  RunUntil(click + 13 * 50 + 700);
  std::vector<Shown> expected = {{Start(), "background"}, {Start(), kBlink0}};
  for (const Shown& s : ActionThenBlink(3, click)) expected.push_back(s);
  // After the action the blink starts over from the beginning: blink1 500 ms after the blink0 at
  // +650, then blink2 100 ms later.
  expected.push_back({click + 13 * 50 + 500, kBlink1});
  expected.push_back({click + 13 * 50 + 600, kBlink2});
  EXPECT_EQ(Timeline(), expected);
}

TEST_F(Program, ClicksDuringAnActionAreIgnoredAndForgotten) {
  const host::Millis click = Start() + 1000;
  ClickPicture(click, kChest.x, kChest.y);
  ClickPicture(click + 100, kNose.x, kNose.y);      // during the action
  ClickPicture(click + 640, kNose.x, kNose.y);      // just before its end
  RunUntil(click + 13 * 50 + 2700);
  // The action ends 650 ms after the click, so the +640 click came 10 ms before its end.
  // Afterwards only the ordinary cycle follows, up to the next blink0 at end + 2600.
  const host::Millis end = click + 13 * 50;
  std::vector<Shown> expected = ActionThenBlink(3, click);
  expected.push_back({end + 500, kBlink1});
  expected.push_back({end + 600, kBlink2});
  expected.push_back({end + 2600, kBlink0});
  EXPECT_EQ(TimelineFrom(click), expected);
}

TEST_F(Program, ClicksOutsideEveryRegionOrOnTheEdgeDoNothing) {
  ClickPicture(Start() + 900, 10, 10);
  ClickPicture(Start() + 950, 160, 440);  // the line between two regions
  ClickWindow(Start() + 1000, 0, 200);     // the box's edge
  ClickWindow(Start() + 1050, 100, 520);   // the label
  RunUntil(Start() + 2700);
  EXPECT_EQ(Timeline().size(), 5u);  // background, then four blink frames
  // Busy stays 0, so none of the four clicks started an action.
  EXPECT_EQ(Behaviour().Busy, 0);
}

TEST_F(Program, ADoubleClickStartsOneAction) {
  const host::Millis click = Start() + 1000;
  ClickPicture(click, kChest.x, kChest.y);
  // A second bare press 1 ms later, offset one pixel like ClickPicture, with no release of its
  // own; only one action may follow.
  host::InputEvent second;
  second.type = host::InputEvent::Type::MouseDown;
  second.x = kChest.x + 1;
  second.y = kChest.y + 1;
  fake_.At(click + 1, second);
  RunUntil(click + 13 * 50 + 10);
  EXPECT_EQ(TimelineFrom(click), ActionThenBlink(3, click));
}

struct CueCase {
  Spot spot;
  ActionId action;
  std::vector<std::string> sounds;  // empty: nothing plays
};

class SoundCue : public FakeProgramTest, public ::testing::WithParamInterface<CueCase> {};

TEST_P(SoundCue, StartsAtTheCueDelayAndStopsTheTimer) {
  const CueCase& c = GetParam();
  const host::Millis click = Start() + 1000;
  // Each instance's action must have a cue delay in the catalogue. The expected level is the sum
  // of the levels of its sounds, 0 when there are none.
  const int cue = *FindAction(c.action)->cue_delay_ms;
  float expected = 0;
  for (const std::string& s : c.sounds) expected += LevelOf(s);
  float before = -1, after = -1;
  int period_before = -1, period_after = -1;
  // Samples 1 ms either side of the cue. Before it the output is silent and the sound-sync timer
  // is armed at the cue delay; after it the summed level plays and the timer period is 0.
  fake_.CallAt(click + cue - 1, [&] {
    before = SoundLevel();
    period_before = host::ReadProperty(kSoundSyncTimer, host::kTimerPeriod);
  });
  fake_.CallAt(click + cue + 1, [&] {
    after = SoundLevel();
    period_after = host::ReadProperty(kSoundSyncTimer, host::kTimerPeriod);
  });
  ClickPicture(click, c.spot.x, c.spot.y);
  RunUntil(click + cue + 5);
  EXPECT_EQ(before, 0.0f);
  EXPECT_NEAR(after, expected, 1e-4);
  EXPECT_EQ(period_before, cue);
  EXPECT_EQ(period_after, 0) << "the first tick stops the timer";
}

INSTANTIATE_TEST_SUITE_P(Actions, SoundCue,
                         ::testing::Values(CueCase{kNose, 13, {"p_sneeze.wav"}},
                                           CueCase{kChest, 3, {"cymbal.wav"}},
                                           CueCase{{106, 300}, 1, {"scratch_kratzen.wav"}},
                                           CueCase{{100, 200}, 9, {"purr.wav"}},
                                           CueCase{{213, 400}, 2, {"angry.wav"}},
                                           CueCase{{160, 120}, 10, {"p_stars2s.wav"}},
                                           CueCase{{130, 150}, 12, {"slap2.wav"}},
                                           CueCase{{90, 130}, 16, {"p_belly1.wav"}},
                                           CueCase{kCheekRight, 15, {}}));

TEST_F(Program, DrinkingStartsBothSoundsTogether) {
  // The mouth draws drink or eat; over twenty clicks, each in its own rest,
  // drinking comes up (the chance that it never does is one in a million).
  struct Heard {
    ActionId action;
    float level;
    int sounds;
  };
  std::vector<Heard> heard;
  host::Millis t = Start() + 1000;
  // The 7000 ms spacing keeps each click in a rest. The samples at +1699 and +1701 straddle +1700,
  // and the second one stops all sounds so the next pair starts silent.
  for (int i = 0; i < 20; ++i, t += 7000) {
    ClickPicture(t, kMouth.x, kMouth.y);
    fake_.CallAt(t + 1699, [&] { heard.push_back({Behaviour().CurrentAction, SoundLevel(), host::LiveSoundCount()}); });
    fake_.CallAt(t + 1701, [&] {
      heard.push_back({Behaviour().CurrentAction, SoundLevel(), host::LiveSoundCount()});
      host::StopAllSounds(true);
    });
  }
  RunUntil(t);
  // Two samples per click give 40 in all, and pair i, i + 1 belongs to one click. Only pairs whose
  // later sample shows action 4 are checked: no sound before, two together after, with their
  // levels summed.
  ASSERT_EQ(heard.size(), 40u);
  int drinks = 0;
  for (std::size_t i = 0; i < heard.size(); i += 2) {
    if (heard[i + 1].action != 4) continue;
    ++drinks;
    EXPECT_EQ(heard[i].sounds, 0);
    EXPECT_EQ(heard[i + 1].sounds, 2);
    EXPECT_NEAR(heard[i + 1].level, LevelOf("pour_milk.wav") + LevelOf("p_drink_milk.wav"), 1e-4);
  }
  EXPECT_GT(drinks, 0);
}

TEST_F(Program, TheMouthChoosesDrinkOrEatAndTheFartOneOfThree) {
  std::set<ActionId> mouth;
  std::set<int> farts;
  host::Millis t = Start() + 1000;
  // Each click comes in a rest: the actions are at most 4.05 s long.
  for (int i = 0; i < 24; ++i, t += 7000) {
    // Even clicks go to the lower belly and odd ones to the mouth, 12 of each.
    ClickPicture(t, i % 2 ? kMouth.x : kLowerBelly.x, i % 2 ? kMouth.y : kLowerBelly.y);
    if (i % 2 == 0)
      fake_.CallAt(t + 301, [&] {
        const float level = SoundLevel();
        for (int n = 1; n <= 3; ++n)
          if (std::abs(level - LevelOf("fart00" + std::to_string(n) + ".wav")) < 1e-4f) farts.insert(n);
        host::StopAllSounds(true);
      });
    else
      fake_.CallAt(t + 100, [&] { mouth.insert(Behaviour().CurrentAction); });
    // Voices only move on when the device pulls: end them before the next click.
    fake_.CallAt(t + 6000, [] { host::StopAllSounds(true); });
  }
  // After the loop t is one spacing past the last click, so that click's +6000 call has run.
  RunUntil(t);
  EXPECT_EQ(mouth, (std::set<ActionId>{4, 5}));
  EXPECT_EQ(farts, (std::set<int>{1, 2, 3}));
}

TEST_F(Program, ListeningNeverArmsTheTimer) {
  const host::Millis click = Start() + 1000;
  std::vector<int> periods;
  // One sample 10 ms into each of the 11 frame slots; every one must read period 0.
  for (host::Millis t = click + 10; t < click + 11 * 50; t += 50)
    fake_.CallAt(t, [&] { periods.push_back(host::ReadProperty(kSoundSyncTimer, host::kTimerPeriod)); });
  ClickPicture(click, kArmRight.x, kArmRight.y);
  RunUntil(click + 11 * 50 + 10);
  EXPECT_EQ(TimelineFrom(click), ActionThenBlink(11, click));
  EXPECT_EQ(std::set<int>(periods.begin(), periods.end()), (std::set<int>{0}));
  EXPECT_EQ(host::LiveSoundCount(), 0);
}

TEST_F(Program, TheCloseButtonEndsTheProgramAndAsksForItsOwnPageOnce) {
  const host::Millis click = Start() + 1000;
  ClickPicture(click, kChest.x, kChest.y);  // cymbal from +300
  ClickWindow(click + 400, 240, 515);       // the Close button, during the action
  // Returns a value only if the program ended before click + 5000.
  const std::optional<int> code = RunUntil(click + 5000);
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0);
  std::string folder = AssetsFolder();
#ifdef _WIN32
  // "C:\Users\..." (the test's temporary folder) is file:///C:/Users/...
  std::replace(folder.begin(), folder.end(), '\\', '/');
  folder.insert(0, "/");
#endif
  // Exactly one URL was opened, the about page under the run directory.
  EXPECT_EQ(fake_.urls(), (std::vector<std::string>{"file://" + folder + "/about/index.html"}));
  // Closing also stops every sound and closes audio and the window, and nothing is presented after
  // the press at +400.
  EXPECT_EQ(host::LiveSoundCount(), 0);
  EXPECT_FALSE(fake_.audio_open());
  EXPECT_LE(fake_.presented().back().at, click + 400);
  EXPECT_FALSE(fake_.window_open());
}

TEST_F(Program, EscDuringAnActionEndsWithStatusZero) {
  const host::Millis click = Start() + 1000;
  ClickPicture(click, kNose.x, kNose.y);
  fake_.KeyAt(click + 333, host::Key::Escape);
  const std::optional<int> code = RunUntil(click + 5000);
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0);
  // Esc opens no page, unlike the Close button.
  EXPECT_TRUE(fake_.urls().empty());
  EXPECT_LE(fake_.presented().back().at, click + 333);
}

TEST_F(Program, WithoutAssetFoldersClicksTakeTheirUsualTime) {
  const host::Millis click = Start() + 1000;
  std::vector<int> busy;
  // Action 3 keeps Busy for 650 ms even with no frames: it is set at +10 and +640 and cleared by
  // +660.
  for (host::Millis t : {click + 10, click + 640, click + 660})
    fake_.CallAt(t, [&] { busy.push_back(Behaviour().Busy); });
  ClickPicture(click, kChest.x, kChest.y);
  RunWithoutAssetsUntil(click + 1000);
  EXPECT_EQ(busy, (std::vector<int>{1, 1, 0}));
  // With no animations folder, every present still shows the background.
  for (const Shown& s : Timeline()) EXPECT_EQ(s.frame, "background");
}

TEST_F(Program, TenThousandClicksLeaveTheStackFlat) {
  std::vector<std::uintptr_t> depth;
  host::Millis t = Start() + 1000;
  // Each click comes 700 ms after the last, 150 ms after the previous listen has ended.
  for (int i = 0; i < 10000; ++i, t += 700) {
    ClickPicture(t, kArmRight.x, kArmRight.y);  // 550 ms each
    // Samples are taken at clicks 0, 2500, 5000, 7500 and 9999, five in all, each the address of a
    // local in the same callback. A single distinct address means the call depth did not grow
    // across actions.
    if (i % 2500 == 0 || i == 9999)
      fake_.CallAt(t + 300, [&] {
        volatile char here = 0;
        depth.push_back(reinterpret_cast<std::uintptr_t>(&here));
      });
  }
  RunUntil(t);
  ASSERT_EQ(depth.size(), 5u);
  EXPECT_EQ(std::set<std::uintptr_t>(depth.begin(), depth.end()).size(), 1u) << "the stack grew";
  // Every action ran: 11 frames each, on time.
  const std::vector<Shown> shown = Timeline();
  const auto listen_frames = std::count_if(shown.begin(), shown.end(), [](const Shown& s) {
    return s.frame.starts_with("listen/");
  });
  // Listen's last slot shows blink0, so each click leaves 10 listen pictures, 100000 in all.
  EXPECT_EQ(listen_frames, 10000 * 10);
}

}  // namespace
}  // namespace mewlo::test
