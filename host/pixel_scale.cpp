// The pixel scale; see pixel_scale.h.
#include "host/pixel_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace mewlo::host {

int ScaleFromText(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  int value = 0;
  const char* end = text.data() + text.size();
  // from_chars takes no '+' and no inner spaces, and "2x" stops short of the end, so it gives 0.
  // "3" gives 3; "9" is parsed but over kMaxPixelScale, so it gives 0.
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || at != end) return 0;
  return value >= 1 && value <= kMaxPixelScale ? value : 0;
}

int ScaleFromDpi(double dpi) {
  if (!std::isfinite(dpi) || dpi <= 0) return 0;
  // Truncated, then clamped: 150 dpi is 1, 200 is 2, 960 is 8, and anything below 96 is still 1.
  return std::clamp(static_cast<int>(dpi / 96.0), 1, kMaxPixelScale);
}

std::optional<double> XftDpi(std::string_view resources) {
  constexpr std::string_view kName = "Xft.dpi:";
  std::size_t at = 0;
  while (at < resources.size()) {
    std::size_t end = resources.find('\n', at);
    if (end == std::string_view::npos) end = resources.size();
    std::string_view line = resources.substr(at, end - at);
    at = end + 1;
    // The first Xft.dpi line decides: a value strtod cannot read gives nullopt. strtod skips
    // leading whitespace, so the tab after the colon is fine.
    if (!line.starts_with(kName)) continue;
    line.remove_prefix(kName.size());
    const std::string value(line);
    char* parsed_end = nullptr;
    const double dpi = std::strtod(value.c_str(), &parsed_end);
    if (parsed_end == value.c_str()) return std::nullopt;
    return dpi;
  }
  return std::nullopt;
}

int ChooseScale(const ScaleRequests& requests) {
  // An option outside 1..kMaxPixelScale falls through to the weaker requests.
  if (requests.option >= 1 && requests.option <= kMaxPixelScale) return requests.option;
  if (const int s = ScaleFromText(requests.program_env)) return s;
  if (const int s = ScaleFromText(requests.desktop_env)) return s;
  if (const auto dpi = XftDpi(requests.x_resources)) {
    // The desktop's own setting: it also says 1 when the display claims more.
    if (const int s = ScaleFromDpi(*dpi)) return s;
  }
  // A dpi of zero, a negative one or a non-finite one yields 0 here, so the result falls back to
  // 1.
  if (requests.display_dpi) {
    if (const int s = ScaleFromDpi(*requests.display_dpi)) return s;
  }
  return 1;
}

Image ScaleNearest(const Image& image, int scale) {
  // A scale of 1 or less, or an empty image, gives back an unchanged copy.
  if (scale <= 1 || image.empty()) return image;
  Image out;
  out.width = image.width * scale;
  out.height = image.height * scale;
  out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  for (int y = 0; y < out.height; ++y) {
    // Each output row reads source row y / scale: at scale 2, rows 0 and 1 both come from row 0.
    const std::uint32_t* src = image.pixels.data() + static_cast<std::size_t>(y / scale) * image.width;
    std::uint32_t* dst = out.pixels.data() + static_cast<std::size_t>(y) * out.width;
    for (int x = 0; x < out.width; ++x) dst[x] = src[x / scale];
  }
  return out;
}

ScaledPointer ScalePointer(const Image& picture, int hot_x, int hot_y, int scale) {
  const int k = std::max(scale, 1);
  // A scale of 0 or below is treated as 1, so the hot spot stays on the same source pixel.
  return {ScaleNearest(picture, k), hot_x * k, hot_y * k};
}

}  // namespace mewlo::host
