// The real program under test and the checks of what a click did; see
// real_program_test.h.
#include "e2e/real_program_test.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>

#include "assets/art/art_assets.h"
#include "host/files.h"
#include "host/jpeg_decoder.h"

namespace mewlo::e2e {

namespace fs = std::filesystem;

// The folder is taken to lie under MEWLO_RUN_DIR; the path is only joined, with no check that the
// folder exists.
std::string BuiltAssets(std::string_view folder) { return (fs::path(MEWLO_RUN_DIR) / folder).string(); }

// Integer division rounds down for the non-negative picture points of a region: x from 10 to 15
// gives 12.
std::pair<int, int> Centre(const HitRegion& region) {
  return {(region.x_low + region.x_high) / 2, (region.y_low + region.y_high) / 2};
}

// Only the first '?' in a sound name is replaced, by 1, 2 and 3 in turn: a name "a?b" yields
// "a1b", "a2b" and "a3b". Names without a '?' pass through, and empty slots are skipped.
std::vector<std::string> PossibleCueSounds(ActionId action) {
  std::vector<std::string> names;
  const ActionRecord* record = FindAction(action);
  // An unknown action yields no names, and ExpectCueSound then expects silence instead of a sound.
  if (!record) return names;
  for (std::string_view sound : record->sounds) {
    if (sound.empty()) continue;
    const std::size_t draw = sound.find('?');  // the random fart: 1..3
    if (draw == std::string_view::npos) {
      names.emplace_back(sound);
      continue;
    }
    for (char n : {'1', '2', '3'}) {
      std::string name(sound);
      name[draw] = n;
      names.push_back(name);
    }
  }
  return names;
}

std::string ProgramErrors(const ChildProcess& program) {
  std::istringstream text(program.ErrorText());
  std::string errors, line;
  while (std::getline(text, line)) {
    // A line holding either note is dropped wherever it appears. Every other line is kept, and
    // each gains a newline, even an unterminated last line.
    if (line.find("SDL disk i/o audio driver") != std::string::npos ||
        line.find("Writing to file [") != std::string::npos)
      continue;
    errors += line + "\n";
  }
  return errors;
}

// Each test gets its own X server of the fixed screen size, which kWindowLeft and kWindowTop
// assume. The program is copied into the run directory so that Start runs it from there.
void RealProgramTest::SetUp() {
  x_ = std::make_unique<X11Fixture>(kScreenWidth, kScreenHeight);
  fs::copy_file(MEWLO_PROGRAM, run_.Path("mewlo"));
  // The default replace mode leaves the copy with owner read, write and execute only.
  fs::permissions(run_.Path("mewlo"), fs::perms::owner_all);
}

// Symlinks share the built folders, so a test that changes asset files must use CopyAssets
// instead. Both create the same names, so a test calls one or the other.
void RealProgramTest::LinkAssets() {
  for (const char* folder : {"animations", "sounds"})
    fs::create_directory_symlink(BuiltAssets(folder), run_.Path(folder));
}

void RealProgramTest::CopyAssets() {
  for (const char* folder : {"animations", "sounds"})
    fs::copy(BuiltAssets(folder), run_.Path(folder), fs::copy_options::recursive);
}

// The program's path is appended after any wrapper in `prefix`. When no window shows within kWait,
// a failure is recorded but the child is still returned, with window_ left 0.
ChildProcess& RealProgramTest::Start(std::vector<std::string> prefix,
                                 std::vector<std::pair<std::string, std::string>> env) {
  prefix.push_back(run_.Path("mewlo"));
  ChildProcess& child = x_->Start({.argv = std::move(prefix), .env = std::move(env)});
  const auto window = x_->FindWindow(child.pid(), kWait);
  EXPECT_TRUE(window) << child.ErrorText();
  window_ = window.value_or(0);
  return child;
}

// The window's outer corner plus one pixel of border maps picture points to the screen. With the
// 1024 x 768 screen, kWindowLeft is 352 and kWindowTop is 110, so picture point (0, 0) is clicked
// at (353, 111).
double RealProgramTest::ClickPicture(int x, int y, int clicks) {
  x_->MoveMouse(kWindowLeft + 1 + x, kWindowTop + 1 + y);
  double press = 0;
  for (int i = 0; i < clicks; ++i) {
    x_->Button(1, true);
    // The time is taken once, right after the first press is sent. Later clicks of a multiple
    // click do not move it.
    if (i == 0) press = Now();
    x_->Button(1, false);
  }
  // Parking the pointer at (8, 8), well away from the window, keeps the cursor out of the sampled
  // picture.
  x_->MoveMouse(8, 8);
  return press;
}

// Decoded frames are cached per action. Since std::map never moves its elements, a returned
// reference stays valid while later calls add other actions, which ClickAndWatch relies on.
const std::vector<PictureSet::Id>& RealProgramTest::Frames(ActionId action) {
  auto [found, added] = frames_.try_emplace(action);
  if (!added) return found->second;
  for (const std::string& name : FrameNames(action)) {  // the blink's for the idle action
    const host::Bytes bytes = host::ReadFileBytes(BuiltAssets("animations") + "/" + name);
    found->second.push_back(pictures_.Add(name, host::DecodeJpeg(bytes)));
  }
  return found->second;
}

PictureSet::Id RealProgramTest::Background() {
  // The background is decoded from the embedded picture and added to pictures_ only on the first
  // call.
  if (!background_) background_ = pictures_.Add("background", host::DecodeJpeg(embedded::kBackgroundPicture[0]));
  return *background_;
}

namespace {

bool Shows(const Shot& shot, PictureSet::Id id) {
  return std::find(shot.shows.begin(), shot.shows.end(), id) != shot.shows.end();
}

// A frame of the set that the background does not look like.
bool ShowsDistinctFrame(const Shot& shot, std::span<const PictureSet::Id> frames, const PictureSet& pictures,
                        PictureSet::Id background) {
  // A frame that looks like the background is skipped, because seeing the background cannot tell
  // the action apart.
  for (PictureSet::Id id : frames)
    if (Shows(shot, id) && !pictures.Same(id, background)) return true;
  return false;
}

// Frames of an action take 50 ms each and a little more for loading; the
// sanitizer build of the program loads slower.
constexpr double kFrameSeconds = 0.050;
constexpr double kPaceAllowance = kSanitizedProgram ? 2.0 : 1.3;
constexpr double kBlinkOpenSeconds = 0.500;  // the blink's first frame, before the eyes shut

}  // namespace

// The pictures watched are the blink's frames, the background, every possible action's frames and
// any extra ones from also_look_for. Shots that match none of them count as showing nothing known.
Played RealProgramTest::ClickAndWatch(std::pair<int, int> point, std::vector<ActionId> possible, const Watching& how) {
  const PictureSet::Id background = Background();
  const std::vector<PictureSet::Id>& blink = Frames(kIdleAction);
  std::vector<PictureSet::Id> among = blink;
  among.push_back(background);
  int longest = 0;
  for (ActionId a : possible) {
    among.insert(among.end(), Frames(a).begin(), Frames(a).end());
    // The longest possible action sets the time limit.
    longest = std::max(longest, FindAction(a)->frame_count);
  }
  for (ActionId a : how.also_look_for) among.insert(among.end(), Frames(a).begin(), Frames(a).end());
  // The rest after the blink is the standing pose itself: only the shut eyes tell
  // that the blink has begun.
  const auto shut = [&](const Shot& shot) { return Shows(shot, blink[1]); };

  Played played;
  played.press = ClickPicture(point.first, point.second, how.clicks);
  // `acted` latches once any possible action has shown a distinct frame. So a blink seen before
  // the action starts does not end the watch.
  bool acted = false;
  // The time limit allows half as much again as the paced action, plus 3 s. For 20 frames in a
  // plain build that is 20 × 0.05 × 1.3 × 1.5 + 3 = 4.95 s.
  played.shots = Watch(
      *x_, window_, pictures_, among,
      [&](const std::vector<Shot>& shots) {
        // The hook gets the seconds between the press and the latest shot.
        if (how.meanwhile) how.meanwhile(shots.back().time - played.press);
        for (ActionId a : possible) acted = acted || ShowsDistinctFrame(shots.back(), Frames(a), pictures_, background);
        if (acted && shut(shots.back())) {
          // The first shut-eyes shot after the action marks its end; it stays 0 when the watch
          // times out.
          played.blinking = shots.back().time;
          return true;
        }
        return false;
      },
      longest * kFrameSeconds * kPaceAllowance * 1.5 + 3.0, how.period);

  // The action shown in the most shots wins. A tie keeps the earlier entry of `possible`, and with
  // no distinct frame at all the action stays kIdleAction.
  int most = 0;
  for (ActionId a : possible) {
    const auto count = std::count_if(played.shots.begin(), played.shots.end(), [&](const Shot& shot) {
      return ShowsDistinctFrame(shot, Frames(a), pictures_, background);
    });
    if (count > most) {
      most = static_cast<int>(count);
      played.action = a;
    }
  }
  return played;
}

::testing::AssertionResult RealProgramTest::WaitForIdleBlink() {
  // Frame 1 of the blink is the shut eyes and frame 2 the opened eyes after them.
  const std::vector<PictureSet::Id>& blink = Frames(kIdleAction);
  const std::vector<Shot> shots = Watch(
      *x_, window_, pictures_, blink,
      [&](const std::vector<Shot>& s) {
        // Shut, then open again for two shots in a row.
        const auto shut = std::find_if(s.begin(), s.end(), [&](const Shot& shot) { return Shows(shot, blink[1]); });
        // The watch stops once a shut shot is followed by at least two more shots, the last two
        // both showing the opened eyes.
        return shut != s.end() && s.end() - shut > 2 && Shows(s[s.size() - 2], blink[2]) && Shows(s.back(), blink[2]);
      },
      kWait / 1000.0);
  // Watch also returns when its 15 s run out, so success is judged again from the last two shots.
  if (shots.size() > 1 && Shows(shots.back(), blink[2]) && Shows(shots[shots.size() - 2], blink[2]))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the cat never rested with its eyes open after a blink";
}

// Each shot between the first and last distinct frame is mapped to a frame index, the background,
// or kOther. Indices that drop below the running position mark the order as backwards.
FrameOrder RealProgramTest::OrderOf(const Played& played, std::span<const int> damaged) {
  const PictureSet::Id background = Background();
  const std::vector<PictureSet::Id>& frames = Frames(played.action);
  FrameOrder order;
  std::set<int> covered;
  int current = -1;
  std::ostringstream trace;
  // From the first frame that tells the action apart to the last.
  std::size_t first = played.shots.size(), last = 0;
  for (std::size_t i = 0; i < played.shots.size(); ++i) {
    if (!ShowsDistinctFrame(played.shots[i], frames, pictures_, background)) continue;
    first = std::min(first, i);
    last = i;
  }
  for (std::size_t s = first; s <= last && s < played.shots.size(); ++s) {
    const Shot& shot = played.shots[s];
    std::vector<int> indices;
    for (std::size_t i = 0; i < frames.size(); ++i)
      if (Shows(shot, frames[i]) && !pictures_.Same(frames[i], background)) indices.push_back(static_cast<int>(i));
    if (indices.empty()) {
      const int what = Shows(shot, background) ? FrameOrder::kBackground : FrameOrder::kOther;
      order.seen.push_back({s, what});
      trace << (what == FrameOrder::kBackground ? " B" : " ?");
      continue;
    }
    // Every tied index counts as covered, so identical frames are covered together.
    covered.insert(indices.begin(), indices.end());
    // Identical frames tie: the earliest that keeps the order is taken, which
    // leaves the most room for the shots that follow.
    const auto next = std::lower_bound(indices.begin(), indices.end(), current);
    if (next == indices.end()) {
      order.backwards = true;
      trace << " <" << indices.front();
      order.seen.push_back({s, indices.front()});
    } else {
      current = *next;
      trace << ' ' << current;
      order.seen.push_back({s, current});
    }
  }
  // Coverable frames are those not listed as damaged and not looking like the background.
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const bool lost = std::find(damaged.begin(), damaged.end(), static_cast<int>(i)) != damaged.end();
    if (!lost && !pictures_.Same(frames[i], background)) ++order.coverable;
  }
  order.covered = static_cast<int>(covered.size());
  order.trace = trace.str();
  return order;
}

