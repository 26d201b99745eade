// The building blocks of the sound generator: a seeded noise source, filters,
// oscillators, envelopes and a formant voice. Plain code over float buffers at one
// fixed rate, so every sound is made the same way, byte for byte, on every build.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mewlo::sound {

constexpr int kRate = 44100;              // samples per second
constexpr double kPi = 3.14159265358979323846;
using Signal = std::vector<float>;        // mono, -1..1

inline std::size_t SamplesFor(double seconds) {
  return seconds <= 0 ? 0 : static_cast<std::size_t>(seconds * kRate + 0.5);
}

// xorshift64*: small, fast and the same on every platform, so the noise of a
// sound depends only on its seed.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  std::uint64_t Next();
  double Uniform();                            // [0, 1)
  double Uniform(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  double Bipolar() { return 2.0 * Uniform() - 1.0; }

 private:
  std::uint64_t state_;
};

// Smoothed noise in about -1..1, for slow wobbles of loudness or pitch.
class Wander {
 public:
  Wander(Rng& rng, double hz);
  double Next();

 private:
  Rng& rng_;
  double k_;
  double a_ = 0, b_ = 0;
};

// One second-order section, coefficients after the usual audio-cookbook formulas.
class Biquad {
 public:
  static Biquad LowPass(double hz, double q);
  static Biquad HighPass(double hz, double q);
  static Biquad BandPass(double hz, double q);  // 0 dB at the centre
  static Biquad Peak(double hz, double q, double gain_db);
  float Process(float x);

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
};

// State-variable filter whose cutoff may change on every sample without blowing up
// (trapezoidal form), for sweeps and formants that move.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  Out Process(float x, double hz, double q);

 private:
  double ic1_ = 0, ic2_ = 0;
};

// Breakpoint curve: linear between (time s, value) points, flat outside them.
class Curve {
 public:
  Curve(std::initializer_list<std::array<double, 2>> points);
  double At(double t) const;

 private:
  std::vector<std::array<double, 2>> points_;
};

// Phase accumulator in cycles; the caller moves it by frequency / rate per sample.
struct Phase {
  double cycles = 0;
  double Advance(double hz) {
    cycles += hz / kRate;
    cycles -= static_cast<double>(static_cast<long long>(cycles));
    return cycles;
  }
};

// Band-limited sawtooth (polyBLEP), -1..1, for buzzy sources that must not alias.
float SawBlep(double phase, double increment);

// A vowel as four formants (Hz) with bandwidths (Hz).
struct Vowel {
  std::array<double, 4> f;
  std::array<double, 4> bw;
};
Vowel Mix(const Vowel& a, const Vowel& b, double t);  // t = 0 -> a, 1 -> b
Vowel Scaled(const Vowel& v, double factor);           // a shorter (smaller) tract

// One moment of a voice; the voice interpolates linearly between moments.
struct VoicePoint {
  double t;        // seconds from the start
  double f0;       // pitch, Hz
  double amp;      // 0..1
  Vowel vowel;
  double closure;  // 0 open mouth .. 1 closed (a hummed "m")
  double breath;   // noise share 0..1
};

struct VoiceStyle {
  double jitter = 0.01;   // random pitch wobble, fraction of f0
  double vibrato_hz = 0;  // slow pitch wobble
  double vibrato = 0;     // its depth, fraction of f0
  double rough = 0;       // subharmonic depth: a groan or rasp, 0..1
  double tilt = 1.0;      // source spectrum falls as 1/k^tilt
};

// Harmonic (additive) voice through a cascade of formant resonances, with breath
// noise through the same formants. Length: up to the last point's time.
Signal Voice(const std::vector<VoicePoint>& points, const VoiceStyle& style, Rng& rng);

// Vowels of an adult human tract; cat voices scale them up.
namespace vowels {
extern const Vowel kI, kE, kA, kO, kU, kM;
}

// Buffer helpers.
Signal Silence(double seconds);
Signal WhiteNoise(double seconds, Rng& rng);
void Filter(Signal& s, Biquad filter);
// Multiplies every sample by gain(t), t in seconds.
template <class Gain>
void Shape(Signal& s, Gain gain) {
  for (std::size_t i = 0; i < s.size(); ++i) s[i] *= static_cast<float>(gain(static_cast<double>(i) / kRate));
}
// A decaying sine whose pitch moves exponentially from `from` to `to` Hz (time
// constant `glide` s): bubbles rise, thumps fall, bells keep still.
Signal Ping(double from, double to, double glide, double decay, double seconds);
void MixInto(Signal& dst, const Signal& src, double at_seconds, double gain = 1.0);
float Peak(const Signal& s);
void Normalise(Signal& s, double peak);
// A new copy brought to the given peak: components are levelled before mixing.
Signal Levelled(Signal s, double peak = 1.0);
// Raised-cosine fades so the first and last samples are zero: no click.
void FadeEdges(Signal& s, double in_seconds, double out_seconds);
// Drops samples quieter than `floor` from the end (keeps a small tail to fade).
void TrimTail(Signal& s, double floor);

}  // namespace mewlo::sound
