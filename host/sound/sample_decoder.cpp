// WAV sample bytes to floats; see sample_decoder.h. One read function per
// encoding, chosen once per sound, so the per-sample loop has no branches on format.

#include "host/sound/sample_decoder.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

#include "host/little_endian.h"

namespace mewlo::host {
namespace {

enum class Encoding { U8, S16, S24, S32, F32, F64 };

// Only the sample tag and container bits pick the encoding; an extensible file is judged by its
// sub-format tag, which SampleTag returns. Any other combination gives nothing, and CanDecode then
// rejects the format.
std::optional<Encoding> EncodingOf(const WavFormat& format) {
  switch (format.SampleTag()) {
    case kWavePcm:
      switch (format.bits) {
        case 8: return Encoding::U8;
        case 16: return Encoding::S16;
        case 24: return Encoding::S24;
        case 32: return Encoding::S32;
        default: return std::nullopt;
      }
    case kWaveFloat:
      switch (format.bits) {
        case 32: return Encoding::F32;
        case 64: return Encoding::F64;
        default: return std::nullopt;
      }
    default:
      return std::nullopt;
  }
}

// NaN and infinities become silence; finite values are clamped to [-1, 1] in double before
// narrowing.
float Sane(double v) { return std::isfinite(v) ? static_cast<float>(std::clamp(v, -1.0, 1.0)) : 0.0f; }

// One sample read per encoding; full scale maps to [-1, 1).
float ReadU8(const std::uint8_t* p) { return (static_cast<int>(p[0]) - 128) / 128.0f; }
float ReadS16(const std::uint8_t* p) {
  return static_cast<std::int16_t>(LoadLe16(p)) / 32768.0f;
}
float ReadS24(const std::uint8_t* p) {
  const std::uint32_t raw = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                            (static_cast<std::uint32_t>(p[2]) << 16);
  // Shifting left by 8 and then arithmetically right by 8 copies bit 23 into the top byte. For
  // example, bytes 00 00 80 give 0x800000, then -8388608, then -1.0.
  return static_cast<float>(static_cast<std::int32_t>(raw << 8) >> 8) / 8388608.0f;  // sign from bit 23
}
float ReadS32(const std::uint8_t* p) {
  // The 32-bit value is scaled in double, so it is divided exactly before being narrowed to float.
  return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(LoadLe32(p))) / 2147483648.0);
}
float ReadF32(const std::uint8_t* p) { return Sane(std::bit_cast<float>(LoadLe32(p))); }
float ReadF64(const std::uint8_t* p) {
  return Sane(std::bit_cast<double>(LoadLe64(p)));
}

template <float (*Read)(const std::uint8_t*)>
void DecodeWith(const WavSound& sound, std::size_t frames, std::vector<float>& out) {
  const std::size_t channels = sound.format.channels;
  // The frame pointer advances by block_align, not channels*step, so any padding after the samples
  // in a block is skipped.
  const std::size_t step = sound.format.bits / 8;
  const std::uint8_t* frame = sound.data.data();
  float* dst = out.data();
  for (std::size_t f = 0; f < frames; ++f, frame += sound.format.block_align) {
    if (channels <= 2) {
      for (std::size_t c = 0; c < channels; ++c) *dst++ = Read(frame + c * step);
      continue;
    }
    float sum[2] = {0.0f, 0.0f};
    for (std::size_t c = 0; c < channels; ++c) sum[c & 1] += Read(frame + c * step);
    // Five channels give left = 3 (0, 2, 4) and right = 2 (1, 3). Because channels > 2 here,
    // neither divisor is zero.
    const std::size_t left = (channels + 1) / 2;  // channels 0, 2, 4, ...
    *dst++ = sum[0] / static_cast<float>(left);
    *dst++ = sum[1] / static_cast<float>(channels - left);
  }
}

}  // namespace

bool CanDecode(const WavFormat& format) {
  // The rate must fit an int because DecodeSamples stores it in an int. Since channels and bits/8
  // are at least 1 here, block_align is also at least 1.
  if (!EncodingOf(format) || format.channels == 0 || format.rate == 0 || format.rate > INT_MAX) return false;
  return std::size_t{format.block_align} >= std::size_t{format.channels} * (format.bits / 8u);
}

DecodedSound DecodeSamples(const WavSound& sound) {
  DecodedSound result;
  if (!CanDecode(sound.format)) return result;
  // block_align is at least 1, so this division is well defined. For example, 10 bytes at
  // block_align 4 give 2 frames, and the last 2 bytes are dropped.
  const std::size_t frames = sound.data.size() / sound.format.block_align;
  if (frames == 0) return result;
  const int out_channels = std::min<int>(sound.format.channels, 2);
  result.format = {static_cast<int>(sound.format.rate), out_channels};
  result.samples.resize(frames * static_cast<std::size_t>(out_channels));
  // The dereference is sound because CanDecode has already confirmed an encoding.
  switch (*EncodingOf(sound.format)) {
    case Encoding::U8: DecodeWith<ReadU8>(sound, frames, result.samples); break;
    case Encoding::S16: DecodeWith<ReadS16>(sound, frames, result.samples); break;
    case Encoding::S24: DecodeWith<ReadS24>(sound, frames, result.samples); break;
    case Encoding::S32: DecodeWith<ReadS32>(sound, frames, result.samples); break;
    case Encoding::F32: DecodeWith<ReadF32>(sound, frames, result.samples); break;
    case Encoding::F64: DecodeWith<ReadF64>(sound, frames, result.samples); break;
  }
  return result;
}

}  // namespace mewlo::host