void RealProgramTest::ExpectFramesInOrder(const Played& played, std::span<const int> damaged) {
  ASSERT_NE(played.action, kIdleAction) << "no frame of the action showed";
  const FrameOrder order = OrderOf(played, damaged);
  EXPECT_FALSE(order.backwards) << order.trace;
  // Screenshots every 20 ms see most of the 50 ms frames.
  EXPECT_GE(order.covered, order.coverable * 6 / 10) << order.trace;
  for (const FrameOrder::Seen& seen : order.seen)
    EXPECT_NE(seen.index, FrameOrder::kOther) << "a picture of no frame showed: " << order.trace;
  EXPECT_GT(played.blinking, 0) << "the cat did not blink afterwards";
}

void RealProgramTest::ExpectUsualPace(const Played& played) {
  ASSERT_NE(played.action, kIdleAction);
  ASSERT_GT(played.blinking, 0) << "the cat did not blink afterwards";
  // For a 10-frame action this is 0.5 s. The time taken must then be at least 1.0 s, and at most
  // 0.5 × 1.3 + 0.5 + 0.3 = 1.45 s in a plain build.
  const double frames = FindAction(played.action)->frame_count * kFrameSeconds;
  const double took = played.blinking - played.press;
  EXPECT_GE(took, frames + kBlinkOpenSeconds);
  // The shut eyes last 100 ms: a late screenshot may see only the next frame.
  EXPECT_LE(took, frames * kPaceAllowance + kBlinkOpenSeconds + 0.100 + 0.200);
}

