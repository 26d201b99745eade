// The RIFF/WAVE chunk walk over a sound held in memory: finds the format and the
// sample data without copying anything. Bad or truncated files give no result.
#pragma once

#include <cstdint>
#include <optional>

#include "host/bytes.h"

namespace mewlo::host {

enum WaveTag : std::uint16_t {
  kWavePcm = 0x0001,
  kWaveFloat = 0x0003,
  kWaveExtensible = 0xFFFE,
};

// The "fmt " chunk's fields as the file states them; nothing is checked here.
struct WavFormat {
  std::uint16_t tag = 0;
  std::uint16_t channels = 0;
  std::uint32_t rate = 0;         // frames per second
  std::uint16_t block_align = 0;  // bytes per frame, all channels
  std::uint16_t bits = 0;         // bits per sample (the container size)
  // For kWaveExtensible: the tag that the sub-format GUID stands for when it is one
  // of the standard "tag-as-GUID" formats, else 0.
  std::uint16_t sub_format = 0;

  // The tag that says how samples are stored, seen through the extensible wrapper.
  std::uint16_t SampleTag() const { return tag == kWaveExtensible ? sub_format : tag; }
};

struct WavSound {
  WavFormat format;
  ByteView data;  // the "data" chunk, cut at the end of the buffer; never empty
};

// Needs "RIFF" at 0, "WAVE" at 8 and at least 36 bytes. Chunks are walked from
// offset 12; each chunk's successor starts right after its stated data: a chunk is
// exactly as long as it says, and no pad byte is skipped after an odd size. The
// first "fmt " and the first "data" count, in either order. The walk ends once
// both are found, or at a chunk whose header would start at or past the end that
// the RIFF size states (8 + size) or not fit in the buffer. A data chunk stated
// longer than the buffer is cut at the buffer's end. Nothing when either chunk is
// missing, the format chunk has fewer than the 16 bytes of its fixed fields, or no
// data byte lies inside the buffer.
std::optional<WavSound> ReadWav(ByteView bytes);

}  // namespace mewlo::host
