/*
 * Builds throwaway assets once per suite and runs the real program against them on the fake
 * platform. Each catalogue frame becomes an 8 x 8 JPEG whose colour encodes its index in FrameIds,
 * and each sound becomes a constant-level WAV. This lets FrameShown turn a presented probe colour
 * back into a frame name, and lets Timeline turn the presents into the sequence of picture
 * changes. SetUp installs the fake platform and resets global program state before a test
 * schedules input. RunUntil then picks the run directory and runs until the program exits or the
 * stop time is reached.
 */
#include "behaviour/program_fixture.h"

#include "behaviour/action_catalogue.h"
#include "behaviour/behaviour_state.h"
#include "behaviour/program_values.h"
#include "host/host.h"
#include "host/run_directory.h"

namespace mewlo::test {
namespace {

constexpr int kStep = 16;  // colour steps survive JPEG exactly enough

// Spreads an id over three base-16 digits, with the low digit in red, then green, then blue, each
// at the centre of its 16-wide band: id 17 gives red 24, green 24, blue 8.
std::uint32_t ColourOf(int id) {
  const auto c = [](int v) { return static_cast<std::uint32_t>(v * kStep + kStep / 2); };
  return c(id % 16) << 16 | c((id / 16) % 16) << 8 | c(id / 256);
}

// Inverts ColourOf by integer division of each channel, so any JPEG drift that stays inside a band
// still reads right: 24 drifting to 31 still gives 1.
int IdOf(std::uint32_t rgb) {
  const auto v = [](std::uint32_t x) { return static_cast<int>(x & 0xFF) / kStep; };
  return v(rgb >> 16) + 16 * v(rgb >> 8) + 256 * v(rgb);
}

// Id 0 is the background picture; frames count from 1.
std::vector<std::string>& FrameIds() {
  static std::vector<std::string> ids;
  return ids;
}

Bytes& Background() {
  static Bytes background;
  return background;
}

}  // namespace

TempFolder* FakeProgramTest::assets_ = nullptr;
TempFolder* FakeProgramTest::empty_ = nullptr;

void FakeProgramTest::SetUpTestSuite() {
  assets_ = new TempFolder;
  empty_ = new TempFolder;
  FrameIds() = {"background"};
  for (ActionId a = kIdleAction; a <= kLastAction; ++a)
    for (const std::string& name : FrameNames(a)) {
      // The colour takes the index the name is about to get, which keeps ColourOf(i) paired with
      // FrameIds()[i].
      WriteFile(assets_->Path("animations/" + name), SolidJpeg(8, 8, ColourOf(static_cast<int>(FrameIds().size()))));
      FrameIds().push_back(name);
    }
  // Each sound is 3 s at 48 kHz of one sample value, (index + 1) * 1000, which is LevelOf(sound)
  // scaled back to 16-bit.
  for (const std::string& sound : AllSoundNames())
    WriteFile(assets_->Path("sounds/" + sound),
              ConstantWav(48000, 48000 * 3, static_cast<std::int16_t>(LevelOf(sound) * 32768.0f)));
  Background() = SolidJpeg(320, 480, ColourOf(0));
}

void FakeProgramTest::TearDownTestSuite() {
  delete assets_;
  delete empty_;
}

float FakeProgramTest::LevelOf(const std::string& sound) {
  const std::vector<std::string> all = AllSoundNames();
  const auto index = std::find(all.begin(), all.end(), sound) - all.begin();
  // The level depends on position in AllSoundNames: the first sound plays at 1000/32768, about
  // 0.0305. A name not in the list gets the level one past the last.
  return static_cast<float>(index + 1) * 1000.0f / 32768.0f;
}

void FakeProgramTest::SetUp() {
  host::SetPlatform(&fake_);
  // Resets shared behaviour and program values so nothing carries over from an earlier test in the
  // suite.
  Behaviour() = BehaviourState{};
  Program() = ProgramValues{};
}

void FakeProgramTest::TearDown() { host::SetPlatform(nullptr); }

std::optional<int> FakeProgramTest::Run(host::Millis until) {
  fake_.StopAt(until);
  MainWindowPictures pictures;
  pictures.background = Background();
  try {
    RunProgram(pictures);
  } catch (const ProcessEnded& e) {
    // Ending through ProcessEnded yields its exit code; reaching the stop time yields nullopt.
    return e.code;
  } catch (const StopReached&) {
  }
  return std::nullopt;
}

std::optional<int> FakeProgramTest::RunUntil(host::Millis until) {
  host::SetRunDirectory(assets_->path().string());
  return Run(until);
}

std::optional<int> FakeProgramTest::RunWithoutAssetsUntil(host::Millis until) {
  host::SetRunDirectory(empty_->path().string());
  return Run(until);
}

std::string FakeProgramTest::FrameShown(std::uint32_t probe) {
  const int id = IdOf(probe);
  // Ids beyond the table, such as a colour no frame was given, read as "unknown".
  return id < static_cast<int>(FrameIds().size()) ? FrameIds()[static_cast<std::size_t>(id)] : "unknown";
}

std::vector<FakeProgramTest::Shown> FakeProgramTest::Timeline() const {
  std::vector<Shown> shown;
  for (const FakePlatform::Presented& p : fake_.presented()) {
    const std::string name = FrameShown(p.probe);
    // Repeated presents of the same picture collapse into one entry stamped with its first
    // present.
    if (shown.empty() || shown.back().frame != name) shown.push_back({p.at, name});
  }
  return shown;
}

std::vector<FakeProgramTest::Shown> FakeProgramTest::TimelineFrom(host::Millis from) const {
  std::vector<Shown> all = Timeline(), later;
  for (const Shown& s : all)
    if (s.at >= from) later.push_back(s);
  return later;
}

std::ostream& operator<<(std::ostream& out, const FakeProgramTest::Shown& s) {
  return out << s.frame << "@" << s.at;
}

}  // namespace mewlo::test