double ExpectCueSound(const Played& played, const AudioCapture& audio, const SoundSet& sounds, bool* on_time) {
  const ActionRecord* record = FindAction(played.action);
  const std::vector<std::string> names = PossibleCueSounds(played.action);
  // Without a cue delay or sound names, the check is for silence from the press until the later of
  // now and the blink.
  if (!record || !record->cue_delay_ms || names.empty()) {
    EXPECT_TRUE(SilentBetween(audio, played.press, std::max(Now(), played.blinking)));
    return Now();
  }
  // For example, a press at 10.0 s with a 300 ms delay puts the cue at 10.3 s. A longest sound of
  // 1.0 s then gives quiet at 10.3 + 1.1 + 0.2 = 11.6 s.
  const double cue = played.press + *record->cue_delay_ms / 1000.0;
  double longest = 0;
  for (const std::string& name : names) longest = std::max(longest, sounds.Seconds(name));
  // The whole of it captured: the driver runs a few per cent slow, and its
  // file lags behind by a block.
  const double quiet = cue + longest * 1.1 + 0.2;
  SleepUntil(quiet);

  // The search starts at the press, so a sound before its cue is still found and then fails the
  // early check.
  const auto heard = FirstSoundAfter(audio, sounds, played.press);
  if (!heard) {
    ADD_FAILURE() << "no sound after the press";
    return quiet;
  }
  const std::string& best = heard->ranking.front().name;
  std::ostringstream ranking;
  // Up to the three best-ranked candidates go into every message.
  for (std::size_t i = 0; i < std::min<std::size_t>(3, heard->ranking.size()); ++i)
    ranking << ' ' << heard->ranking[i].name << ' ' << heard->ranking[i].score;
  EXPECT_NE(std::find(names.begin(), names.end(), best), names.end()) << "heard:" << ranking.str();
  EXPECT_GT(heard->ranking.front().score, 0.9) << "heard:" << ranking.str();
  EXPECT_GE(heard->start - cue, -kCueEarly) << "heard:" << ranking.str();
  // Given on_time, a late sound only prints and clears the flag for a retry. Without it, lateness
  // fails the check below.
  if (on_time && heard->start - cue > kCueLate) {
    std::printf("the sound came %.0f ms after its cue; measuring once more\n", (heard->start - cue) * 1000);
    *on_time = false;
  } else {
    EXPECT_LE(heard->start - cue, kCueLate) << "heard:" << ranking.str();
  }
  // Every sound of a pair starts with the first, within the same tolerance:
  // each is checked where it sounds alone, after the others have ended.
  if (record->sounds[1].empty()) return quiet;
  for (const std::string& name : names) {
    double others = 0;
    for (const std::string& other : names)
      if (other != name) others = std::max(others, sounds.Seconds(other));
    // Only a sound that outlasts all the others by more than 0.2 s has a stretch where it sounds
    // alone. It is scored from 50 ms after the longest other would end.
    if (sounds.Seconds(name) <= others + 0.2) continue;
    EXPECT_GT(sounds.Score(heard->stream, name, heard->frame, others + 0.05, sounds.Seconds(name), kPairWithin), 0.8)
        << name;
  }
  return quiet;
}

// The retry passes no flag, so a second late sound fails.
void RetryIfLate(const std::function<void(bool* on_time)>& attempt) {
  bool on_time = true;
  attempt(&on_time);
  if (!on_time) attempt(nullptr);
}

}  // namespace mewlo::e2e
