// Builds RIFF/WAVE files byte by byte, so tests can state every size and order
// of chunks, including the wrong ones.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/files.h"

namespace mewlo::test {

struct Chunk {
  Chunk(std::string id_, host::Bytes body_, std::optional<std::uint32_t> stated_ = {})
      : id(std::move(id_)), body(std::move(body_)), stated(stated_) {}
  std::string id;  // four characters
  host::Bytes body;
  std::optional<std::uint32_t> stated;  // the size written in the header; body size if unset
};

inline void PutLe(host::Bytes& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline void PutId(host::Bytes& out, const std::string& id) { out.insert(out.end(), id.begin(), id.end()); }

// "RIFF", its size (the true one unless given), "WAVE", then the chunks back to back.
inline host::Bytes Riff(const std::vector<Chunk>& chunks, std::optional<std::uint32_t> riff_size = {}) {
  host::Bytes out;
  PutId(out, "RIFF");
  PutLe(out, 0, 4);
  PutId(out, "WAVE");
  for (const Chunk& c : chunks) {
    PutId(out, c.id);
    PutLe(out, c.stated.value_or(static_cast<std::uint32_t>(c.body.size())), 4);
    out.insert(out.end(), c.body.begin(), c.body.end());
  }
  const std::uint32_t size = riff_size.value_or(static_cast<std::uint32_t>(out.size() - 8));
  for (int i = 0; i < 4; ++i) out[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (8 * i));
  return out;
}

// The 16 fixed bytes of a "fmt " chunk.
inline host::Bytes FmtBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                           std::optional<std::uint16_t> block_align = {}) {
  const std::uint16_t align = block_align.value_or(static_cast<std::uint16_t>(channels * (bits / 8)));
  host::Bytes out;
  PutLe(out, tag, 2);
  PutLe(out, channels, 2);
  PutLe(out, rate, 4);
  PutLe(out, std::uint64_t{rate} * align, 4);
  PutLe(out, align, 2);
  PutLe(out, bits, 2);
  return out;
}

// A 40-byte extensible "fmt " chunk whose sub-format GUID carries `sub_tag`.
inline host::Bytes ExtensibleFmtBody(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                                     std::uint16_t sub_tag, bool standard_guid = true) {
  host::Bytes out = FmtBody(0xFFFE, channels, rate, bits);
  PutLe(out, 22, 2);    // extra bytes that follow
  PutLe(out, bits, 2);  // valid bits
  PutLe(out, 0, 4);     // channel mask
  PutLe(out, sub_tag, 2);
  PutLe(out, 0, 2);
  const host::Bytes tail = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  out.insert(out.end(), tail.begin(), tail.end());
  if (!standard_guid) out.back() ^= 0xFF;
  return out;
}

// 16-bit PCM samples (interleaved) as data bytes.
inline host::Bytes Pcm16(const std::vector<std::int16_t>& samples) {
  host::Bytes out;
  for (std::int16_t s : samples) PutLe(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

// A plain 16-bit PCM WAV: "fmt " then "data".
inline host::Bytes Wav16(const std::vector<std::int16_t>& samples, std::uint16_t channels = 2,
                         std::uint32_t rate = 48000) {
  return Riff({{"fmt ", FmtBody(1, channels, rate, 16)}, {"data", Pcm16(samples)}});
}

}  // namespace mewlo::test
