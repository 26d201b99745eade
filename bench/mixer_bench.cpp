// Sound costs: mixing a second of overlapping sounds at 48 kHz stereo, as the
// audio thread does it in device-sized blocks, and getting a WAV ready to mix.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "host/sdl/sdl_platform.h"
#include "host/sound/mixer.h"
#include "host/sound/sample_decoder.h"
#include "host/sound/sound_player.h"
#include "host/sound/wav_reader.h"

namespace {

using mewlo::host::AudioFormat;
using mewlo::host::Bytes;

constexpr int kRate = 48000;
constexpr int kChannels = 2;
constexpr int kBlockFrames = 1024;  // what the device asks for per pull

std::vector<float> Tone(double hz, int frames, int channels, int rate) {
  std::vector<float> out(static_cast<std::size_t>(frames * channels));
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      out[static_cast<std::size_t>(f * channels + c)] =
          static_cast<float>(0.2 * std::sin(2.0 * std::numbers::pi * hz * f / rate));
  return out;
}

// Range(0) sounds overlap for the whole second (they loop).
void MixOneSecond(benchmark::State& state) {
  mewlo::host::Mixer mixer;
  for (int i = 0; i < state.range(0); ++i) mixer.Add(Tone(220.0 + 55.0 * i, kRate, kChannels, kRate), kChannels, true);
  std::vector<float> block(kBlockFrames * kChannels);
  for (auto _ : state) {
    for (int done = 0; done < kRate; done += kBlockFrames) {
      mixer.Render(block.data(), std::min(kBlockFrames, kRate - done), kChannels);
      benchmark::DoNotOptimize(block.data());
    }
  }
  state.SetLabel("1 s of audio");
}
BENCHMARK(MixOneSecond)->ArgName("sounds")->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

// A 2-second 16-bit WAV at 44.1 kHz, as the sound files are (most are mono).
Bytes TwoSecondWav(int channels) {
  constexpr int kWavRate = 44100;
  const std::vector<float> tone = Tone(440.0, 2 * kWavRate, channels, kWavRate);
  auto le = [](Bytes& out, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  const auto data_size = static_cast<std::uint32_t>(tone.size() * 2);
  Bytes wav = {'R', 'I', 'F', 'F'};
  le(wav, 36 + data_size, 4);
  wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  le(wav, 16, 4);
  le(wav, 1, 2);
  le(wav, static_cast<std::uint32_t>(channels), 2);
  le(wav, kWavRate, 4);
  le(wav, static_cast<std::uint32_t>(kWavRate * channels * 2), 4);
  le(wav, static_cast<std::uint32_t>(channels * 2), 2);
  le(wav, 16, 2);
  wav.insert(wav.end(), {'d', 'a', 't', 'a'});
  le(wav, data_size, 4);
  for (float s : tone) le(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(s * 32767.0f)), 2);
  return wav;
}

void ParseAndDecode(benchmark::State& state) {
  const Bytes wav = TwoSecondWav(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const auto sound = mewlo::host::ReadWav(wav);
    benchmark::DoNotOptimize(mewlo::host::DecodeSamples(*sound).samples.data());
  }
}
BENCHMARK(ParseAndDecode)->ArgName("channels")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// What PlaySoundBytes does before the sound reaches the mixer, SDL's resampler included.
void ParseDecodeConvert(benchmark::State& state) {
  const Bytes wav = TwoSecondWav(static_cast<int>(state.range(0)));
  mewlo::host::SdlPlatform platform;
  for (auto _ : state) {
    const auto sound = mewlo::host::ReadWav(wav);
    const std::vector<float> ready = mewlo::host::ConvertForDevice(*sound, AudioFormat{kRate, kChannels}, platform);
    benchmark::DoNotOptimize(ready.data());
  }
}
BENCHMARK(ParseDecodeConvert)->ArgName("channels")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
