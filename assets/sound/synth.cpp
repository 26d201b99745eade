// Filters, oscillators, envelopes and the formant voice of the sound generator.
#include "assets/sound/synth.h"

#include <algorithm>
#include <cmath>

namespace mewlo::sound {

// The shifts scramble the state and the multiply scrambles the output. The xorshift step maps zero
// to zero, so the constructor replaces a zero seed.
std::uint64_t Rng::Next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545F4914F6CDD1Dull;
}

// Keeps the top 53 bits of Next and divides them by 2^53, so the result covers [0, 1) at full
// double precision and never reaches 1.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

// k_ is the one-pole coefficient 2π·hz/kRate. For hz = 2 it is about 0.000285, so the noise is
// smoothed over thousands of samples.
Wander::Wander(Rng& rng, double hz) : rng_(rng), k_(2.0 * kPi * hz / kRate) {}

double Wander::Next() {
  // Two one-pole smoothers; the gain brings the result back to about unit spread.
  a_ += (rng_.Bipolar() - a_) * k_;
  b_ += (a_ - b_) * k_;
  // Rare large excursions are clipped flat rather than passed on beyond -1..1.
  return std::clamp(b_ / std::sqrt(k_) * 3.0, -1.0, 1.0);
}

namespace {

struct Cookbook {
  double cosw, alpha;
};

// Shared by the biquad factories. hz is clamped to 10 Hz..0.49·kRate (about 21.6 kHz) so w0 stays
// below Nyquist, and alpha sets the bandwidth from q.
Cookbook Prepare(double hz, double q) {
  const double w0 = 2.0 * kPi * std::clamp(hz, 10.0, 0.49 * kRate) / kRate;
  return {std::cos(w0), std::sin(w0) / (2.0 * q)};
}

}  // namespace

