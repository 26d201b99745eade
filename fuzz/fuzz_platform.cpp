// FuzzPlatform's two working parts: the checked conversion and the process end.
#include "fuzz/fuzz_platform.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "host/sdl/audio_output.h"

namespace mewlo::fuzz {
namespace {

// Prints which rule failed and aborts, so a bad conversion ends the run as a crash instead of
// returning a result.
void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "sample conversion: %s\n", what);
  std::abort();
}

}  // namespace

std::vector<float> FuzzPlatform::ConvertAudio(std::span<const float> samples, host::AudioFormat from,
                                              host::AudioFormat to) {
  std::vector<float> out = host::sdl::ConvertSamples(samples, from, to);
  // An empty result passes unchecked, so a zero rate or channel count is only rejected when it
  // still yields samples.
  if (out.empty()) return out;
  Require(from.rate > 0 && from.channels > 0 && to.rate > 0 && to.channels > 0,
          "a result for an impossible format");
  Require(out.size() % static_cast<std::size_t>(to.channels) == 0, "a partial frame");
  // Integer division drops a trailing partial input frame.
  const std::uint64_t in_frames = samples.size() / static_cast<std::size_t>(from.channels);
  // The input's duration at the new rate, rounded up.
  const std::uint64_t most = (in_frames * static_cast<std::uint64_t>(to.rate) + static_cast<std::uint64_t>(from.rate) - 1) /
                             static_cast<std::uint64_t>(from.rate);
  // Example: 100 frames from 44100 Hz to 48000 Hz gives (4800000 + 44099) / 44100 = 109, so up to
  // 109 output frames pass; the sum is 64-bit so frames times rate cannot wrap.
  Require(out.size() / static_cast<std::size_t>(to.channels) <= most, "longer than the input");
  for (float v : out) Require(std::isfinite(v), "a sample that is not finite");
  return out;
}

// Aborts rather than exiting, so a reader that asks to end the process shows up as a crash with
// its code on stderr.
void FuzzPlatform::EndProcess(int code) {
  std::fprintf(stderr, "the reader ended the process with %d\n", code);
  std::abort();
}

}  // namespace mewlo::fuzz
