// The captured audio and the sounds it is matched with; see audio_matching.h.
#include "e2e/audio_matching.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <span>
#include <stdexcept>

#include "behaviour/action_catalogue.h"
#include "e2e/support/child_process.h"
#include "host/files.h"
#include "host/sound/sample_decoder.h"
#include "host/sound/wav_reader.h"

namespace mewlo::e2e {

// The sampling thread starts as soon as the object is built and keeps polling the file's size
// until the object is destroyed.
AudioCapture::AudioCapture(std::string path) : path_(std::move(path)), thread_([this] { Sample(); }) {}

// Setting stop_ under the lock lets the thread see it at its next check; it sleeps only 4 ms
// between checks, so the join waits about one poll.
AudioCapture::~AudioCapture() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  thread_.join();
}

void AudioCapture::Sample() {
  for (;;) {
    struct stat st {};
    // A missing file is recorded as -1 bytes; Read skips those samples, and the drop from -1
    // upward never counts as a truncation.
    const double bytes = ::stat(path_.c_str(), &st) == 0 ? static_cast<double>(st.st_size) : -1.0;
    const double time = Now();
    {
      std::lock_guard lock(mutex_);
      if (stop_) return;
      // Only changes and the moments around them matter; a plateau is kept
      // as its two ends.
      if (sizes_.size() >= 2 && sizes_.back().second == bytes && sizes_[sizes_.size() - 2].second == bytes)
        sizes_.back().first = time;
      else
        sizes_.emplace_back(time, bytes);
    }
    // The poll interval bounds how precisely a growth can be timed: a growth is known only to lie
    // between two samples taken about 4 ms apart.
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
  }
}

namespace {

// Least squares y = a + b x over the points whose x lies within `half` of
// `around`, widening the window when too few do; y at x = `around`. Centred
// on the means: clock readings are large next to their differences.
std::optional<double> Fit(const std::vector<std::pair<double, double>>& points, double around, double half) {
  // The window doubles at most eight times, from `half` up to 128 times it (0.25 s becomes 32 s),
  // and each try needs at least 8 points.
  for (int widen = 0; widen < 8; ++widen, half *= 2) {
    std::vector<std::pair<double, double>> near;
    for (const auto& point : points)
      if (std::fabs(point.first - around) <= half) near.push_back(point);
    if (near.size() < 8) continue;
    double mx = 0, my = 0;
    for (const auto& [x, y] : near) {
      mx += x;
      my += y;
    }
    mx /= static_cast<double>(near.size());
    my /= static_cast<double>(near.size());
    double sxx = 0, sxy = 0;
    for (const auto& [x, y] : near) {
      sxx += (x - mx) * (x - mx);
      sxy += (x - mx) * (y - my);
    }
    // All points at one x give no slope; a wider window may bring in more spread.
    if (sxx <= 0) continue;
    // Because both sums are taken about the means, the intercept is never computed at x = 0, where
    // large clock values would lose precision.
    return my + sxy / sxx * (around - mx);
  }
  return std::nullopt;
}

// Bytes per frame and per second of the float stream, used to turn frames into byte offsets and
// seconds into byte spans.
constexpr double kFrameBytes = AudioCapture::kChannels * sizeof(float);
constexpr double kBytesPerSecond = AudioCapture::kRate * kFrameBytes;
// The stretch of stream (and of time) the local fits look at: long enough to
// average out the sampling, short enough to follow the driver's hiccups.
constexpr double kFitSeconds = 0.25;

}  // namespace

