// Which recipe makes which file, the finishing every sound gets, and the WAV encoder.
#include "assets/sound/sounds.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "assets/sound/recipes.h"

namespace mewlo::sound {
namespace {

struct Entry {
  std::string_view name;
  double peak;  // final level, full scale = 1; kept well below clipping
  std::function<Signal(Signal& right)> make;  // `right` is filled for stereo sounds only
};

Entry Mono(std::string_view name, double peak, std::function<Signal()> make) {
  return {name, peak, [make = std::move(make)](Signal&) { return make(); }};
}

const std::vector<Entry>& Table() {
  using namespace recipe;
  static const std::vector<Entry> table = {
      Mono("scratch_kratzen.wav", 0.7, ClawsOnGlass),
      Mono("angry.wav", 0.8, Hiss),
      Mono("cymbal.wav", 0.8, Cymbal),
      Mono("pour_milk.wav", 0.7, PourMilk),
      Mono("p_drink_milk.wav", 0.7, Lapping),
      Mono("p_eat.wav", 0.8, Munching),
      Mono("fart001.wav", 0.85, [] { return Fart(0); }),
      Mono("fart002.wav", 0.85, [] { return Fart(1); }),
      Mono("fart003.wav", 0.85, [] { return Fart(2); }),
      Mono("p_foot3.wav", 0.85, [] { return StompAndYelp(0); }),
      Mono("p_foot4.wav", 0.85, [] { return StompAndYelp(1); }),
      Mono("purr.wav", 0.75, Purr),
      {"p_stars2s.wav", 0.7, DizzyStars},
      Mono("slap2.wav", 0.85, PieSlap),
      Mono("p_sneeze.wav", 0.85, Sneeze),
      Mono("p_meuu.wav", 0.8, GroaningMeow),
      Mono("p_belly1.wav", 0.8, TrillQuestion),
      Mono("p_belly2.wav", 0.8, Chatter),
  };
  return table;
}

// No DC, the recipe's level, and edges that start and end at zero.
void Finish(Signal& left, Signal& right, double peak) {
  for (Signal* channel : {&left, &right}) {
    if (channel->empty()) continue;
    Filter(*channel, Biquad::HighPass(25, 0.707));
  }
  const float now = std::max(Peak(left), Peak(right));
  if (now > 0)
    for (Signal* channel : {&left, &right})
      for (float& v : *channel) v *= static_cast<float>(peak / now);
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
  Finish(left, right, it->peak);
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
