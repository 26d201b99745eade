// The pictures and sounds the host passes around: plain data that the readers,
// the drawing code and the mixer share with the platform, without knowing it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mewlo::host {

// Pixels are 32-bit words 0xAARRGGBB. Straight (not premultiplied) alpha.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // row-major, width * height

  bool empty() const { return width <= 0 || height <= 0; }
  // Not empty, and as many pixels as its size says: what a backend hands on.
  bool wellformed() const {
    return !empty() && pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  }
};

// Pixels to draw into that belong to someone else: an Image, or a window
// surface, whose rows may be padded, so one row starts `pitch` pixels after
// the one above (pitch >= width).
struct PixelView {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;

  PixelView() = default;
  PixelView(std::uint32_t* first, int w, int h, int row_pitch)
      : pixels(first), width(w), height(h), pitch(row_pitch) {}
  // An Image is drawn into directly: it converts without a word.
  PixelView(Image& image)  // NOLINT(google-explicit-constructor)
      : pixels(image.pixels.data()), width(image.width), height(image.height), pitch(image.width) {}

  bool empty() const { return pixels == nullptr || width <= 0 || height <= 0; }
  std::uint32_t* row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * pitch; }
};

// The window's pixels as the platform lends them to the host for one paint.
struct Canvas {
  PixelView pixels;
  // They still hold what the host composed into them last time; when false
  // they hold nothing of it, and the whole window is composed again.
  bool kept = false;
};

// Window pixels in the process's own memory, for a platform whose window
// lends none; optionally with unused pixels after each row, as surfaces have.
class CanvasBuffer {
 public:
  explicit CanvasBuffer(int row_padding = 0) : padding_(row_padding) {}
  void SetRowPadding(int pixels);
  // The buffer at `width` x `height`; made anew (not kept) when the size changed.
  Canvas Get(int width, int height);
  PixelView view();
  // Gives the memory back; the next Get makes it anew.
  void Release();

 private:
  std::vector<std::uint32_t> pixels_;
  int width_ = 0, height_ = 0;
  int padding_ = 0;
  bool made_ = false;
};

struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The mixer's side of the audio device: fill `frames` interleaved float frames.
class AudioSource {
 public:
  virtual ~AudioSource() = default;
  virtual void Render(float* out, int frames, int channels) = 0;
};

struct AudioFormat {
  int rate = 0;
  int channels = 0;
};

}  // namespace mewlo::host
