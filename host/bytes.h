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

}  // namespace mewlo::host