// Every coefficient is divided by a0, so Process can treat the leading denominator term as 1.
Biquad Biquad::LowPass(double hz, double q) {
  const auto [c, alpha] = Prepare(hz, q);
  Biquad f;
  const double a0 = 1 + alpha;
  f.b0_ = (1 - c) / 2 / a0;
  f.b1_ = (1 - c) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

// The numerator sums to zero ((1+c)/2 - (1+c) + (1+c)/2), so DC is removed entirely.
Biquad Biquad::HighPass(double hz, double q) {
  const auto [c, alpha] = Prepare(hz, q);
  Biquad f;
  const double a0 = 1 + alpha;
  f.b0_ = (1 + c) / 2 / a0;
  f.b1_ = -(1 + c) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

// With b1 = 0 and b2 = -b0, the numerator vanishes at both DC and Nyquist.
Biquad Biquad::BandPass(double hz, double q) {
  const auto [c, alpha] = Prepare(hz, q);
  Biquad f;
  const double a0 = 1 + alpha;
  f.b0_ = alpha / a0;
  f.b1_ = 0;
  f.b2_ = -alpha / a0;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

Biquad Biquad::Peak(double hz, double q, double gain_db) {
  const auto [c, alpha] = Prepare(hz, q);
  // a is the square root of the linear gain: gain_db = 6 gives a ≈ 1.41 and a boost at hz of about
  // 2. With gain_db = 0 the numerator equals the denominator and the signal passes unchanged.
  const double a = std::pow(10.0, gain_db / 40.0);
  Biquad f;
  const double a0 = 1 + alpha / a;
  f.b0_ = (1 + alpha * a) / a0;
  f.b1_ = -2 * c / a0;
  f.b2_ = (1 - alpha * a) / a0;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha / a) / a0;
  return f;
}

// Transposed direct form II. z1_ and z2_ carry history between calls, so one Biquad must see one
// stream in sample order. The maths runs in double, and only the output is rounded to float.
float Biquad::Process(float x) {
  const double y = b0_ * x + z1_;
  z1_ = b1_ * x - a1_ * y + z2_;
  z2_ = b2_ * x - a2_ * y;
  return static_cast<float>(y);
}

Svf::Out Svf::Process(float x, double hz, double q) {
  // The cutoff is clamped before tan, which grows without bound near π/2. It is recomputed on
  // every call, so hz and q may change per sample.
  const double g = std::tan(kPi * std::clamp(hz, 10.0, 0.45 * kRate) / kRate);
  const double k = 1.0 / q;
  const double a1 = 1.0 / (1.0 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = x - ic2_;
  const double v1 = a1 * ic1_ + a2 * v3;
  const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
  // v1 is the band-pass and v2 the low-pass output. The high-pass is the input minus v2 and minus
  // v1 weighted by k = 1/q.
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k * v1 - v2)};
}

Curve::Curve(std::initializer_list<std::array<double, 2>> points) : points_(points) {}

// Scans linearly and expects points in time order. Before the first point it returns the first
// value, after the last the last value, and between them a straight line: for (0, 0), (1, 10) and
// t = 0.25 it gives 2.5. Two points at the same time make a step to the later value.
double Curve::At(double t) const {
  if (points_.empty()) return 0;
  if (t <= points_.front()[0]) return points_.front()[1];
  for (std::size_t i = 1; i < points_.size(); ++i) {
    if (t <= points_[i][0]) {
      const auto& a = points_[i - 1];
      const auto& b = points_[i];
      const double span = b[0] - a[0];
      return span <= 0 ? b[1] : a[1] + (b[1] - a[1]) * (t - a[0]) / span;
    }
  }
  return points_.back()[1];
}

float SawBlep(double phase, double increment) {
  // The naive saw jumps from 1 to -1 at the wrap. Within one increment either side, a quadratic is
  // subtracted so both sides meet at 0: at phase 0 the correction is -1, and just below 1 it is
  // +1.
  double saw = 2.0 * phase - 1.0;
  if (phase < increment) {
    const double t = phase / increment;
    saw -= t + t - t * t - 1.0;
  } else if (phase > 1.0 - increment) {
    const double t = (phase - 1.0) / increment;
    saw -= t * t + t + t + 1.0;
  }
  return static_cast<float>(saw);
}

// t is not clamped, so values outside 0..1 extrapolate beyond either vowel.
Vowel Mix(const Vowel& a, const Vowel& b, double t) {
  Vowel v{};
  for (std::size_t i = 0; i < 4; ++i) {
    v.f[i] = a.f[i] + (b.f[i] - a.f[i]) * t;
    v.bw[i] = a.bw[i] + (b.bw[i] - a.bw[i]) * t;
  }
  return v;
}

Vowel Scaled(const Vowel& v, double factor) {
  Vowel s = v;
  for (std::size_t i = 0; i < 4; ++i) {
    s.f[i] *= factor;
    s.bw[i] *= factor;
  }
  return s;
}

namespace vowels {
const Vowel kI{{270, 2290, 3010, 3500}, {60, 90, 150, 200}};
const Vowel kE{{530, 1840, 2480, 3500}, {60, 100, 140, 200}};
const Vowel kA{{730, 1090, 2440, 3400}, {80, 90, 120, 200}};
const Vowel kO{{570, 840, 2410, 3400}, {70, 80, 120, 200}};
const Vowel kU{{300, 870, 2240, 3300}, {60, 80, 120, 200}};
const Vowel kM{{250, 1100, 2300, 3300}, {60, 200, 300, 300}};
}  // namespace vowels

namespace {

// Gain of the formant cascade and the lips' closure at frequency hz.
double Envelope(const Vowel& v, double closure, double hz) {
  // Each formant multiplies by the resonance magnitude 1/sqrt((1-r²)² + (r·bw/f)²) with r = hz/f.
  // At hz = f this is f/bw, about 9.1 for kA's first formant, and far above f it falls as 1/r².
  double gain = 1.0;
  for (std::size_t i = 0; i < 4; ++i) {
    const double r = hz / v.f[i];
    const double d = 1.0 - r * r;
    const double damping = r * v.bw[i] / v.f[i];
    gain /= std::sqrt(d * d + damping * damping);
  }
  // The lips act as a 350 Hz low-pass, 1/√2 at 350 Hz and about 0.24 at 700 Hz. closure blends
  // from no effect at 0 to the full low-pass at 1.
  const double x = hz / 350.0;
  const double lips = 1.0 / std::sqrt(1.0 + x * x * x * x);
  return gain * ((1.0 - closure) + closure * lips);
}

// The caller keeps seg, and it only moves forward, so t must not decrease between calls. This
// keeps a whole voice linear in the number of points. Before the first point u clamps to 0; past
// the last, the last point is returned unchanged.
VoicePoint Interpolate(const std::vector<VoicePoint>& points, double t, std::size_t& seg) {
  while (seg + 1 < points.size() && t > points[seg + 1].t) ++seg;
  if (seg + 1 >= points.size()) return points.back();
  const VoicePoint& a = points[seg];
  const VoicePoint& b = points[seg + 1];
  const double span = b.t - a.t;
  const double u = span <= 0 ? 1.0 : std::clamp((t - a.t) / span, 0.0, 1.0);
  auto lerp = [u](double x, double y) { return x + (y - x) * u; };
  return {t, lerp(a.f0, b.f0), lerp(a.amp, b.amp), Mix(a.vowel, b.vowel, u), lerp(a.closure, b.closure),
          lerp(a.breath, b.breath)};
}

}  // namespace

Signal Voice(const std::vector<VoicePoint>& points, const VoiceStyle& style, Rng& rng) {
  if (points.empty()) return {};
  // One sample per 1/kRate s up to the last point's time.
  const std::size_t n = SamplesFor(points.back().t);
  constexpr std::size_t kBlock = 32;
  constexpr int kMaxHarmonics = 160;
  std::vector<float> voiced(n), breath(n), voiced_gain(n), breath_gain(n);
  std::array<double, kMaxHarmonics + 1> from{}, to{};
  Phase phase, half;
  double wander = 0;  // low-passed noise: the pitch jitter
  std::size_t seg = 0;
  std::array<Svf, 3> formant_noise;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const VoicePoint p = Interpolate(points, t, seg);
    // Pitch jitter is noise through a one-pole with coefficient 0.003 per sample. Its small spread
    // is then scaled by 40 and style.jitter.
    wander += (rng.Bipolar() - wander) * 0.003;
    const double f = p.f0 * (1.0 + style.jitter * wander * 40.0 +
                             style.vibrato * std::sin(2.0 * kPi * style.vibrato_hz * t));
    if (i % kBlock == 0) {
      // New harmonic weights for this block, normalised to unit power so the
      // loudness follows `amp` rather than the vowel.
      from = i == 0 ? std::array<double, kMaxHarmonics + 1>{} : to;
      double power = 0;
      // Harmonics at or above 16 kHz get zero weight: at f = 500 Hz only k = 1..31 sound. At most
      // 160 are summed, so below 100 Hz the top of the spectrum is cut short.
      for (int k = 1; k <= kMaxHarmonics; ++k) {
        const double hz = k * f;
        to[static_cast<std::size_t>(k)] =
            hz < 16000 ? Envelope(p.vowel, p.closure, hz) / std::pow(k, style.tilt) : 0.0;
        power += to[static_cast<std::size_t>(k)] * to[static_cast<std::size_t>(k)];
      }
      const double scale = power > 0 ? 1.0 / std::sqrt(power) : 0.0;
      for (double& a : to) a *= scale;
      if (i == 0) from = to;
    }
    const double u = static_cast<double>(i % kBlock) / kBlock;
    const double theta = 2.0 * kPi * phase.Advance(f);
    // sin(k theta) by the Chebyshev recurrence: one sin and one cos per sample.
    const double c2 = 2.0 * std::cos(theta);
    double s_prev = 0, s = std::sin(theta), sum = 0;
    for (std::size_t k = 1; k <= kMaxHarmonics; ++k) {
      sum += (from[k] + (to[k] - from[k]) * u) * s;
      const double next = c2 * s - s_prev;
      s_prev = s;
      s = next;
    }
    // A subharmonic at half pitch scales the voiced part between 1 and 1 - rough every two
    // periods; rough 0.6 swings it from 1 down to 0.4.
    const double sub = std::sin(2.0 * kPi * half.Advance(f * 0.5));
    voiced[i] = static_cast<float>(sum * (1.0 - style.rough * 0.5 * (1.0 + sub)));
    const float white = static_cast<float>(rng.Bipolar());
    float shaped = 0;
    // The same white sample goes through band-pass SVFs at the first three formants, with q =
    // f/(2·bw) and weights 1, 1/2 and 1/3.
    for (std::size_t k = 0; k < 3; ++k)
      shaped += formant_noise[k].Process(white, p.vowel.f[k], p.vowel.f[k] / p.vowel.bw[k] * 0.5).band /
                static_cast<float>(k + 1);
    breath[i] = shaped;
    // Gains are applied only after the loop, because the RMS normalisation needs the whole of each
    // stream.
    voiced_gain[i] = static_cast<float>(p.amp * (1.0 - p.breath));
    breath_gain[i] = static_cast<float>(p.amp * p.breath);
  }
  // Bring both parts to unit power before the envelopes weight them.
  auto rms = [](const std::vector<float>& x) {
    double e = 0;
    for (float v : x) e += static_cast<double>(v) * v;
    // The 1e-12 keeps an all-zero stream from dividing by zero.
    return x.empty() ? 1.0 : std::sqrt(e / static_cast<double>(x.size())) + 1e-12;
  };
  const double rv = rms(voiced), rb = rms(breath);
  Signal out(n);
  for (std::size_t i = 0; i < n; ++i)
    out[i] = static_cast<float>(voiced[i] / rv * voiced_gain[i] + breath[i] / rb * breath_gain[i]);
  return out;
}

