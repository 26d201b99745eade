/*
 * Decodes the embedded icon format into an Image, refusing short buffers, zero sides and sides
 * over 1024.
 */
#include "host/icon_image.h"

#include "host/little_endian.h"

namespace mewlo::host {

Image DecodeIconImage(ByteView bytes) {
  if (bytes.size() < 8) return {};
  const std::uint32_t width = LoadLe32(bytes.data()), height = LoadLe32(bytes.data() + 4);
  // With both sides at most 1024, count * 4 is at most 4194304, so the size check below cannot
  // overflow.
  if (width == 0 || height == 0 || width > 1024 || height > 1024) return {};
  const std::size_t count = static_cast<std::size_t>(width) * height;
  if (bytes.size() < 8 + count * 4) return {};
  Image image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.resize(count);
  for (std::size_t i = 0; i < count; ++i) image.pixels[i] = LoadLe32(bytes.data() + 8 + i * 4);
  return image;
}

}  // namespace mewlo::host