// Copies the sampled sizes under the lock, then reads the file outside it; the growth points pair
// each byte count with the midpoint of the two samples around the growth.
AudioCapture::Stream AudioCapture::Read() const {
  Stream stream;
  {
    std::lock_guard lock(mutex_);
    // The samples since the file was last made or truncated, and the one before.
    std::size_t first = 0;
    // A size smaller than the one before means the file was recreated or truncated; only the last
    // such start is kept.
    for (std::size_t i = 1; i < sizes_.size(); ++i)
      if (sizes_[i].second < sizes_[i - 1].second) first = i;
    for (std::size_t i = first; i < sizes_.size(); ++i) {
      const auto [time, bytes] = sizes_[i];
      if (bytes < 0) continue;
      if (stream.opened == 0) stream.opened = time;
      // Each growth shows that the stream's byte `bytes - 1` had been rendered
      // by then, and not yet at the sample before. Whatever the write and
      // buffering sizes, these moments lie on the stream's pace.
      const double before = i > 0 ? sizes_[i - 1].second : -1;
      // The first sample after a truncation counts as growth even when it is not larger than the
      // sample before it.
      if (i > 0 && bytes > 0 && (bytes > before || i == first))
        stream.growth.emplace_back(bytes, (time + sizes_[i - 1].first) / 2);
    }
  }
  const host::Bytes bytes = host::ReadFileBytes(path_);
  // Rounds down to whole frames so a partly written last frame is dropped.
  stream.samples.resize(bytes.size() / (kChannels * sizeof(float)) * kChannels);
  if (!stream.samples.empty()) std::memcpy(stream.samples.data(), bytes.data(), stream.samples.size() * sizeof(float));
  return stream;
}

// Reports whether the file shrank at a sample taken after `time`, meaning the output was reopened
// since then.
bool AudioCapture::OpenedAfter(double time) const {
  std::lock_guard lock(mutex_);
  for (std::size_t i = 1; i < sizes_.size(); ++i)
    if (sizes_[i].first > time && sizes_[i].second < sizes_[i - 1].second) return true;
  return false;
}

// Maps a frame to a clock time by fitting byte offset against time within a quarter second's worth
// of bytes; NaN when no fit is found.
double AudioCapture::Stream::TimeOf(double frame) const {
  return Fit(growth, frame * kFrameBytes, kFitSeconds * kBytesPerSecond).value_or(std::nan(""));
}

// The inverse mapping: it swaps each pair to (time, bytes), fits within 0.25 s of `time`, and
// converts the resulting bytes to frames.
double AudioCapture::Stream::FrameAt(double time) const {
  std::vector<std::pair<double, double>> by_time;  // (time, bytes)
  for (const auto& [bytes, t] : growth) by_time.emplace_back(t, bytes);
  return Fit(by_time, time, kFitSeconds).value_or(std::nan("")) / kFrameBytes;
}

namespace {

// Correlation is taken at a quarter of the capture's rate: the box average
// drowns the differences between our plain resampling and SDL's.
constexpr int kDecimate = 4;
constexpr auto kDecimateSize = static_cast<std::size_t>(kDecimate);

// Box average of each run of four samples; a remainder shorter than four is dropped, so 10 samples
// give 2.
std::vector<float> Decimate(std::span<const float> mono) {
  std::vector<float> out(mono.size() / kDecimateSize);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float sum = 0;
    for (std::size_t k = 0; k < kDecimateSize; ++k) sum += mono[i * kDecimateSize + k];
    out[i] = sum / kDecimate;
  }
  return out;
}

// A normalised dot product over the shorter span, without removing the mean; the result lies in
// [-1, 1] and is 0 when either span is silent.
double Correlation(std::span<const float> a, std::span<const float> b) {
  const std::size_t n = std::min(a.size(), b.size());
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < n; ++i) {
    ab += double{a[i]} * b[i];
    aa += double{a[i]} * a[i];
    bb += double{b[i]} * b[i];
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

}  // namespace

// Returns the first frame at or after `from` that holds any sample louder than 1e-6, converting
// the sample index back to a frame index.
std::optional<std::size_t> AudioCapture::Stream::Onset(std::size_t from) const {
  for (std::size_t i = from * kChannels; i < samples.size(); ++i)
    if (std::fabs(samples[i]) > 1e-6f) return i / kChannels;
  return std::nullopt;
}

