// When which sound starts: the audio SDL's disk driver captures from the
// program, placed in wall time, and the built sounds to tell a stretch of it
// by the sound it holds.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace mewlo::e2e {

// SDL's disk driver writes 48 kHz stereo floats to a file, a buffer at a time,
// and truncates it whenever the program opens its output anew (the output
// closes after a few silent seconds). It sleeps per buffer and so drifts from
// the wall clock by a few per cent. A thread samples the file's size every
// 4 ms; the moments it grows place any stretch of the stream in wall time, to
// within a few milliseconds.
class AudioCapture {
 public:
  static constexpr int kRate = 48000;
  static constexpr int kChannels = 2;

  explicit AudioCapture(std::string path);
  ~AudioCapture();
  AudioCapture(const AudioCapture&) = delete;
  AudioCapture& operator=(const AudioCapture&) = delete;

  // The stream since the output was last opened.
  struct Stream {
    std::vector<float> samples;  // interleaved, kChannels per frame
    double opened = 0;           // wall time the file was made or last truncated
    // (bytes, time): by that time the file had grown to that many bytes.
    std::vector<std::pair<double, double>> growth;
    // The wall time at which stream frame `frame` was rendered, give or take
    // half a buffer, and the frame rendered at a wall time.
    double TimeOf(double frame) const;
    double FrameAt(double time) const;
    std::size_t frames() const { return samples.size() / kChannels; }
    // The first frame from `from` on that is not silent: the mixer renders
    // exact zeros while nothing plays, and a sound may start with a quiet
    // fade-in.
    std::optional<std::size_t> Onset(std::size_t from) const;
  };
  Stream Read() const;
  // Whether the output was opened (the file made or truncated) after `time`.
  bool OpenedAfter(double time) const;

 private:
  void Sample();
  std::string path_;
  mutable std::mutex mutex_;
  std::vector<std::pair<double, double>> sizes_;  // (time, bytes); -1: no file
  bool stop_ = false;
  std::thread thread_;
};

// The built sounds, each brought to the capture's rate and mixed to mono, so
// that a stretch of the captured stream can be told by the sound it holds.
class SoundSet {
 public:
  // The sounds in `folder` (the built sounds/).
  explicit SoundSet(const std::string& folder);
  struct Match {
    std::string name;
    double score = 0;  // normalised correlation, 1: the same waveform
  };
  // How well the part [from, to) seconds of sound `name` matches the stream
  // when the sound starts at stream frame `start`, give or take `search`.
  double Score(const AudioCapture::Stream& stream, const std::string& name, std::ptrdiff_t start,
               double from, double to, double search) const;
  // Every sound ranked by how well it matches the stream where a sound starts
  // at frame `onset` (the first frame that is not silent), best first.
  std::vector<Match> Rank(const AudioCapture::Stream& stream, std::size_t onset) const;
  // Frames of silence at the start of a sound, at the capture's rate.
  std::size_t Lead(const std::string& name) const;
  double Seconds(const std::string& name) const;

 private:
  struct Sound {
    std::string name;
    std::vector<float> mono;  // at the capture's rate
    std::size_t lead = 0;
  };
  const Sound& Find(const std::string& name) const;
  std::vector<Sound> sounds_;
};

// The first sound that starts after wall time `after`.
struct HeardSound {
  double start = 0;         // wall time
  std::ptrdiff_t frame = 0;  // where the sound itself begins in the stream
  std::vector<SoundSet::Match> ranking;
  AudioCapture::Stream stream;
};
std::optional<HeardSound> FirstSoundAfter(const AudioCapture& audio, const SoundSet& sounds,
                                          double after);
// No sound sounds from `from` to `to` (wall times), and none opened the output.
::testing::AssertionResult SilentBetween(const AudioCapture& audio, double from, double to);

}  // namespace mewlo::e2e
