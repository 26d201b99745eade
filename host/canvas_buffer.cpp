// Window pixels in our own memory; see CanvasBuffer in media.h.
#include <algorithm>

#include "host/media.h"

namespace mewlo::host {

// Negative padding becomes 0. Release drops the buffer, so the next Get reallocates it with the
// new row stride.
void CanvasBuffer::SetRowPadding(int pixels) {
  padding_ = std::max(pixels, 0);
  Release();
}

Canvas CanvasBuffer::Get(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // The buffer is kept only when its size is unchanged. Otherwise it is reallocated and zeroed,
  // and the returned flag tells the caller whether the old pixels survived.
  const bool kept = made_ && width == width_ && height == height_;
  if (!kept) {
    width_ = width;
    height_ = height;
    // Each row is width + padding pixels long; for example, 100 wide with padding 4 at height 10
    // gives 1040 pixels.
    pixels_.assign(static_cast<std::size_t>(width + padding_) * static_cast<std::size_t>(height), 0);
    made_ = true;
  }
  return {view(), kept};
}

PixelView CanvasBuffer::view() {
  if (!made_ || pixels_.empty()) return {};
  return {pixels_.data(), width_, height_, width_ + padding_};
}

void CanvasBuffer::Release() {
  // Swapping with an empty vector frees its capacity, which clear() would keep.
  std::vector<std::uint32_t>().swap(pixels_);
  width_ = height_ = 0;
  made_ = false;
}

}  // namespace mewlo::host
