// The sounds folder the build writes: every sound the catalogue plays is there as
// 16-bit PCM WAV, audible, unclipped, free of clicks at its ends, short enough to
// end with its action, and exactly what the recipes make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "assets/sound/loudness.h"
#include "assets/sound/sounds.h"
#include "behaviour/action_catalogue.h"
#include "host/files.h"

namespace {

struct Wav {
  int format = 0;
  int channels = 0;
  int rate = 0;
  int bits = 0;
  std::vector<std::int16_t> samples;  // interleaved
  double Seconds() const { return static_cast<double>(samples.size()) / channels / rate; }
};

std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint32_t>(b[at + static_cast<std::size_t>(i)]) << (8 * i);
  return v;
}

// Walks the RIFF chunks; nullopt unless it finds a complete fmt and data chunk.
std::optional<Wav> ParseWav(const std::vector<std::uint8_t>& b) {
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
    return std::nullopt;
  Wav wav;
  bool have_fmt = false, have_data = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
    const std::size_t size = Le(b, at + 4, 4);
    if (at + 8 + size > b.size()) return std::nullopt;
    if (id == "fmt " && size >= 16) {
      wav.format = static_cast<int>(Le(b, at + 8, 2));
      wav.channels = static_cast<int>(Le(b, at + 10, 2));
      wav.rate = static_cast<int>(Le(b, at + 12, 4));
      wav.bits = static_cast<int>(Le(b, at + 22, 2));
      have_fmt = true;
    } else if (id == "data") {
      for (std::size_t i = 0; i + 1 < size; i += 2)
        wav.samples.push_back(static_cast<std::int16_t>(Le(b, at + 8 + i, 2)));
      have_data = true;
    }
    at += 8 + size + (size & 1);
  }
  if (!have_fmt || !have_data) return std::nullopt;
  return wav;
}

std::string SoundsDir() {
  const char* run = std::getenv("MEWLO_RUN_DIR");
  return std::string(run ? run : ".") + "/sounds/";
}

struct Budget {
  const char* name;
  int ms;  // from the cue to the action's end: frames x 50 ms minus the cue delay
};

const Budget kBudgets[] = {
    {"scratch_kratzen.wav", 56 * 50 - 1200},
    {"angry.wav", 26 * 50 - 500},
    {"cymbal.wav", 13 * 50 - 300},
    {"pour_milk.wav", 81 * 50 - 1700},
    {"p_drink_milk.wav", 81 * 50 - 1700},
    {"p_eat.wav", 40 * 50 - 500},
    {"fart001.wav", 28 * 50 - 300},
    {"fart002.wav", 28 * 50 - 300},
    {"fart003.wav", 28 * 50 - 300},
    {"p_foot3.wav", 30 * 50 - 300},
    {"p_foot4.wav", 30 * 50 - 300},
    {"purr.wav", 30 * 50 - 10},
    {"p_stars2s.wav", 80 * 50 - 300},
    {"slap2.wav", 22 * 50 - 800},
    {"p_sneeze.wav", 30 * 50 - 10},
    {"p_meuu.wav", 33 * 50 - 500},
    {"p_belly1.wav", 15 * 50 - 300},
    {"p_belly2.wav", 30 * 50 - 300},
};

void PrintTo(const Budget& b, std::ostream* os) { *os << b.name; }

TEST(GeneratedSounds, TableCoversExactlyTheSoundsThatArePlayed) {
  std::set<std::string> played;
  for (const std::string& name : mewlo::AllSoundNames()) played.insert(name);
  std::set<std::string> tabled;
  for (const Budget& b : kBudgets) tabled.insert(b.name);
  EXPECT_EQ(played, tabled);
  EXPECT_EQ(played.size(), 18u);
}

class GeneratedSound : public testing::TestWithParam<Budget> {
 protected:
  void SetUp() override {
    bytes_ = mewlo::host::ReadFileBytes(SoundsDir() + GetParam().name);
    ASSERT_FALSE(bytes_.empty()) << "missing " << SoundsDir() << GetParam().name;
    auto parsed = ParseWav(bytes_);
    ASSERT_TRUE(parsed) << "not a RIFF/WAVE file";
    wav_ = std::move(*parsed);
  }
  double Level(std::size_t from, std::size_t to) const {  // RMS, full scale = 1
    double e = 0;
    for (std::size_t i = from; i < to; ++i) e += static_cast<double>(wav_.samples[i]) * wav_.samples[i];
    return to > from ? std::sqrt(e / static_cast<double>(to - from)) / 32768.0 : 0.0;
  }
  std::vector<std::uint8_t> bytes_;
  Wav wav_;
};

TEST_P(GeneratedSound, IsSixteenBitPcm) {
  EXPECT_EQ(wav_.format, 1);
  EXPECT_EQ(wav_.bits, 16);
  EXPECT_EQ(wav_.rate, 44100);
  EXPECT_TRUE(wav_.channels == 1 || wav_.channels == 2) << wav_.channels;
  EXPECT_EQ(wav_.samples.size() % static_cast<std::size_t>(wav_.channels), 0u);
}

