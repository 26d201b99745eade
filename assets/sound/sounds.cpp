// Which recipe makes which file, the finishing every sound gets, and the WAV encoder.
#include "assets/sound/sounds.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "assets/sound/loudness.h"
#include "assets/sound/recipes.h"

namespace mewlo::sound {
namespace {

struct Entry {
  std::string_view name;
  std::function<Signal(Signal& right)> make;  // `right` is filled for stereo sounds only
};

Entry Mono(std::string_view name, std::function<Signal()> make) {
  return {name, [make = std::move(make)](Signal&) { return make(); }};
}

const std::vector<Entry>& Table() {
  using namespace recipe;
  static const std::vector<Entry> table = {
      Mono("scratch_kratzen.wav", ClawsOnGlass),
      Mono("angry.wav", Hiss),
      Mono("cymbal.wav", Cymbal),
      Mono("pour_milk.wav", PourMilk),
      Mono("p_drink_milk.wav", Lapping),
      Mono("p_eat.wav", Munching),
      Mono("fart001.wav", [] { return Fart(0); }),
      Mono("fart002.wav", [] { return Fart(1); }),
      Mono("fart003.wav", [] { return Fart(2); }),
      Mono("p_foot3.wav", [] { return StompAndYelp(0); }),
      Mono("p_foot4.wav", [] { return StompAndYelp(1); }),
      Mono("purr.wav", Purr),
      {"p_stars2s.wav", DizzyStars},
      Mono("slap2.wav", PieSlap),
      Mono("p_sneeze.wav", Sneeze),
      Mono("p_meuu.wav", GroaningMeow),
      Mono("p_belly1.wav", TrillQuestion),
      Mono("p_belly2.wav", Yawn),
  };
  return table;
}

// The channels as one interleaved buffer, for measuring.
std::vector<float> Interleaved(const Signal& left, const Signal& right) {
  if (right.empty()) return left;
  std::vector<float> out(left.size() * 2);
  for (std::size_t i = 0; i < left.size(); ++i) {
    out[2 * i] = left[i];
    out[2 * i + 1] = right[i];
  }
  return out;
}

// Offline peak limiter: the gain each sample needs to stay under the ceiling,
// reached 2 ms ahead of the peak and let go over 60 ms, so a loud click or thud
// is tucked under the ceiling without pumping the rest of the sound.
void Limit(Signal& left, Signal& right, double ceiling) {
  const std::size_t n = left.size();
  std::vector<double> gain(n, 1.0);
  for (std::size_t i = 0; i < n; ++i) {
    const double level = std::max(std::fabs(left[i]), right.empty() ? 0.0f : std::fabs(right[i]));
    if (level > ceiling) gain[i] = ceiling / level;
  }
  const double release = 1.0 / (0.060 * kRate), attack = 1.0 / (0.002 * kRate);
  for (std::size_t i = 1; i < n; ++i) gain[i] = std::min(gain[i], gain[i - 1] + release);
  for (std::size_t i = n - 1; i-- > 0;) gain[i] = std::min(gain[i], gain[i + 1] + attack);
  for (Signal* channel : {&left, &right})
    for (std::size_t i = 0; i < channel->size(); ++i) (*channel)[i] *= static_cast<float>(gain[i]);
}

// No DC, one loudness for every sound with no peak past the ceiling, and edges
// that start and end at zero.
void Finish(Signal& left, Signal& right) {
  for (Signal* channel : {&left, &right}) {
    if (channel->empty()) continue;
    Filter(*channel, Biquad::HighPass(25, 0.707));
  }
  const int channels = right.empty() ? 1 : 2;
  if (std::max(Peak(left), Peak(right)) > 0) {
    // Limiting takes a little loudness away, so the gain is found in a few rounds.
    const Signal dry_left = left, dry_right = right;
    double gain_db = kTargetLoudnessDb - LoudnessDb(Interleaved(left, right), channels);
    for (int round = 0; round < 8; ++round) {
      left = dry_left;
      right = dry_right;
      const auto gain = static_cast<float>(std::pow(10.0, gain_db / 20));
      for (Signal* channel : {&left, &right})
        for (float& v : *channel) v *= gain;
      Limit(left, right, kPeakCeiling);
      const double miss = kTargetLoudnessDb - LoudnessDb(Interleaved(left, right), channels);
      if (std::fabs(miss) < 0.1) break;
      gain_db += miss;
    }
  }
  for (Signal* channel : {&left, &right})
    if (!channel->empty()) FadeEdges(*channel, 0.003, 0.02);
}

// Little-endian fields written into a buffer of known size.
struct Writer {
  std::vector<std::uint8_t>& out;
  std::size_t at = 0;
  void Le(std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at++] = static_cast<std::uint8_t>(value >> (8 * i));
  }
  void Tag(std::string_view four) {
    for (char c : four) out[at++] = static_cast<std::uint8_t>(c);
  }
};

}  // namespace

double GeneratedSound::Seconds() const {
  return channels > 0 ? static_cast<double>(samples.size()) / channels / kRate : 0.0;
}

std::vector<std::string_view> RecipeNames() {
  std::vector<std::string_view> names;
  for (const Entry& e : Table()) names.push_back(e.name);
  return names;
}

GeneratedSound MakeSound(std::string_view name) {
  GeneratedSound sound;
  sound.name = std::string(name);
  const auto& table = Table();
  const auto it = std::find_if(table.begin(), table.end(), [&](const Entry& e) { return e.name == name; });
  if (it == table.end()) return sound;
  Signal right;
  Signal left = it->make(right);
  if (!right.empty()) right.resize(left.size(), 0.0f);
  Finish(left, right);
  if (right.empty()) {
    sound.samples = std::move(left);
    return sound;
  }
  sound.channels = 2;
  sound.samples.resize(left.size() * 2);
  for (std::size_t i = 0; i < left.size(); ++i) {
    sound.samples[2 * i] = left[i];
    sound.samples[2 * i + 1] = right[i];
  }
  return sound;
}

std::vector<std::uint8_t> EncodeWav(const GeneratedSound& sound) {
  const auto channels = static_cast<std::uint32_t>(sound.channels);
  const auto data_bytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
  std::vector<std::uint8_t> out(44 + data_bytes);
  Writer w{out};
  w.Tag("RIFF");
  w.Le(36 + data_bytes, 4);
  w.Tag("WAVE");
  w.Tag("fmt ");
  w.Le(16, 4);
  w.Le(1, 2);  // PCM
  w.Le(channels, 2);
  w.Le(kRate, 4);
  w.Le(kRate * channels * 2, 4);  // bytes per second
  w.Le(channels * 2, 2);          // bytes per frame
  w.Le(16, 2);
  w.Tag("data");
  w.Le(data_bytes, 4);
  for (float v : sound.samples) {
    const auto q = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    w.Le(static_cast<std::uint16_t>(q), 2);
  }
  return out;
}

}  // namespace mewlo::sound
