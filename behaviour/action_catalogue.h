// What the cat can do: for each action its frames in display order, the delay of
// its sound cue after the action starts, and the sounds then played.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mewlo {

using ActionId = std::int32_t;
constexpr ActionId kIdleAction = 0;
constexpr ActionId kFirstAction = 1;
constexpr ActionId kLastAction = 17;

// How the four-digit frame numbers run: action 1 counts 01, 02, ...; all others
// count 00 ... 08 and then jump to 10, so no 09 file is ever asked for.
enum class FrameNumbering { FromOne, SkipNine };

struct ActionRecord {
  ActionId id;
  std::string_view frame_prefix;  // below the animations folder, up to the "00"
  int frame_count;
  FrameNumbering numbering;
  std::optional<int> cue_delay_ms;  // none: the sound-sync timer is not armed
  // Played in order at the cue. "fart00?.wav" stands for the random draw of 1..3.
  std::array<std::string_view, 2> sounds;
};

// The records of actions 1..17; nullptr for anything else.
const ActionRecord* FindAction(ActionId action);

// The idle blink: three frames, 500 ms then 100 ms apart.
inline constexpr std::array<std::string_view, 3> kBlinkFrames = {
    "blink/cat_blink0000.jpg", "blink/cat_blink0001.jpg", "blink/cat_blink0002.jpg"};

// The number text of frame i (1..N) of action a.
std::string FrameSuffix(ActionId action, int i);
// Every frame name action a requests, relative to the animations folder, in display order.
std::vector<std::string> FrameNames(ActionId action);
// The sound file names played at the action's cue, in order; action 6 draws its
// fart at random (after seeding from the clock) on every call.
std::vector<std::string> CueSounds(ActionId action);
// Every sound name any action can play (action 6's three included).
std::vector<std::string> AllSoundNames();

}  // namespace mewlo
