// The voice mixer; see mixer.h. Voices move between three intrusive lists, so
// handing one between the threads is a pointer swap under the lock.

#include "host/sound/mixer.h"

#include <algorithm>
#include <utility>

namespace mewlo::host {

Mixer::~Mixer() { DropAll(); }

// Reads each next link before deleting the voice it came from.
void Mixer::FreeChain(Voice* chain) {
  while (chain) delete std::exchange(chain, chain->next);
}

// Runs on the caller's thread. It first frees the voices Render has retired, then drops input with
// no channels or less than one frame. Only whole frames count: 7 stereo samples give 3 frames, and
// the last sample is never played. The new voice goes on the front of incoming_ for the next
// Render to take.
void Mixer::Add(std::vector<float> samples, int channels, bool loop) {
  FreeFinished();
  if (channels <= 0 || samples.size() < static_cast<std::size_t>(channels)) return;
  // Made here, outside the lock and off the audio thread.
  auto* voice = new Voice;
  voice->channels = static_cast<std::size_t>(channels);
  voice->frames = samples.size() / voice->channels;
  voice->samples = std::move(samples);
  voice->loop = loop;
  live_.fetch_add(1, std::memory_order_acq_rel);
  std::lock_guard lock(mutex_);
  voice->next = incoming_;
  incoming_ = voice;
}

// Voices not yet heard are freed here and subtracted from live_. The playing ones are left to the
// audio thread, which walks playing_.
void Mixer::StopAll() {
  Voice* unheard = nullptr;
  {
    std::lock_guard lock(mutex_);
    unheard = std::exchange(incoming_, nullptr);
    stop_requested_ = true;  // the playing ones belong to Render, which drops them
  }
  int count = 0;
  for (Voice* v = unheard; v; v = v->next) ++count;
  live_.fetch_sub(count, std::memory_order_acq_rel);
  FreeChain(unheard);
  FreeFinished();
}

// Unlike StopAll, it frees playing_ directly and sets live_ to zero, both of which Render
// otherwise updates.
void Mixer::DropAll() {
  Voice* unheard = nullptr;
  Voice* finished = nullptr;
  {
    std::lock_guard lock(mutex_);
    unheard = std::exchange(incoming_, nullptr);
    finished = std::exchange(finished_, nullptr);
    stop_requested_ = false;
  }
  FreeChain(unheard);
  FreeChain(finished);
  FreeChain(std::exchange(playing_, nullptr));
  live_.store(0, std::memory_order_release);
}

void Mixer::FreeFinished() {
  Voice* finished = nullptr;
  {
    std::lock_guard lock(mutex_);
    finished = std::exchange(finished_, nullptr);
  }
  FreeChain(finished);
}

// Adds the voice into out until the buffer is full or the voice ends, wrapping a looping voice
// back to its start. A voice always has at least one frame, so each pass advances. Output channel
// c reads source channel min(c, last): mono plays on both stereo sides, and stereo into mono takes
// only the first channel. Example: 100 frames at position 90 with 32 frames asked and no loop
// mixes 10 frames, then returns false.
bool Mixer::MixVoice(Voice& voice, float* out, std::size_t frames, std::size_t channels) {
  std::size_t done = 0;
  while (done < frames) {
    if (voice.position == voice.frames) {
      if (!voice.loop) return false;
      voice.position = 0;
    }
    const std::size_t take = std::min(frames - done, voice.frames - voice.position);
    const float* src = voice.samples.data() + voice.position * voice.channels;
    float* dst = out + done * channels;
    if (voice.channels == channels) {
      for (std::size_t i = 0; i < take * channels; ++i) dst[i] += src[i];
    } else {
      const std::size_t last = voice.channels - 1;
      for (std::size_t f = 0; f < take; ++f)
        for (std::size_t c = 0; c < channels; ++c)
          dst[f * channels + c] += src[f * voice.channels + std::min(c, last)];
    }
    voice.position += take;
    done += take;
  }
  // A one-shot voice that ends exactly at the end of the buffer reports false now rather than one
  // call later.
  return voice.loop || voice.position < voice.frames;
}

// Runs on the audio thread. It zeroes the buffer because voices add into it, takes new voices and
// any stop request under the lock, and mixes and clamps outside the lock.
void Mixer::Render(float* out, int frames, int channels) {
  if (frames <= 0 || channels <= 0) return;
  const auto n_frames = static_cast<std::size_t>(frames);
  const auto n_channels = static_cast<std::size_t>(channels);
  std::fill(out, out + n_frames * n_channels, 0.0f);

  Voice* fresh = nullptr;
  bool stop = false;
  {
    std::lock_guard lock(mutex_);
    fresh = std::exchange(incoming_, nullptr);
    stop = std::exchange(stop_requested_, false);
  }
  Voice* done = nullptr;
  int ended = 0;
  if (stop) {
    // Only voices that were playing when StopAll ran; the fresh ones came after it.
    while (playing_) {
      Voice* v = std::exchange(playing_, playing_->next);
      v->next = std::exchange(done, v);
      ++ended;
    }
  }
  while (fresh) {
    Voice* v = std::exchange(fresh, fresh->next);
    v->next = std::exchange(playing_, v);
  }

  // Walks by link pointer so that an ended voice is unlinked in place.
  for (Voice** link = &playing_; *link;) {
    Voice* v = *link;
    if (MixVoice(*v, out, n_frames, n_channels)) {
      link = &v->next;
    } else {
      *link = v->next;
      v->next = std::exchange(done, v);
      ++ended;
    }
  }
  // The sum of several voices can go beyond full scale, so each sample is clamped to the range -1
  // to 1.
  for (std::size_t i = 0; i < n_frames * n_channels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);

  // Retired voices are only handed back here, never freed; FreeFinished deletes them on another
  // thread. live_ falls by the number of voices that ended.
  if (done) {
    Voice* tail = done;
    while (tail->next) tail = tail->next;
    std::lock_guard lock(mutex_);
    tail->next = std::exchange(finished_, done);
    live_.fetch_sub(ended, std::memory_order_acq_rel);
  }
}

}  // namespace mewlo::host
