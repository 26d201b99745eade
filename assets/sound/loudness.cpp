// A-weighting as the analogue curve's poles (20.6 Hz twice, 107.7 Hz, 737.9 Hz,
// 12.2 kHz twice) in three second-order sections, levelled to 0 dB at 1 kHz.
#include "assets/sound/loudness.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "assets/sound/synth.h"

namespace mewlo::sound {
namespace {

std::array<Biquad, 3> AWeighting() {
  // Two real poles in one section: the centre is their geometric mean and
  // Q = sqrt(f1 f2) / (f1 + f2).
  const double mid = std::sqrt(107.7 * 737.9);
  return {Biquad::HighPass(20.6, 0.5), Biquad::HighPass(mid, mid / (107.7 + 737.9)), Biquad::LowPass(12194, 0.5)};
}

double Weighted(std::array<Biquad, 3>& chain, float x) {
  for (Biquad& b : chain) x = b.Process(x);
  return x;
}

// The chain's gain at 1 kHz, measured once on a settled sine.
double GainAt1k() {
  static const double gain = [] {
    std::array<Biquad, 3> chain = AWeighting();
    double peak = 0;
    for (int i = 0; i < kRate / 2; ++i) {
      const double y = Weighted(chain, static_cast<float>(std::sin(2 * kPi * 1000.0 * i / kRate)));
      if (i > kRate / 4) peak = std::max(peak, std::fabs(y));
    }
    return peak;
  }();
  return gain;
}

}  // namespace

double LoudnessDb(const std::vector<float>& samples, int channels, double window_seconds) {
  constexpr double kFloor = -120;
  if (channels < 1 || samples.empty()) return kFloor;
  const auto ch = static_cast<std::size_t>(channels);
  const std::size_t frames = samples.size() / ch;
  // Squared A-weighted level per frame, the channels averaged.
  std::vector<double> power(frames, 0.0);
  const double norm = 1.0 / (GainAt1k() * GainAt1k() * static_cast<double>(ch));
  for (std::size_t c = 0; c < ch; ++c) {
    std::array<Biquad, 3> chain = AWeighting();
    for (std::size_t i = 0; i < frames; ++i) {
      const double y = Weighted(chain, samples[i * ch + c]);
      power[i] += y * y * norm;
    }
  }
  const std::size_t window = std::max<std::size_t>(1, std::min(frames, SamplesFor(window_seconds)));
  double sum = 0, loudest = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    sum += power[i];
    if (i >= window) sum -= power[i - window];
    if (i + 1 >= window) loudest = std::max(loudest, sum / static_cast<double>(window));
  }
  return loudest > 1e-12 ? 10 * std::log10(loudest) : kFloor;
}

}  // namespace mewlo::sound
