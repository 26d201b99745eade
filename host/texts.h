// Text and number conversions as the handlers build paths and names.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace mewlo::host {

std::string IntToText(std::int32_t n);  // "%d"
std::string RealToText(double x);       // "%.13g": 8.0 gives "8"

template <typename... Parts>
std::string ConcatText(const Parts&... parts) {
  static_assert(sizeof...(Parts) >= 1);
  const std::array<std::string_view, sizeof...(Parts)> views{std::string_view(parts)...};
  std::size_t length = 0;
  for (std::string_view v : views) length += v.size();
  std::string text;
  text.reserve(length);
  for (std::string_view v : views) text += v;
  return text;
}

// n as 4 little-endian bytes.
std::array<std::uint8_t, 4> IntToBytes(std::int32_t n);

}  // namespace mewlo::host
