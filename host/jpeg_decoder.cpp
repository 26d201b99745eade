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

bool Dropped() {
  DecompressorSlot().reset();
  return false;
}

// Decodes into `out`'s buffer; false on any failure, `out` then half-written.
bool DecodeInto(ByteView bytes, Image& out) {
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return false;
  tjhandle tj = Decompressor();
  if (!tj) return false;
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  if (tjDecompressHeader3(tj, bytes.data(), static_cast<unsigned long>(bytes.size()), &width, &height,
                          &subsampling, &colourspace) != 0)
    return Dropped();
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) return false;
  try {
    // The same size as before: no allocation and no clearing, every pixel is written.
    out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  } catch (const std::bad_alloc&) {
    return false;
  }
  // BGRA bytes are 0xAARRGGBB words on a little-endian machine; alpha comes out 0xFF.
  static_assert(std::endian::native == std::endian::little);
  // A warning counts as a failure too: a truncated file would otherwise give
  // its first rows over a grey rest, where a damaged frame shows nothing.
  if (tjDecompress2(tj, bytes.data(), static_cast<unsigned long>(bytes.size()),
                    reinterpret_cast<unsigned char*>(out.pixels.data()), width, width * 4, height,
                    TJPF_BGRA, 0) != 0)
    return Dropped();
  out.width = width;
  out.height = height;
  return true;
}

}  // namespace

Image DecodeJpeg(ByteView bytes) {
  Image image;
  DecodeJpegInto(bytes, image);
  return image;
}

void DecodeJpegInto(ByteView bytes, Image& out) {
  if (!DecodeInto(bytes, out)) out = {};
}

}  // namespace mewlo::host