Signal Silence(double seconds) { return Signal(SamplesFor(seconds), 0.0f); }

Signal WhiteNoise(double seconds, Rng& rng) {
  Signal s(SamplesFor(seconds));
  for (float& v : s) v = static_cast<float>(rng.Bipolar());
  return s;
}

// The filter is taken by value, so the caller's Biquad keeps its state unchanged.
void Filter(Signal& s, Biquad filter) {
  for (float& v : s) v = filter.Process(v);
}

Signal Ping(double from, double to, double glide, double decay, double seconds) {
  Signal s(SamplesFor(seconds));
  Phase phase;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // At t = glide the pitch has covered about 63% of the way from `from` to `to`.
    const double hz = to + (from - to) * std::exp(-t / glide);
    // 1 ms attack; the last 5 ms fade out so a cut-short ping does not click.
    const double edges = std::min({1.0, t / 0.001, (seconds - t) / 0.005});
    // Amplitude falls by 1/e every `decay` seconds.
    s[i] = static_cast<float>(edges * std::exp(-t / decay) * std::sin(2.0 * kPi * phase.Advance(hz)));
  }
  return s;
}

void MixInto(Signal& dst, const Signal& src, double at_seconds, double gain) {
  // dst grows with zeros when src runs past its end, and src is added onto existing content rather
  // than replacing it.
  const std::size_t at = SamplesFor(at_seconds);
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += static_cast<float>(src[i] * gain);
}

