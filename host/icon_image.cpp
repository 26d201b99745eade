#include "host/icon_image.h"

namespace mewlo::host {
namespace {
std::uint32_t Le32(ByteView b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
}  // namespace

Image DecodeIconImage(ByteView bytes) {
  if (bytes.size() < 8) return {};
  const std::uint32_t width = Le32(bytes, 0), height = Le32(bytes, 4);
  if (width == 0 || height == 0 || width > 1024 || height > 1024) return {};
  const std::size_t count = static_cast<std::size_t>(width) * height;
  if (bytes.size() < 8 + count * 4) return {};
  Image image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.resize(count);
  for (std::size_t i = 0; i < count; ++i) image.pixels[i] = Le32(bytes, 8 + i * 4);
  return image;
}

}  // namespace mewlo::host
