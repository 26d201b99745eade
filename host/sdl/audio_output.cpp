// SDL audio device and conversion; see audio_output.h.
#include "host/sdl/audio_output.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace mewlo::host::sdl {
namespace {

constexpr int kWantedRate = 48000;
constexpr int kWantedChannels = 2;
// 10 ms at 48 kHz: short enough for cue timing, and a whole number of
// milliseconds, which keeps drivers that sleep per buffer (disk) in real time.
constexpr int kBufferFrames = 480;
constexpr int kMaxChannels = 8;

// The sound libraries under SDL (ALSA above all) write their probing to
// stderr when there is no device; a user can do nothing with those lines.
// Only the interface thread writes while this lasts: the audio thread has
// not started yet.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;
  ~QuietStderr() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }

 private:
  int saved_ = -1;
};

}  // namespace

AudioOutput::~AudioOutput() { Close(); }

bool AudioOutput::Open(AudioSource& source, AudioFormat& got) {
  // The sound player says in one line of ours when there is no output.
  QuietStderr quiet;
  return OpenDevice(source, got);
}

bool AudioOutput::OpenDevice(AudioSource& source, AudioFormat& got) {
  Close();
  // SDL picks the driver, honouring SDL_AUDIODRIVER.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = kWantedRate;
  want.format = AUDIO_F32SYS;
  want.channels = kWantedChannels;
  want.samples = kBufferFrames;
  want.callback = &AudioOutput::Pull;
  want.userdata = this;
  SDL_AudioSpec have{};
  source_ = &source;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    source_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  channels_ = have.channels;
  got.rate = have.freq;
  got.channels = have.channels;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOutput::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // joins the device's thread
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
  source_ = nullptr;
}

// Runs on SDL's audio thread. Nothing may escape it: silence instead.
void AudioOutput::Pull(void* self, std::uint8_t* stream, int bytes) {
  auto* output = static_cast<AudioOutput*>(self);
  const int channels = output->channels_;
  const int frames = channels > 0 ? bytes / (channels * static_cast<int>(sizeof(float))) : 0;
  std::memset(stream, 0, static_cast<std::size_t>(bytes));
  if (frames == 0 || !output->source_) return;
  try {
    output->source_->Render(reinterpret_cast<float*>(stream), frames, channels);
  } catch (...) {
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
  }
}

std::vector<float> ConvertSamples(std::span<const float> samples, AudioFormat from,
                                  AudioFormat to) {
  if (from.rate <= 0 || to.rate <= 0 || from.channels <= 0 || to.channels <= 0 ||
      from.channels > kMaxChannels || to.channels > kMaxChannels) {
    return {};
  }
  const std::size_t frames = samples.size() / static_cast<std::size_t>(from.channels);
  if (frames == 0) return {};
  if (from.rate == to.rate && from.channels == to.channels) {
    return {samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(frames * from.channels)};
  }
  SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(from.channels),
                                               from.rate, AUDIO_F32SYS,
                                               static_cast<Uint8>(to.channels), to.rate);
  if (!stream) return {};
  // SDL's resampler keeps its last 512 frames (at the lower rate) even after a
  // flush, so the tail gets silence to push it out, and the result is cut back
  // to the exact length.
  const std::int64_t lower = std::min(from.rate, to.rate);
  const std::size_t padding = static_cast<std::size_t>((2 * 512 * std::int64_t{from.rate} + lower - 1) / lower);
  const std::size_t wanted = static_cast<std::size_t>(
      (static_cast<std::int64_t>(frames) * to.rate + from.rate / 2) / from.rate);
  const std::vector<float> silence(padding * from.channels, 0.0f);
  const std::size_t in_bytes = frames * from.channels * sizeof(float);
  std::vector<float> out;
  if (in_bytes <= static_cast<std::size_t>(SDL_MAX_SINT32) &&
      SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(in_bytes)) == 0 &&
      SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size() * sizeof(float))) == 0 &&
      SDL_AudioStreamFlush(stream) == 0) {
    const int available = SDL_AudioStreamAvailable(stream);
    out.resize(static_cast<std::size_t>(available) / sizeof(float));
    const int got = SDL_AudioStreamGet(stream, out.data(), available);
    out.resize(std::min(got > 0 ? static_cast<std::size_t>(got) / sizeof(float) : 0,
                        wanted * to.channels));
    out.resize(out.size() - out.size() % static_cast<std::size_t>(to.channels));  // whole frames
  }
  SDL_FreeAudioStream(stream);
  return out;
}

}  // namespace mewlo::host::sdl
