/*
 * Turns 32-bit integers and doubles into decimal text, and an integer into its four bytes, lowest
 * first.
 */
#include "host/texts.h"

#include <cstdio>

namespace mewlo::host {

std::string IntToText(std::int32_t n) { return std::to_string(n); }

std::string RealToText(double x) {
  char buffer[32];
  const int n = std::snprintf(buffer, sizeof buffer, "%.13g", x);
  // A negative snprintf count gives an empty text.
  return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

std::array<std::uint8_t, 4> IntToBytes(std::int32_t n) {
  // Shifting the unsigned copy keeps the shifts defined for negative input: -1 gives four 0xFF
  // bytes.
  const auto u = static_cast<std::uint32_t>(n);
  return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
          static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
}

}  // namespace mewlo::host
