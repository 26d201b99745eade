/*
 * Checks the action catalogue against a fixed table: for each action 1 to 17, the frame file names
 * (their count, first and last), the cue delay and the sounds the cue plays. Action 6 picks one of
 * three sounds by a clock-seeded choice, so tests that reach it install a fake platform, and its
 * sound is checked by repeated sampling. Further tests cover frame-suffix numbering, the idle
 * blink, ids outside 1–17 and the full list of sound names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "behaviour/action_catalogue.h"
#include "support/fake_platform.h"

namespace mewlo {
namespace {

// One row per action; cue is empty where the record has no cue delay, as for listen.
struct Expected {
  ActionId action;
  const char* first;
  const char* last;
  int count;
  std::optional<int> cue;
  std::vector<std::string> sounds;  // empty for action 6 (random)
};

// Counts and last names follow the suffix rules: angry runs 0000–0008 and 0010–0026, which makes 9
// + 17 = 26 frames, while scratch runs 0001–0056.
const Expected kExpected[] = {
    {1, "scratch/cat_scratch0001.jpg", "scratch/cat_scratch0056.jpg", 56, 1200, {"scratch_kratzen.wav"}},
    {2, "angry-tail/cat_angry0000.jpg", "angry-tail/cat_angry0026.jpg", 26, 500, {"angry.wav"}},
    {3, "cymbal/cat_cymbal0000.jpg", "cymbal/cat_cymbal0013.jpg", 13, 300, {"cymbal.wav"}},
    {4, "drink/cat_drink0000.jpg", "drink/cat_drink0081.jpg", 81, 1700, {"pour_milk.wav", "p_drink_milk.wav"}},
    {5, "eat/cat_eat0000.jpg", "eat/cat_eat0040.jpg", 40, 500, {"p_eat.wav"}},
    {6, "fart/cat_fart0000.jpg", "fart/cat_fart0028.jpg", 28, 300, {}},
    {7, "foot-left/cat_foot_left0000.jpg", "foot-left/cat_foot_left0030.jpg", 30, 300, {"p_foot3.wav"}},
    {8, "foot-right/cat_foot_right0000.jpg", "foot-right/cat_foot_right0030.jpg", 30, 300, {"p_foot4.wav"}},
    {9, "happy/cat_happy0000.jpg", "happy/cat_happy0030.jpg", 30, 10, {"purr.wav"}},
    {10, "knockout/cat_knockout0000.jpg", "knockout/cat_knockout0080.jpg", 80, 300, {"p_stars2s.wav"}},
    {11, "listen/cat_listen0000.jpg", "listen/cat_listen0011.jpg", 11, std::nullopt, {}},
    {12, "pie/pie0000.jpg", "pie/pie0022.jpg", 22, 800, {"slap2.wav"}},
    {13, "sneeze/cat_sneeze0000.jpg", "sneeze/cat_sneeze0030.jpg", 30, 10, {"p_sneeze.wav"}},
    {14, "stomach/cat_stomach0000.jpg", "stomach/cat_stomach0033.jpg", 33, 500, {"p_meuu.wav"}},
    {15, "happy-simple/cat_happy_simple0000.jpg", "happy-simple/cat_happy_simple0024.jpg", 24, 500, {}},
    {16, "talk/cat_talk0000.jpg", "talk/cat_talk0015.jpg", 15, 300, {"p_belly1.wav"}},
    {17, "yawn/cat_zeh0000.jpg", "yawn/cat_zeh0030.jpg", 30, 300, {"p_belly2.wav"}},
};

TEST(ActionCatalogue, EveryActionNamesItsFramesCueAndSounds) {
  test::ScopedFakePlatform fake;  // action 6 seeds from the clock
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.action);
    const std::vector<std::string> names = FrameNames(e.action);
    ASSERT_EQ(static_cast<int>(names.size()), e.count);
    EXPECT_EQ(names.front(), e.first);
    EXPECT_EQ(names.back(), e.last);
    // A repeated name would show the same picture twice and would hide a lost frame behind a
    // correct count.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "a name repeats";
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << "display order is number order";
    // Only action 1 numbers its files from its position, so only it has a 0009. The others shift
    // positions 1–9 down by one and have a 0000 but no 0009.
    const bool has_09 = std::any_of(names.begin(), names.end(),
                                    [](const std::string& n) { return n.ends_with("0009.jpg"); });
    const bool has_00 = std::any_of(names.begin(), names.end(),
                                    [](const std::string& n) { return n.ends_with("0000.jpg"); });
    EXPECT_EQ(has_09, e.action == 1);
    EXPECT_EQ(has_00, e.action != 1);
    const ActionRecord* record = FindAction(e.action);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->cue_delay_ms, e.cue);
    // Action 6's sound changes with the clock, so it is checked in the fart test instead.
    if (e.action != 6) {
      EXPECT_EQ(CueSounds(e.action), e.sounds);
    }
  }
}

TEST(ActionCatalogue, SuffixRules) {
  // The second argument is a 1-based frame position. Action 1 keeps it as two digits, other
  // actions give one less up to 9, and from 10 on they keep it, so "09" never appears for them.
  EXPECT_EQ(FrameSuffix(1, 1), "01");
  EXPECT_EQ(FrameSuffix(1, 9), "09");
  EXPECT_EQ(FrameSuffix(1, 10), "10");
  EXPECT_EQ(FrameSuffix(2, 1), "00");
  EXPECT_EQ(FrameSuffix(2, 9), "08");
  EXPECT_EQ(FrameSuffix(17, 10), "10");
  EXPECT_EQ(FrameSuffix(4, 81), "81");
}

// The idle action is the three blink frames. Ids 0 and 18 sit just outside 1–17 and yield no
// record, no frames and no sounds.
TEST(ActionCatalogue, IdleIsTheBlinkAndUnknownActionsAreNothing) {
  EXPECT_EQ(FrameNames(kIdleAction),
            (std::vector<std::string>{"blink/cat_blink0000.jpg", "blink/cat_blink0001.jpg",
                                      "blink/cat_blink0002.jpg"}));
  EXPECT_EQ(FindAction(0), nullptr);
  EXPECT_EQ(FindAction(18), nullptr);
  EXPECT_TRUE(FrameNames(18).empty());
  EXPECT_TRUE(CueSounds(0).empty());
}

TEST(ActionCatalogue, FartIsOneOfThreeAndAllOccur) {
  test::ScopedFakePlatform fake;
  std::set<std::string> seen;
  // The fake clock moves on 7 between draws so the clock-seeded choice does not repeat. 200 draws
  // give all three sounds ample chance to appear.
  for (int i = 0; i < 200; ++i) {
    const std::vector<std::string> sounds = CueSounds(6);
    ASSERT_EQ(sounds.size(), 1u);
    seen.insert(sounds[0]);
    fake->Advance(7);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"fart001.wav", "fart002.wav", "fart003.wav"}));
}

// Both checks together mean the list has exactly 18 entries and no duplicates.
TEST(ActionCatalogue, AllSoundNamesAreTheEighteenFiles) {
  const std::vector<std::string> all = AllSoundNames();
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 18u);
  EXPECT_EQ(all.size(), 18u);
}

}  // namespace
}  // namespace mewlo
