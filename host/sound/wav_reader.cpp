// The RIFF/WAVE chunk walk over a buffer in memory; wav_reader.h states the
// rules it follows.

#include "host/sound/wav_reader.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "host/little_endian.h"

namespace mewlo::host {
namespace {

constexpr std::size_t kMinWavSize = 36;
constexpr std::size_t kChunkHeader = 8;      // 4-byte id, 32-bit little-endian size
constexpr std::size_t kFmtFixed = 16;        // tag .. bits per sample
constexpr std::size_t kFmtExtensible = 40;   // + cbSize, valid bits, channel mask, GUID

// The GUID that carries a plain format tag in its first two bytes; the rest is fixed.
constexpr std::array<std::uint8_t, 12> kTagGuidTail = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                                        0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

bool IdIs(const std::uint8_t* p, const char (&id)[5]) { return std::memcmp(p, id, 4) == 0; }

WavFormat ParseFormat(ByteView chunk) {
  const std::uint8_t* p = chunk.data();
  WavFormat format;
  format.tag = LoadLe16(p);
  format.channels = LoadLe16(p + 2);
  format.rate = LoadLe32(p + 4);
  format.block_align = LoadLe16(p + 12);
  format.bits = LoadLe16(p + 14);
  if (format.tag == kWaveExtensible && chunk.size() >= kFmtExtensible &&
      std::equal(kTagGuidTail.begin(), kTagGuidTail.end(), p + 28)) {
    format.sub_format = LoadLe16(p + 24);
  }
  return format;
}

}  // namespace

std::optional<WavSound> ReadWav(ByteView bytes) {
  if (bytes.size() < kMinWavSize || !IdIs(bytes.data(), "RIFF") || !IdIs(bytes.data() + 8, "WAVE"))
    return std::nullopt;

  // 64-bit positions: a stated size of up to 0xFFFFFFFF cannot wrap them.
  const std::uint64_t size = bytes.size();
  const std::uint64_t riff_end = std::min<std::uint64_t>(8 + std::uint64_t{LoadLe32(bytes.data() + 4)}, size);
  std::optional<ByteView> fmt;
  std::optional<ByteView> data;
  std::uint64_t pos = 12;
  while ((!fmt || !data) && pos < riff_end && pos + kChunkHeader <= size) {
    const std::uint8_t* header = bytes.data() + pos;
    const std::uint64_t stated = LoadLe32(header + 4);
    const std::uint64_t start = pos + kChunkHeader;
    // Whatever of the chunk lies in the buffer.
    const ByteView body = bytes.subspan(start, std::min(stated, size - start));
    if (!fmt && IdIs(header, "fmt ")) fmt = body;
    else if (!data && IdIs(header, "data")) data = body;
    pos = start + stated;
  }
  if (!fmt || !data || fmt->size() < kFmtFixed || data->empty()) return std::nullopt;
  return WavSound{ParseFormat(*fmt), *data};
}

}  // namespace mewlo::host