// Each sound is mixed to mono and resampled to the capture's rate, so its samples line up frame
// for frame with the stream's.
SoundSet::SoundSet(const std::string& folder) {
  for (const std::string& name : AllSoundNames()) {
    const host::Bytes bytes = host::ReadFileBytes(folder + "/" + name);
    const auto wav = host::ReadWav(bytes);
    if (!wav) throw std::runtime_error("cannot read " + name);
    const host::DecodedSound decoded = host::DecodeSamples(*wav);
    const auto channels = static_cast<std::size_t>(decoded.format.channels);
    if (channels == 0) throw std::runtime_error("cannot decode " + name);
    const std::size_t frames = decoded.samples.size() / channels;
    std::vector<float> mono(frames);
    for (std::size_t f = 0; f < frames; ++f) {
      float sum = 0;
      for (std::size_t c = 0; c < channels; ++c) sum += decoded.samples[f * channels + c];
      mono[f] = sum / static_cast<float>(channels);
    }
    // Linear interpolation to the capture's rate.
    Sound sound{name, {}, 0};
    // With a source at half the capture rate the step is 0.5, so each source frame yields two
    // samples.
    const double step = static_cast<double>(decoded.format.rate) / AudioCapture::kRate;
    // Stopping before the last frame keeps i + 1 inside the buffer.
    for (double at = 0; at + 1 < static_cast<double>(frames); at += step) {
      const auto i = static_cast<std::size_t>(at);
      const double w = at - static_cast<double>(i);
      sound.mono.push_back(static_cast<float>(mono[i] * (1 - w) + mono[i + 1] * w));
    }
    while (sound.lead < sound.mono.size() && std::fabs(sound.mono[sound.lead]) <= 1e-6f) ++sound.lead;
    sounds_.push_back(std::move(sound));
  }
}

const SoundSet::Sound& SoundSet::Find(const std::string& name) const {
  for (const Sound& sound : sounds_)
    if (sound.name == name) return sound;
  throw std::runtime_error("no sound " + name);
}

std::size_t SoundSet::Lead(const std::string& name) const { return Find(name).lead; }

double SoundSet::Seconds(const std::string& name) const {
  return static_cast<double>(Find(name).mono.size()) / AudioCapture::kRate;
}

// Correlates the sound's [from, to) seconds with the stream at every lag within ±search_seconds of
// `start` + from, and returns the best score.
double SoundSet::Score(const AudioCapture::Stream& stream, const std::string& name, std::ptrdiff_t start,
                       double from, double to, double search_seconds) const {
  const Sound& sound = Find(name);
  const auto first = std::min(sound.mono.size(), static_cast<std::size_t>(from * AudioCapture::kRate));
  const auto end = std::min(sound.mono.size(), static_cast<std::size_t>(to * AudioCapture::kRate));
  if (first >= end) return 0;
  const std::vector<float> reference = Decimate(std::span(sound.mono).subspan(first, end - first));
  const auto search = static_cast<std::ptrdiff_t>(search_seconds * AudioCapture::kRate);
  const std::ptrdiff_t at = start + static_cast<std::ptrdiff_t>(first);
  // The stream around there, mixed to mono and decimated from each phase.
  const std::ptrdiff_t low = std::max<std::ptrdiff_t>(0, at - search);
  const std::ptrdiff_t high =
      std::min(static_cast<std::ptrdiff_t>(stream.frames()), at + search + static_cast<std::ptrdiff_t>(end - first));
  // Returns 0 until the stream holds the whole search span after the expected position.
  if (high <= low || high < at + search + static_cast<std::ptrdiff_t>(end - first)) return 0;  // not all captured
  std::vector<float> mono(static_cast<std::size_t>(high - low));
  for (std::size_t f = 0; f < mono.size(); ++f) {
    const std::size_t s = 2 * (static_cast<std::size_t>(low) + f);
    mono[f] = (stream.samples[s] + stream.samples[s + 1]) / 2;
  }
  std::vector<std::vector<float>> phases;
  // Decimating from each of the four offsets lets any lag reuse a decimated copy: an offset of 10
  // picks phase 2 at index 2.
  for (std::size_t phase = 0; phase < kDecimateSize; ++phase)
    phases.push_back(Decimate(std::span(mono).subspan(std::min(phase, mono.size()))));
  double best = 0;
  for (std::ptrdiff_t lag = -search; lag <= search; ++lag) {
    const std::ptrdiff_t offset = at + lag - low;
    if (offset < 0) continue;
    const std::vector<float>& heard = phases[static_cast<std::size_t>(offset) % kDecimateSize];
    const std::size_t index = static_cast<std::size_t>(offset) / kDecimateSize;
    if (index + reference.size() > heard.size()) continue;
    best = std::max(best, Correlation(std::span(heard).subspan(index, reference.size()), reference));
  }
  return best;
}