float Peak(const Signal& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  return peak;
}

void Normalise(Signal& s, double peak) {
  const float now = Peak(s);
  // Empty or all-zero buffers are left alone rather than divided by zero.
  if (now <= 0) return;
  const float scale = static_cast<float>(peak / now);
  for (float& v : s) v *= scale;
}

Signal Levelled(Signal s, double peak) {
  Normalise(s, peak);
  return s;
}

void FadeEdges(Signal& s, double in_seconds, double out_seconds) {
  const std::size_t n = s.size();
  // Each fade is at least 1 and at most n samples, so the first and last samples always become 0.
  // Fades longer than half the buffer overlap and multiply. A 4-sample fade-in gives gains 0,
  // 0.15, 0.5 and 0.85.
  const std::size_t fade_in = std::min(n, std::max<std::size_t>(1, SamplesFor(in_seconds)));
  const std::size_t fade_out = std::min(n, std::max<std::size_t>(1, SamplesFor(out_seconds)));
  for (std::size_t i = 0; i < fade_in; ++i)
    s[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / fade_in));
  for (std::size_t i = 0; i < fade_out; ++i)
    s[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / fade_out));
}

// Steps back over quiet samples, then keeps 10 ms (441 samples) past the last loud one, never
// lengthening s. An all-quiet buffer keeps at most 441 samples.
void TrimTail(Signal& s, double floor) {
  std::size_t last = s.size();
  while (last > 0 && std::fabs(s[last - 1]) < floor) --last;
  s.resize(std::min(s.size(), last + SamplesFor(0.01)));
}

}  // namespace mewlo::sound
