// The one sound output on Windows: waveOut, fed by the host's mixer from a
// thread of our own, 16-bit stereo at 48 kHz in four 10 ms buffers.
//
// Why waveOut and not WASAPI: it needs no COM on the audio thread, takes the
// default device with one call, and reports a device that went away as an
// error from waveOutWrite, where WASAPI needs a notification client and a
// rebuilt stream. On current Windows it runs over WASAPI's shared mode anyway;
// the cost is some 10-20 ms more latency than a hand-made shared-mode stream,
// which the sound cues (50 ms frames) do not notice.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <atomic>
#include <span>
#include <thread>
#include <vector>

#include "host/platform.h"

namespace mewlo::host::win32 {

class AudioOutput {
 public:
  AudioOutput() = default;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;
  ~AudioOutput() { Close(); }

  // False when no device opens; then one line on stderr, once per process.
  bool Open(AudioSource& source, AudioFormat& got);
  // Returns when the feeding thread no longer calls the source.
  void Close();

 private:
  void Feed();

  HWAVEOUT device_ = nullptr;
  HANDLE done_ = nullptr;  // signalled by the device when a buffer comes back
  AudioSource* source_ = nullptr;
  std::atomic<bool> stop_{false};
  std::thread feeder_;
  std::vector<std::vector<std::int16_t>> buffers_;
  std::vector<WAVEHDR> headers_;
};

// Interleaved float samples from one rate and channel count to another (linear
// interpolation); empty for formats outside 1..8 channels or rates <= 0.
std::vector<float> ConvertSamples(std::span<const float> samples, AudioFormat from, AudioFormat to);

}  // namespace mewlo::host::win32