// For each sound, aligns its lead with the onset, scores its first half second within ±2 ms, and
// sorts the sounds by score, best first; ties may come in any order.
std::vector<SoundSet::Match> SoundSet::Rank(const AudioCapture::Stream& stream, std::size_t onset) const {
  std::vector<Match> ranking;
  for (const Sound& sound : sounds_) {
    const auto start = static_cast<std::ptrdiff_t>(onset) - static_cast<std::ptrdiff_t>(sound.lead);
    ranking.push_back({sound.name, Score(stream, sound.name, start, 0.0, 0.5, 0.002)});
  }
  std::sort(ranking.begin(), ranking.end(), [](const Match& a, const Match& b) { return a.score > b.score; });
  return ranking;
}

std::optional<HeardSound> FirstSoundAfter(const AudioCapture& audio, const SoundSet& sounds, double after) {
  AudioCapture::Stream stream = audio.Read();
  if (stream.growth.empty() || stream.frames() == 0) return std::nullopt;
  // Opened after that moment: the whole stream is later.
  const double from = stream.opened > after ? 0.0 : std::max(0.0, stream.FrameAt(after));
  if (!std::isfinite(from)) return std::nullopt;
  const std::optional<std::size_t> onset = stream.Onset(static_cast<std::size_t>(from));
  if (!onset) return std::nullopt;
  HeardSound heard;
  heard.ranking = sounds.Rank(stream, *onset);
  // The best match's lead is subtracted, so frame and start refer to where that sound's samples
  // begin rather than to its first audible sample.
  heard.frame = static_cast<std::ptrdiff_t>(*onset) - static_cast<std::ptrdiff_t>(sounds.Lead(heard.ranking.front().name));
  heard.start = stream.TimeOf(static_cast<double>(heard.frame));
  heard.stream = std::move(stream);
  return heard;
}

::testing::AssertionResult SilentBetween(const AudioCapture& audio, double from, double to) {
  // A reopened output counts as not silent, even before its samples are checked.
  if (audio.OpenedAfter(from)) return ::testing::AssertionFailure() << "the audio output was opened";
  const AudioCapture::Stream stream = audio.Read();
  if (stream.growth.empty()) return ::testing::AssertionSuccess();  // never opened
  const double first = std::max(0.0, stream.FrameAt(from));
  // The end is clamped to the captured frames, so a `to` beyond the stream checks only what was
  // captured.
  const double last = std::min(static_cast<double>(stream.frames()), stream.FrameAt(to));
  if (!std::isfinite(first) || !std::isfinite(last))
    return ::testing::AssertionFailure() << "the stream cannot be placed in time";
  const std::optional<std::size_t> onset = stream.Onset(static_cast<std::size_t>(first));
  // Only an onset before `last` fails; sound that starts after `to` is allowed.
  if (onset && static_cast<double>(*onset) < last)
    return ::testing::AssertionFailure() << "a sound at " << stream.TimeOf(static_cast<double>(*onset)) - from << " s";
  return ::testing::AssertionSuccess();
}

}  // namespace mewlo::e2e
