// PlaySoundBytes and StopAllSounds on the fake platform, whose PullAudio takes
// mixed frames as the device's thread would (48 kHz stereo).
#include "host/sound/sound_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/lifecycle.h"
#include "case_name.h"
#include "wav_bytes.h"
#include "support/fake_platform.h"

namespace mewlo::test {
namespace {

using host::Bytes;
using test::PrintTo;  // found by gtest for the cases declared here

// `frames` stereo frames of one 16-bit value on both sides.
Bytes Constant(std::int16_t value, int frames) {
  return Wav16(std::vector<std::int16_t>(static_cast<std::size_t>(frames) * 2, value));
}

// The value that 16-bit `value` decodes to, repeated for `frames` stereo frames.
std::vector<float> Level(std::int16_t value, int frames) {
  return std::vector<float>(static_cast<std::size_t>(frames) * 2, value / 32768.0f);
}

std::vector<float> Join(std::vector<float> a, const std::vector<float>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A MIDI header chunk's start: "MThd" and its 32-bit size.
const Bytes kMidi = {'M', 'T', 'h', 'd', 0, 0, 0, 6};

class SoundPlayerTest : public testing::Test {
 protected:
  ScopedFakePlatform fake;
};

struct ResultCase {
  const char* name;
  Bytes bytes;
  int result;
  int voices;
};

const ResultCase kResultCases[] = {
    {"empty", {}, 0, 0},
    {"text", Text("hello, kitty"), 0, 0},
    {"MThd alone", Text("MThd"), 0, 0},
    {"MIDI", kMidi, 1, 0},
    {"RIFF WAVE of 35 bytes", [] { Bytes b = Constant(0, 4); b.resize(35); return b; }(), 0, 0},
    {"WAV", Constant(1000, 4), 1, 1},
    {"WAV without data", Riff({{"fmt ", FmtBody(1, 2, 48000, 16)}}), 0, 0},
    {"ADPCM", Riff({{"fmt ", FmtBody(2, 1, 8000, 4, 256)}, {"data", Bytes(256, 0)}}), 0, 0},
    {"12-bit", Riff({{"fmt ", FmtBody(1, 1, 8000, 12, 2)}, {"data", Bytes(8, 0)}}), 0, 0},
    {"zero channels", Riff({{"fmt ", FmtBody(1, 0, 8000, 16, 2)}, {"data", Bytes(8, 0)}}), 0, 0},
    {"zero rate", Riff({{"fmt ", FmtBody(1, 1, 0, 16)}, {"data", Bytes(8, 0)}}), 0, 0},
    // 700 frames at 1 Hz last 700 s: longer than any sound the player takes.
    // A minute at most: 4000 Hz 8-bit mono, 240000 bytes is exactly a minute.
    {"a minute", Riff({{"fmt ", FmtBody(1, 1, 4000, 8)}, {"data", Bytes(240000, 0x80)}}), 1, 1},
    {"over a minute", Riff({{"fmt ", FmtBody(1, 1, 4000, 8)}, {"data", Bytes(240001, 0x80)}}), 0, 0},
    // 600 bytes at 1 Hz: within a minute's length limit in frames, but a rate nothing is recorded at.
    {"1 Hz", Riff({{"fmt ", FmtBody(1, 1, 1, 8)}, {"data", Bytes(600, 0x80)}}), 0, 0},
    {"3999 Hz", Riff({{"fmt ", FmtBody(1, 1, 3999, 8)}, {"data", Bytes(600, 0x80)}}), 0, 0},
    {"4000 Hz", Riff({{"fmt ", FmtBody(1, 1, 4000, 8)}, {"data", Bytes(600, 0x80)}}), 1, 1},
    {"768000 Hz", Riff({{"fmt ", FmtBody(1, 1, 768000, 8)}, {"data", Bytes(600, 0x80)}}), 1, 1},
    {"768001 Hz", Riff({{"fmt ", FmtBody(1, 1, 768001, 8)}, {"data", Bytes(600, 0x80)}}), 0, 0},
};

class PlayResultTest : public SoundPlayerTest, public testing::WithParamInterface<ResultCase> {};

TEST_P(PlayResultTest, ReturnsWhetherPlaybackStarted) {
  const ResultCase& c = GetParam();
  EXPECT_EQ(host::PlaySoundBytes(c.bytes), c.result);
  EXPECT_EQ(host::LiveSoundCount(), c.voices);
}

INSTANTIATE_TEST_SUITE_P(Inputs, PlayResultTest, testing::ValuesIn(kResultCases), CaseName<ResultCase>);

TEST_F(SoundPlayerTest, OpensTheOutputWithTheFirstSound) {
  EXPECT_FALSE(fake->audio_open());
  EXPECT_EQ(host::PlaySoundBytes(Text("not a sound")), 0);
  EXPECT_FALSE(fake->audio_open());
  EXPECT_EQ(host::PlaySoundBytes(Constant(1000, 4)), 1);
  EXPECT_TRUE(fake->audio_open());
}

TEST_F(SoundPlayerTest, TwoSoundsAreHeardTogether) {
  ASSERT_EQ(host::PlaySoundBytes(Constant(8192, 100)), 1);
  ASSERT_EQ(host::PlaySoundBytes(Constant(16384, 50)), 1);
  EXPECT_EQ(host::LiveSoundCount(), 2);
  // 0.25 + 0.5 while both play, then the longer one alone to its end.
  EXPECT_EQ(fake->PullAudio(100), Join(Level(8192 + 16384, 50), Level(8192, 50)));
  EXPECT_EQ(fake->PullAudio(10), Level(0, 10));
  EXPECT_EQ(host::LiveSoundCount(), 0);
}

TEST_F(SoundPlayerTest, CallersBufferCanGoRightAfterTheCall) {
  std::vector<std::int16_t> ramp;
  std::vector<float> expected;
  for (int i = 0; i < 300; ++i) {
    ramp.insert(ramp.end(), {static_cast<std::int16_t>(i * 64), static_cast<std::int16_t>(-i * 64)});
    expected.insert(expected.end(), {i * 64 / 32768.0f, -i * 64 / 32768.0f});
  }
  auto bytes = std::make_unique<Bytes>(Wav16(ramp));
  ASSERT_EQ(host::PlaySoundBytes(*bytes), 1);
  bytes.reset();
  EXPECT_EQ(fake->PullAudio(300), expected);
}

TEST_F(SoundPlayerTest, LoopStartsOverAtTheFirstSample) {
  ASSERT_EQ(host::PlaySoundBytes(Wav16({4096, 4096, 8192, 8192, 12288, 12288}), /*loop=*/true), 1);
  const std::vector<float> once = Join(Join(Level(4096, 1), Level(8192, 1)), Level(12288, 1));
  EXPECT_EQ(fake->PullAudio(7), Join(Join(once, once), Level(4096, 1)));
  EXPECT_EQ(host::LiveSoundCount(), 1);
}

TEST_F(SoundPlayerTest, StopWithoutWaitSilencesEverything) {
  ASSERT_EQ(host::PlaySoundBytes(Constant(8192, 1000), /*loop=*/true), 1);
  ASSERT_EQ(host::PlaySoundBytes(Constant(4096, 1000)), 1);
  fake->PullAudio(10);
  host::StopAllSounds(false);
  EXPECT_EQ(fake->PullAudio(10), Level(0, 10));
  EXPECT_EQ(host::LiveSoundCount(), 0);
  EXPECT_TRUE(fake->audio_open());
}

TEST_F(SoundPlayerTest, StopWithWaitClosesTheOutputAndTheMidi) {
  ASSERT_EQ(host::PlaySoundBytes(Constant(8192, 1000), /*loop=*/true), 1);
  ASSERT_EQ(host::PlaySoundBytes(kMidi), 1);
  EXPECT_TRUE(host::MidiPlaying());
  host::StopAllSounds(true);
  EXPECT_FALSE(fake->audio_open());
  EXPECT_EQ(host::LiveSoundCount(), 0);
  EXPECT_FALSE(host::MidiPlaying());
  // The next sound opens the output again.
  ASSERT_EQ(host::PlaySoundBytes(Constant(8192, 2)), 1);
  EXPECT_EQ(fake->PullAudio(2), Level(8192, 2));
}

TEST_F(SoundPlayerTest, WithoutADeviceSoundsAreSilentButAccepted) {
  fake->SetAudioAvailable(false);
  EXPECT_EQ(host::PlaySoundBytes(Constant(8192, 100)), 1);
  EXPECT_EQ(host::PlaySoundBytes(Text("RIFF")), 0);
  EXPECT_FALSE(fake->audio_open());
  EXPECT_EQ(host::LiveSoundCount(), 0);
  EXPECT_EQ(fake->PullAudio(10), Level(0, 10));
}

TEST_F(SoundPlayerTest, AFailedOpenIsTriedAgainWithALaterSoundAtMostOnceASecond) {
  // A sound server that is not there yet: every sound in the first seconds
  // asks for the output, clicks come as fast as 10 ms apart.
  fake->SetAudioAvailable(false);
  testing::internal::CaptureStderr();
  struct Step {
    host::Millis after;  // ms since the previous sound
    int attempts;        // opens tried so far
  };
  const Step steps[] = {{0, 1},  {10, 1},  {300, 1}, {689, 1}, {1, 2},  // 999, then 1000 ms on
                        {10, 2}, {500, 2}, {489, 2}, {1, 3},   {5000, 4}};
  for (const Step& step : steps) {
    fake->Advance(step.after);
    EXPECT_EQ(host::PlaySoundBytes(Constant(8192, 4)), 1);
    EXPECT_EQ(fake->audio_open_attempts(), step.attempts) << "at " << host::NowMs();
  }
  const std::string outage = testing::internal::GetCapturedStderr();

  // The server comes up: within a second a sound is heard again.
  fake->SetAudioAvailable(true);
  testing::internal::CaptureStderr();
  fake->Advance(999);
  EXPECT_EQ(host::PlaySoundBytes(Constant(8192, 4)), 1);
  EXPECT_FALSE(fake->audio_open());
  fake->Advance(1);
  EXPECT_EQ(host::PlaySoundBytes(Constant(4096, 4)), 1);
  EXPECT_TRUE(fake->audio_open());
  EXPECT_EQ(fake->PullAudio(4), Level(4096, 4));
  const std::string back = testing::internal::GetCapturedStderr();

  // One line for the outage and one when it ends, however many sounds came.
  EXPECT_EQ(std::count(outage.begin(), outage.end(), '\n'), 1) << outage;
  EXPECT_NE(outage.find("no sound output"), std::string::npos) << outage;
  EXPECT_EQ(std::count(back.begin(), back.end(), '\n'), 1) << back;
}

TEST_F(SoundPlayerTest, ConvertsToTheDeviceFormat) {
  // Mono at 24 kHz: the fake's converter repeats each frame and copies it to both sides.
  const Bytes bytes = Riff({{"fmt ", FmtBody(1, 1, 24000, 16)}, {"data", Pcm16({8192, 16384})}});
  ASSERT_EQ(host::PlaySoundBytes(bytes), 1);
  EXPECT_EQ(fake->PullAudio(5), Join(Join(Level(8192, 2), Level(16384, 2)), Level(0, 1)));
}

TEST_F(SoundPlayerTest, ShutdownStopsEverySound) {
  ASSERT_EQ(host::PlaySoundBytes(Constant(8192, 1000), /*loop=*/true), 1);
  int code = -1;
  try {
    host::ExitProgram(0);
  } catch (const ProcessEnded& ended) {
    code = ended.code;
  }
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(fake->audio_open());
  EXPECT_EQ(host::LiveSoundCount(), 0);
}

TEST_F(SoundPlayerTest, PlaysAFileReadWhole) {
  const std::string path = testing::TempDir() + "mewlo_sound_test.wav";
  ASSERT_EQ(host::WriteFileBytes(path, {Constant(8192, 4)}), 1);
  EXPECT_EQ(host::PlaySoundFile(path), 1);
  EXPECT_EQ(host::PlaySoundFile(path + ".missing"), 0);
  EXPECT_EQ(host::PlaySoundFile(""), 0);
  EXPECT_EQ(fake->PullAudio(4), Level(8192, 4));
  std::remove(path.c_str());
}

TEST_F(SoundPlayerTest, ASilentOutputClosesBeforeTheProgramSleepsAndReopensForTheNext) {
  // An open output wakes its audio thread every buffer; idle, the program
  // should not. Three seconds without a sound close it.
  ASSERT_EQ(host::PlaySoundBytes(Constant(1000, 480)), 1);
  ASSERT_TRUE(fake->audio_open());
  fake->PullAudio(480);  // the whole sound
  fake->PullAudio(1);    // the mixer notices it ended
  for (host::Millis waited = 0; waited < 2900; waited += 100) {
    host::WaitForMessages(host::NowMs() + 100);
    ASSERT_TRUE(fake->audio_open()) << "closed after " << waited << " ms";
  }
  for (int i = 0; i < 3; ++i) host::WaitForMessages(host::NowMs() + 100);
  EXPECT_FALSE(fake->audio_open());
  EXPECT_EQ(host::PlaySoundBytes(Constant(2000, 480)), 1);
  EXPECT_TRUE(fake->audio_open());
  EXPECT_EQ(fake->PullAudio(1)[0], 2000 / 32768.0f);
}

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// Kilobytes of the heap's pages in memory (glibc's heap; the sanitizer's
// allocator keeps its own).
long HeapKilobytesInMemory() {
  std::ifstream smaps("/proc/self/smaps");
  bool in_heap = false;
  for (std::string line; std::getline(smaps, line);) {
    if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 16)
      in_heap = line.ends_with("[heap]");
    else if (in_heap && line.starts_with("Rss:"))
      return std::stol(line.substr(4));
  }
  return -1;
}

// What an action leaves behind: blocks freed below one still in use, which
// the heap can neither reuse for large pictures nor give back by itself.
TEST_F(SoundPlayerTest, TheHeapFreedDuringAnActionGoesBackWhenTheOutputCloses) {
  constexpr std::size_t kBlock = 24 * 1024, kBlocks = 64;
  std::vector<void*> blocks;
  for (std::size_t i = 0; i < kBlocks; ++i) {
    blocks.push_back(std::malloc(kBlock));
    ASSERT_NE(blocks.back(), nullptr);
    std::memset(blocks.back(), static_cast<int>(i + 1), kBlock);
  }
  void* pinned = std::malloc(64);
  asm volatile("" : : "r"(pinned), "r"(blocks.data()) : "memory");  // all of them really made
  for (void* block : blocks) std::free(block);
  const long held = HeapKilobytesInMemory();
  ASSERT_EQ(host::PlaySoundBytes(Constant(1000, 480)), 1);
  fake->PullAudio(481);  // the whole sound, and the mixer notices it ended
  for (int i = 0; i < 32; ++i) host::WaitForMessages(host::NowMs() + 100);
  ASSERT_FALSE(fake->audio_open());
  EXPECT_LT(HeapKilobytesInMemory(), held - static_cast<long>(kBlocks * kBlock / 1024 / 2)) << held << " kB before";
  std::free(pinned);
}
#endif

TEST_F(SoundPlayerTest, APlayingSoundKeepsTheOutputOpen) {
  ASSERT_EQ(host::PlaySoundBytes(Constant(1000, 48000 * 10)), 1);
  for (int i = 0; i < 60; ++i) {
    fake->PullAudio(4800);  // 100 ms of it
    host::WaitForMessages(host::NowMs() + 100);
  }
  EXPECT_TRUE(fake->audio_open());
}

}  // namespace
}  // namespace mewlo::test
