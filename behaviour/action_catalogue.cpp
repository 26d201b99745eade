/*
 * Holds one record per action in a table indexed by id minus one and turns records into file
 * names. FrameNames joins the frame prefix, FrameSuffix's number and ".jpg". CueSounds and
 * AllSoundNames expand the sound slots, replacing the random fart placeholder with one drawn file
 * or with all three.
 */
#include "behaviour/action_catalogue.h"

#include "host/random.h"
#include "host/texts.h"

namespace mewlo {
namespace {

// Matched by its text in CueSounds and AllSoundNames; no file of this name is ever returned.
constexpr std::string_view kRandomFart = "fart00?.wav";
using N = FrameNumbering;

// Entries must stay in id order from kFirstAction with no gaps, since FindAction indexes by
// position. The columns are id, prefix, frame count, numbering, cue delay in ms and up to two
// sounds; empty sound slots are skipped.
constexpr std::array<ActionRecord, 17> kActions = {{
    {1, "scratch/cat_scratch00", 56, N::FromOne, 1200, {"scratch_kratzen.wav"}},
    {2, "angry-tail/cat_angry00", 26, N::SkipNine, 500, {"angry.wav"}},
    {3, "cymbal/cat_cymbal00", 13, N::SkipNine, 300, {"cymbal.wav"}},
    {4, "drink/cat_drink00", 81, N::SkipNine, 1700, {"pour_milk.wav", "p_drink_milk.wav"}},
    {5, "eat/cat_eat00", 40, N::SkipNine, 500, {"p_eat.wav"}},
    {6, "fart/cat_fart00", 28, N::SkipNine, 300, {kRandomFart}},
    {7, "foot-left/cat_foot_left00", 30, N::SkipNine, 300, {"p_foot3.wav"}},
    {8, "foot-right/cat_foot_right00", 30, N::SkipNine, 300, {"p_foot4.wav"}},
    {9, "happy/cat_happy00", 30, N::SkipNine, 10, {"purr.wav"}},
    {10, "knockout/cat_knockout00", 80, N::SkipNine, 300, {"p_stars2s.wav"}},
    {11, "listen/cat_listen00", 11, N::SkipNine, std::nullopt, {}},
    {12, "pie/pie00", 22, N::SkipNine, 800, {"slap2.wav"}},
    {13, "sneeze/cat_sneeze00", 30, N::SkipNine, 10, {"p_sneeze.wav"}},
    {14, "stomach/cat_stomach00", 33, N::SkipNine, 500, {"p_meuu.wav"}},
    {15, "happy-simple/cat_happy_simple00", 24, N::SkipNine, 500, {}},
    {16, "talk/cat_talk00", 15, N::SkipNine, 300, {"p_belly1.wav"}},
    {17, "yawn/cat_zeh00", 30, N::SkipNine, 300, {"p_belly2.wav"}},
}};

std::string FartName(std::int32_t n) { return host::ConcatText("fart00", host::IntToText(n), ".wav"); }

}  // namespace

// Ids outside 1..17, the idle action included, give nullptr.
const ActionRecord* FindAction(ActionId action) {
  if (action < kFirstAction || action > kLastAction) return nullptr;
  return &kActions[static_cast<std::size_t>(action - kFirstAction)];
}

std::string FrameSuffix(ActionId action, int i) {
  // For SkipNine, frame 9 yields 8 and frame 10 yields 10, so 09 never appears. An unknown action
  // also takes the SkipNine form.
  if (i >= 10) return host::IntToText(i);
  const ActionRecord* record = FindAction(action);
  if (record && record->numbering == FrameNumbering::FromOne) return "0" + host::IntToText(i);
  return "0" + host::RealToText(static_cast<double>(i) - 1.0);
}

std::vector<std::string> FrameNames(ActionId action) {
  std::vector<std::string> names;
  if (action == kIdleAction) {
    for (std::string_view frame : kBlinkFrames) names.emplace_back(frame);
    return names;
  }
  const ActionRecord* record = FindAction(action);
  if (!record) return names;
  names.reserve(static_cast<std::size_t>(record->frame_count));
  // For action 1, frame 1 becomes scratch/cat_scratch0001.jpg.
  for (int i = 1; i <= record->frame_count; ++i)
    names.push_back(host::ConcatText(record->frame_prefix, FrameSuffix(action, i), ".jpg"));
  return names;
}

std::vector<std::string> CueSounds(ActionId action) {
  std::vector<std::string> names;
  const ActionRecord* record = FindAction(action);
  if (!record) return names;
  for (std::string_view sound : record->sounds) {
    if (sound.empty()) continue;
    if (sound == kRandomFart) {
      host::SeedRandom();
      names.push_back(FartName(host::RandomInRange(1, 3)));
    } else {
      names.emplace_back(sound);
    }
  }
  return names;
}

std::vector<std::string> AllSoundNames() {
  std::vector<std::string> names;
  // Follows table order, with the fart placeholder expanded in place into its three names.
  for (const ActionRecord& record : kActions)
    for (std::string_view sound : record.sounds) {
      if (sound.empty()) continue;
      if (sound == kRandomFart)
        for (std::int32_t n = 1; n <= 3; ++n) names.push_back(FartName(n));
      else
        names.emplace_back(sound);
    }
  return names;
}

}  // namespace mewlo
