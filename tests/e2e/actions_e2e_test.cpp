// Every spot of the cat clicked in the real program: the action's frames show in
// order, its sound starts on cue in the captured audio, and the cat blinks
// again afterwards. Clicks while busy, between spots, and double clicks.
#include <gtest/gtest.h>

#include <set>

#include "e2e/real_program_test.h"

namespace mewlo::e2e {
namespace {

using ActionsE2E = RealProgramTest;

std::vector<ActionId> Outcomes(const HitRegion& region) {
  if (region.action == kMouthChoice) return {4, 5};  // drink or eat, drawn per click
  return {region.action};
}

TEST_F(ActionsE2E, EverySpotPlaysItsFramesInOrderWithItsSoundOnCueThenTheCatBlinks) {
  LinkAssets();
  AudioCapture audio(x_->audio_file());
  const SoundSet sounds(BuiltAssets("sounds"));
  ChildProcess& program = Start();
  ASSERT_TRUE(WaitForIdleBlink());
  double quiet = 0;  // when the last sound has ended
  for (const HitRegion& region : kHitRegions) {
    SCOPED_TRACE(region.name);
    const std::vector<ActionId> outcomes = Outcomes(region);
    std::set<ActionId> seen;
    // The mouth until both of its outcomes have shown: each click draws anew,
    // so 12 clicks miss one only once in 2048 runs.
    bool nothing = false;
    for (int click = 0; click < 12 && seen.size() < outcomes.size() && !nothing; ++click) {
      RetryIfLate([&](bool* on_time) {
        SleepUntil(quiet);
        const Played played = ClickAndWatch(Centre(region), outcomes);
        SCOPED_TRACE(::testing::Message() << "action " << played.action);
        ExpectFramesInOrder(played);
        ExpectUsualPace(played);
        quiet = ExpectCueSound(played, audio, sounds, on_time);
        if (played.action == kIdleAction) nothing = true;
        seen.insert(played.action);
      });
    }
    EXPECT_EQ(seen, std::set<ActionId>(outcomes.begin(), outcomes.end()));
  }
  EXPECT_EQ(x_->EndWithEsc(program, window_, kWait), 0) << program.ErrorText();
}

TEST_F(ActionsE2E, AClickDuringAnActionIsIgnoredThenAndAfterwards) {
  LinkAssets();
  AudioCapture audio(x_->audio_file());
  const SoundSet sounds(BuiltAssets("sounds"));
  Start();
  ASSERT_TRUE(WaitForIdleBlink());
  const auto tail = Centre(RegionRecord(BodyRegion::Tail));  // angry: 26 frames, its sound at 500 ms
  const auto nose = Centre(RegionRecord(BodyRegion::Nose));  // sneeze: its sound at 10 ms
  RetryIfLate([&](bool* on_time) {
    std::vector<double> pokes = {0.3, 0.8};  // into the action, seconds after the press
    Watching how;
    how.also_look_for = {13};
    how.meanwhile = [&](double since_press) {
      if (!pokes.empty() && since_press >= pokes.front()) {
        ClickPicture(nose.first, nose.second);
        pokes.erase(pokes.begin());
      }
    };
    const Played played = ClickAndWatch(tail, {2}, how);
    EXPECT_TRUE(pokes.empty()) << "the action ended before the pokes";
    EXPECT_EQ(played.action, 2);
    ExpectFramesInOrder(played);
    ExpectUsualPace(played);
    for (const Shot& shot : played.shots)
      for (PictureSet::Id id : Frames(13))
        EXPECT_TRUE(std::find(shot.shows.begin(), shot.shows.end(), id) == shot.shows.end() ||
                    pictures_.Same(id, Background()))
            << "a sneeze frame showed: " << pictures_.name(id);
    // The first sound is the angry one, on its cue: the pokes played nothing.
    const double quiet = ExpectCueSound(played, audio, sounds, on_time);

    // Nor does anything happen once the action is over: the cat blinks and rests.
    const double after = Now();
    const std::vector<Shot> rest =
        Watch(*x_, window_, pictures_, Frames(kIdleAction), [](const std::vector<Shot>&) { return false; }, 1.0);
    for (const Shot& shot : rest) EXPECT_FALSE(shot.shows.empty()) << "something else showed while resting";
    EXPECT_TRUE(SilentBetween(audio, quiet, after + 1.0));
  });
}

TEST_F(ActionsE2E, ClicksBetweenSpotsDoNothing) {
  LinkAssets();
  AudioCapture audio(x_->audio_file());
  const SoundSet sounds(BuiltAssets("sounds"));
  Start();
  ASSERT_TRUE(WaitForIdleBlink());
  struct Miss {
    const char* where;
    int x, y;
  };
  const Miss misses[] = {
      {"beside the cat", 10, 10},
      {"the line between lower belly and right foot", 160, 440},
      {"just left of the left arm", 91, 300},
      {"on the left arm's right bound", 122, 300},
      {"between nose and mouth", 160, 204},
  };
  const std::vector<PictureSet::Id>& blink = Frames(kIdleAction);
  const double first = Now();
  for (const Miss& miss : misses) {
    SCOPED_TRACE(miss.where);
    ASSERT_EQ(FindRegion(miss.x, miss.y), nullptr);
    ClickPicture(miss.x, miss.y);
    // Only the blink shows; any frame of an action would match none of it.
    // The watch outlasts the double-click time, so each press is a click of
    // its own (the second press of a double click is not a click on the cat).
    const std::vector<Shot> shots =
        Watch(*x_, window_, pictures_, blink, [](const std::vector<Shot>&) { return false; }, 0.7);
    for (const Shot& shot : shots) EXPECT_FALSE(shot.shows.empty()) << "something other than the blink showed";
  }
  EXPECT_TRUE(SilentBetween(audio, first, Now()));

  // The same clicks reach the program: one on a spot starts its action.
  double quiet = 0;
  RetryIfLate([&](bool* on_time) {
    SleepUntil(quiet);
    const Played played = ClickAndWatch(Centre(RegionRecord(BodyRegion::Nose)), {13});
    ExpectFramesInOrder(played);
    quiet = ExpectCueSound(played, audio, sounds, on_time);
  });
}

TEST_F(ActionsE2E, ADoubleClickStartsOneAction) {
  LinkAssets();
  AudioCapture audio(x_->audio_file());
  const SoundSet sounds(BuiltAssets("sounds"));
  Start();
  ASSERT_TRUE(WaitForIdleBlink());
  RetryIfLate([&](bool* on_time) {
    Watching how;
    how.clicks = 2;
    const Played played = ClickAndWatch(Centre(RegionRecord(BodyRegion::Nose)), {13}, how);
    ExpectFramesInOrder(played);
    ExpectUsualPace(played);
    const double quiet = ExpectCueSound(played, audio, sounds, on_time);

    // No second sneeze follows: the cat blinks and rests, silently.
    const std::vector<Shot> rest =
        Watch(*x_, window_, pictures_, Frames(kIdleAction), [](const std::vector<Shot>&) { return false; }, 1.0);
    for (const Shot& shot : rest) EXPECT_FALSE(shot.shows.empty()) << "something else showed while resting";
    EXPECT_TRUE(SilentBetween(audio, quiet, Now()));
  });
}

}  // namespace
}  // namespace mewlo::e2e
