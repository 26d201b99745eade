// Turns a WAV's sample bytes into float samples in [-1, 1]: 8-bit unsigned, 16-,
// 24- and 32-bit signed PCM, 32- and 64-bit IEEE float, any channel count, any rate.
#pragma once

#include <vector>

#include "host/media.h"
#include "host/sound/wav_reader.h"

namespace mewlo::host {

struct DecodedSound {
  std::vector<float> samples;  // interleaved, format.channels per frame
  AudioFormat format;          // the file's own rate; 1 or 2 channels

  bool empty() const { return samples.empty(); }
};

// True when DecodeSamples can play this format: a known sample encoding, at least
// one channel, a rate above 0 that fits an int, and a block that holds every
// channel's sample. ADPCM, 12-bit PCM and the like are not playable.
bool CanDecode(const WavFormat& format);

// Every whole frame of the data, block by block; a partial frame at the end is
// dropped. More than two channels are mixed down to stereo: the even-numbered
// channels (0, 2, ...) make the left side, the odd ones the right, each side the
// average of its channels. Float samples outside [-1, 1] are clamped, NaN and
// infinities become silence. Empty when the format cannot be played.
DecodedSound DecodeSamples(const WavSound& sound);

}  // namespace mewlo::host
