#include "host/jpeg_decoder.h"

#include <turbojpeg.h>

#include <bit>
#include <memory>
#include <new>

namespace mewlo::host {
namespace {

struct HandleCloser {
  void operator()(void* handle) const { tjDestroy(handle); }
};

// One decompressor per thread, made on first use. TurboJPEG 2.1 leaves it stuck
// inside the header after a header error, and every later picture then fails
// ("two SOI markers"): after any failure it is dropped and made afresh.
std::unique_ptr<void, HandleCloser>& DecompressorSlot() {
  thread_local std::unique_ptr<void, HandleCloser> handle;
  return handle;
}

tjhandle Decompressor() {
  auto& handle = DecompressorSlot();
  if (!handle) handle.reset(tjInitDecompress());
  return handle.get();
}

Image Failed() {
  DecompressorSlot().reset();
  return {};
}

}  // namespace

Image DecodeJpeg(ByteView bytes) {
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return {};
  tjhandle tj = Decompressor();
  if (!tj) return {};
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  if (tjDecompressHeader3(tj, bytes.data(), static_cast<unsigned long>(bytes.size()), &width, &height,
                          &subsampling, &colourspace) != 0)
    return Failed();
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) return {};
  Image image;
  try {
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  } catch (const std::bad_alloc&) {
    return {};
  }
  // BGRA bytes are 0xAARRGGBB words on a little-endian machine; alpha comes out 0xFF.
  static_assert(std::endian::native == std::endian::little);
  // A warning counts as a failure too: a truncated file would otherwise give
  // its first rows over a grey rest, where a damaged frame shows nothing.
  if (tjDecompress2(tj, bytes.data(), static_cast<unsigned long>(bytes.size()),
                    reinterpret_cast<unsigned char*>(image.pixels.data()), width, width * 4, height,
                    TJPF_BGRA, 0) != 0)
    return Failed();
  image.width = width;
  image.height = height;
  return image;
}

}  // namespace mewlo::host
