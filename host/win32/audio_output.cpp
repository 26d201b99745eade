/*
 * Plays the host's mixed sound through waveOut. Open fixes 16-bit stereo at 48 kHz, prepares four
 * 10 ms buffers and starts a thread running Feed. Feed refills each buffer the device has marked
 * done with the source's float samples, converts them to 16-bit and queues the buffer again, then
 * waits on the device's event. Close stops that thread before it resets and unprepares the
 * buffers, because the thread writes them. ConvertSamples separately maps interleaved float
 * samples between channel counts and rates.
 */
#include "host/win32/audio_output.h"

#include <algorithm>
#include <cmath>

namespace mewlo::host::win32 {
namespace {

constexpr int kRate = 48000;
constexpr int kChannels = 2;
// 480 frames at 48000 per second is 10 ms; each buffer holds 960 int16 values.
constexpr int kBufferFrames = 480;  // 10 ms
constexpr int kBufferCount = 4;
constexpr int kMaxChannels = 8;

std::int16_t ToPcm16(float v) {
  if (!(v == v)) return 0;  // NaN
  // Clamped to -1..1 and scaled by 32767, so 1.0 gives 32767 and -1.0 gives -32767, never -32768.
  return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

bool AudioOutput::Open(AudioSource& source, AudioFormat& got) {
  Close();
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = kChannels;
  format.nSamplesPerSec = kRate;
  format.wBitsPerSample = 16;
  format.nBlockAlign = kChannels * 2;
  format.nAvgBytesPerSec = kRate * format.nBlockAlign;
  // An auto-reset event that the device signals as each buffer comes back, so Feed can sleep
  // between refills.
  done_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (!done_) return false;
  const MMRESULT rc = waveOutOpen(&device_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(done_), 0,
                                  CALLBACK_EVENT);
  if (rc != MMSYSERR_NOERROR) {
    device_ = nullptr;
    CloseHandle(done_);
    done_ = nullptr;
    return false;  // the sound player says so, once
  }
  source_ = &source;
  buffers_.assign(kBufferCount, std::vector<std::int16_t>(kBufferFrames * kChannels));
  headers_.assign(kBufferCount, WAVEHDR{});
  for (int i = 0; i < kBufferCount; ++i) {
    headers_[i].lpData = reinterpret_cast<LPSTR>(buffers_[i].data());
    headers_[i].dwBufferLength = static_cast<DWORD>(buffers_[i].size() * sizeof(std::int16_t));
    waveOutPrepareHeader(device_, &headers_[i], sizeof(WAVEHDR));
    // Marked done so that Feed's first pass fills and queues all four buffers.
    headers_[i].dwFlags |= WHDR_DONE;  // free to fill
  }
  stop_ = false;
  // Started last, because Feed reads source_, headers_ and buffers_, which must already be set up.
  feeder_ = std::thread([this] { Feed(); });
  got = {kRate, kChannels};
  return true;
}

void AudioOutput::Feed() {
  std::vector<float> mixed(kBufferFrames * kChannels);
  while (!stop_) {
    bool failed = false;
    for (int i = 0; i < kBufferCount && !stop_; ++i) {
      WAVEHDR& header = headers_[i];
      if (!(header.dwFlags & WHDR_DONE)) continue;
      std::fill(mixed.begin(), mixed.end(), 0.0f);
      try {
        source_->Render(mixed.data(), kBufferFrames, kChannels);
      } catch (...) {
        std::fill(mixed.begin(), mixed.end(), 0.0f);  // nothing escapes the audio thread
      }
      std::transform(mixed.begin(), mixed.end(), buffers_[i].begin(), ToPcm16);
      // Cleared before the write, so later passes skip this buffer until the device marks it done
      // again.
      header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
      if (waveOutWrite(device_, &header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
        header.dwFlags |= WHDR_DONE;
        failed = true;  // the device went away: silence until the host reopens
      }
    }
    if (failed) break;
    // The 100 ms timeout lets the loop see stop_ even when no buffer returns; Close also sets the
    // event to wake it.
    WaitForSingleObject(done_, 100);
  }
}

void AudioOutput::Close() {
  if (!device_) return;
  stop_ = true;
  SetEvent(done_);
  // Joined before the reset, so the thread is not queuing buffers that are about to be unprepared.
  if (feeder_.joinable()) feeder_.join();
  waveOutReset(device_);  // returns every queued buffer
  for (WAVEHDR& header : headers_) waveOutUnprepareHeader(device_, &header, sizeof(WAVEHDR));
  waveOutClose(device_);
  device_ = nullptr;
  CloseHandle(done_);
  done_ = nullptr;
  source_ = nullptr;
  headers_.clear();
  buffers_.clear();
}

std::vector<float> ConvertSamples(std::span<const float> samples, AudioFormat from, AudioFormat to) {
  if (from.rate <= 0 || to.rate <= 0 || from.channels <= 0 || to.channels <= 0 || from.channels > kMaxChannels ||
      to.channels > kMaxChannels)
    return {};
  // Trailing samples that do not fill a whole frame are dropped.
  const std::size_t frames = samples.size() / static_cast<std::size_t>(from.channels);
  if (frames == 0) return {};
  const auto in_channels = static_cast<std::size_t>(from.channels);
  const auto out_channels = static_cast<std::size_t>(to.channels);
  // Channels first, at the source rate: mono spreads to every output channel,
  // many to mono is their mean, otherwise channel i keeps i (extra ones silent).
  std::vector<float> mapped(frames * out_channels, 0.0f);
  for (std::size_t f = 0; f < frames; ++f) {
    const float* in = samples.data() + f * in_channels;
    float* out = mapped.data() + f * out_channels;
    if (in_channels == 1) {
      std::fill(out, out + out_channels, in[0]);
    } else if (out_channels == 1) {
      float sum = 0;
      for (std::size_t c = 0; c < in_channels; ++c) sum += in[c];
      out[0] = sum / static_cast<float>(in_channels);
    } else {
      for (std::size_t c = 0; c < std::min(in_channels, out_channels); ++c) out[c] = in[c];
    }
  }
  if (from.rate == to.rate) return mapped;
  // The frame count is rounded to the nearest whole frame: 441 frames from 44100 to 48000 give
  // (441*48000+22050)/44100 = 480.
  const std::size_t wanted =
      static_cast<std::size_t>((static_cast<std::int64_t>(frames) * to.rate + from.rate / 2) / from.rate);
  std::vector<float> out(wanted * out_channels);
  const double step = static_cast<double>(from.rate) / to.rate;
  for (std::size_t f = 0; f < wanted; ++f) {
    const double position = static_cast<double>(f) * step;
    // Each output frame blends the two source frames around its position, and the last frame
    // repeats past the end. From 24000 to 48000 the step is 0.5, so frame 3 sits at 1.5: half of
    // frame 1 and half of frame 2.
    const auto i = std::min(static_cast<std::size_t>(position), frames - 1);
    const std::size_t j = std::min(i + 1, frames - 1);
    const auto t = static_cast<float>(position - static_cast<double>(i));
    for (std::size_t c = 0; c < out_channels; ++c)
      out[f * out_channels + c] = mapped[i * out_channels + c] * (1 - t) + mapped[j * out_channels + c] * t;
  }
  return out;
}

}  // namespace mewlo::host::win32
