// The one sound output: an SDL audio device in float samples whose callback
// pulls from the host's mixer, and rate/channel conversion with SDL_AudioStream.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/platform.h"

namespace mewlo::host::sdl {

class AudioOutput {
 public:
  AudioOutput() = default;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;
  ~AudioOutput();

  // False when no device can be opened (no sound card, say).
  bool Open(AudioSource& source, AudioFormat& got);
  // Returns when the device's thread no longer calls the source.
  void Close();

 private:
  bool OpenDevice(AudioSource& source, AudioFormat& got);
  static void Pull(void* self, std::uint8_t* stream, int bytes);

  std::uint32_t device_ = 0;
  AudioSource* source_ = nullptr;
  int channels_ = 0;
};

// Interleaved float samples from one rate and channel count to another; empty
// for formats SDL cannot convert.
std::vector<float> ConvertSamples(std::span<const float> samples, AudioFormat from,
                                  AudioFormat to);

}  // namespace mewlo::host::sdl
