// Bytes held in memory, as files, properties and embedded resources hand them over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace mewlo::host {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline std::size_t ByteLength(ByteView buffer) { return buffer.size(); }

// A 64-bit fingerprint of the bytes (FNV-1a): tells bytes seen before from
// others without keeping them, or reading the kept ones again.
inline std::uint64_t Fingerprint(ByteView bytes) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const std::uint8_t byte : bytes) hash = (hash ^ byte) * 0x100000001b3u;
  return hash;
}

}  // namespace mewlo::host