TEST_P(GeneratedSound, IsAudibleAndUnclipped) {
  int peak = 0;
  for (std::int16_t s : wav_.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_GT(peak, 0.25 * 32768);
  EXPECT_LT(peak, 0.9 * 32768);
  EXPECT_GT(Level(0, wav_.samples.size()), 0.02);
}

TEST_P(GeneratedSound, StartsAndEndsNearZero) {
  ASSERT_GE(wav_.samples.size(), 4u);
  const auto n = wav_.samples.size();
  const auto ch = static_cast<std::size_t>(wav_.channels);
  for (std::size_t c = 0; c < ch; ++c) {
    EXPECT_LT(std::abs(wav_.samples[c]), 0.01 * 32768) << "first sample, channel " << c;
    EXPECT_LT(std::abs(wav_.samples[n - ch + c]), 0.01 * 32768) << "last sample, channel " << c;
  }
}

TEST_P(GeneratedSound, FitsItsAction) {
  // Every sound ends with its action, the cymbal's crash included: the paws choke it.
  EXPECT_LE(wav_.Seconds(), GetParam().ms / 1000.0);
}

TEST_P(GeneratedSound, IsWhatTheRecipeMakesEveryTime) {
  const auto first = mewlo::sound::EncodeWav(mewlo::sound::MakeSound(GetParam().name));
  const auto second = mewlo::sound::EncodeWav(mewlo::sound::MakeSound(GetParam().name));
  EXPECT_TRUE(first == second) << "the recipe is not deterministic";
  EXPECT_TRUE(first == bytes_) << "the file on disk is not what the recipe makes";
}

std::string TestName(const testing::TestParamInfo<Budget>& info) {
  std::string name = info.param.name;
  name = name.substr(0, name.find('.'));
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Sounds, GeneratedSound, testing::ValuesIn(kBudgets), TestName);

std::vector<float> Sine(double hz, double amplitude, double seconds) {
  std::vector<float> s(static_cast<std::size_t>(seconds * 44100));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<float>(amplitude * std::sin(2 * 3.14159265358979 * hz * static_cast<double>(i) / 44100));
  return s;
}

TEST(Loudness, ReadsTonesAsTheEarWeighsThem) {
  struct Case {
    double hz, amplitude, seconds, expected_db, tolerance_db;
  };
  // A-weighting: 0 dB at 1 kHz, -19.1 dB at 100 Hz, -2.5 dB at 10 kHz; a full-scale
  // sine is 3 dB under a full-scale square. A short burst reads as loud as a long tone.
  // The digital filter strays a little near the top of the band.
  const Case cases[] = {
      {1000, 1.0, 1.0, -3.0, 0.3}, {1000, 0.1, 1.0, -23.0, 0.3}, {100, 1.0, 1.0, -22.1, 0.5},
      {10000, 1.0, 1.0, -5.5, 1.0}, {1000, 1.0, 0.12, -3.0, 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hz << " Hz x " << c.amplitude << " for " << c.seconds << " s");
    std::vector<float> tone = Sine(c.hz, c.amplitude, c.seconds);
    tone.resize(tone.size() + 44100, 0.0f);  // silence after it does not dilute it
    EXPECT_NEAR(mewlo::sound::LoudnessDb(tone), c.expected_db, c.tolerance_db);
  }
  // Stereo averages the channels' power: one silent channel is 3 dB down.
  const std::vector<float> mono = Sine(1000, 1.0, 0.5);
  std::vector<float> one_sided;
  for (float v : mono) one_sided.insert(one_sided.end(), {v, 0.0f});
  EXPECT_NEAR(mewlo::sound::LoudnessDb(one_sided, 2), -6.0, 0.3);
  EXPECT_LT(mewlo::sound::LoudnessDb({}), -100);
}

// Every sound is brought to one loudness, so no spot of the cat is much louder
// than another; the files as written are measured.
TEST(GeneratedSounds, AllAreWithinTwoDecibelsOfEachOthersLoudness) {
  double quietest = 0, loudest = -200;
  std::string quiet_name, loud_name;
  for (const Budget& b : kBudgets) {
    const auto wav = ParseWav(mewlo::host::ReadFileBytes(SoundsDir() + b.name));
    ASSERT_TRUE(wav) << b.name;
    std::vector<float> samples;
    for (std::int16_t v : wav->samples) samples.push_back(static_cast<float>(v) / 32768.0f);
    const double db = mewlo::sound::LoudnessDb(samples, wav->channels);
    if (db < quietest || quiet_name.empty()) quietest = db, quiet_name = b.name;
    if (db > loudest) loudest = db, loud_name = b.name;
  }
  EXPECT_LE(loudest - quietest, 2.0) << quiet_name << " " << quietest << " dB, " << loud_name << " " << loudest << " dB";
}

}  // namespace
