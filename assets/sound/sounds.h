// The toy's sounds, each made from its own recipe with a fixed seed, and the file
// format they are written in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mewlo::sound {

struct GeneratedSound {
  std::string name;            // file name below the sounds folder, "purr.wav"
  int channels = 1;            // 1 or 2
  std::vector<float> samples;  // interleaved frames, -1..1, at kRate
  double Seconds() const;
};

// Every sound there is a recipe for, in a fixed order.
std::vector<std::string_view> RecipeNames();
// The sound of that name made afresh; empty samples when there is no recipe.
GeneratedSound MakeSound(std::string_view name);

// A RIFF/WAVE file: 16-bit PCM at kRate, the sound's channel count.
std::vector<std::uint8_t> EncodeWav(const GeneratedSound& sound);

}  // namespace mewlo::sound
