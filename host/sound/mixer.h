// The voices that sound at the same time, summed into the audio device's buffer.
// The audio thread calls Render; everything else runs on the user-interface thread.
// The audio thread neither allocates nor frees: voices reach it through a short
// lock, and finished ones go back the same way for the user-interface thread to free.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

#include "host/media.h"

namespace mewlo::host {

class Mixer final : public AudioSource {
 public:
  Mixer() = default;
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;
  // Render must no longer be called (the device is closed).
  ~Mixer() override;

  // Starts a voice from the next Render on. `samples` are interleaved with
  // `channels` per frame, normally the device's own format. An empty sound is
  // not started. With `loop` the voice starts over after its last frame and
  // plays until stopped.
  void Add(std::vector<float> samples, int channels, bool loop);
  // Every voice falls silent from the next Render on.
  void StopAll();
  // Stops and frees every voice at once. Only while nothing calls Render.
  void DropAll();
  // Frees the voices the audio thread has finished with.
  void FreeFinished();
  // Voices added and not yet finished or stopped.
  int LiveVoices() const { return live_.load(std::memory_order_acquire); }

  // The sum of every voice, clamped to [-1, 1]. A voice with another channel
  // count than the output maps output channel c to its channel min(c, last).
  void Render(float* out, int frames, int channels) override;

 private:
  struct Voice {
    std::vector<float> samples;
    std::size_t channels = 0;
    std::size_t frames = 0;
    std::size_t position = 0;  // next frame to play
    bool loop = false;
    Voice* next = nullptr;
  };
  static void FreeChain(Voice* chain);
  // Adds this voice's next `frames` frames to `out`; false once it has ended.
  static bool MixVoice(Voice& voice, float* out, std::size_t frames, std::size_t channels);

  std::mutex mutex_;
  Voice* incoming_ = nullptr;    // guarded: added, not yet seen by Render
  Voice* finished_ = nullptr;    // guarded: handed back by Render, to be freed
  bool stop_requested_ = false;  // guarded
  Voice* playing_ = nullptr;     // Render's own (anyone's once Render cannot run)
  std::atomic<int> live_{0};
};

}  // namespace mewlo::host
