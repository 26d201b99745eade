// How loud a sound is heard: the loudest 100 ms of it, A-weighted, as RMS in dB
// relative to full scale (a full-scale 1 kHz sine reads -3 dB). Every sound is
// brought to one such loudness, so no spot of the cat is much louder than another.
#pragma once

#include <vector>

namespace mewlo::sound {

inline constexpr double kTargetLoudnessDb = -14.0;
inline constexpr double kPeakCeiling = 0.891;  // -1 dBFS

// `samples` interleaved, `channels` of them per frame; the channels' powers are
// averaged. Very quiet or empty input reads -120 dB.
double LoudnessDb(const std::vector<float>& samples, int channels = 1, double window_seconds = 0.1);

}  // namespace mewlo::sound
