// The pictures and sounds the host passes around: plain data that the readers,
// the drawing code and the mixer share with the platform, without knowing it.
#pragma once

#include <cstdint>
#include <vector>

namespace mewlo::host {

// Pixels are 32-bit words 0xAARRGGBB. Straight (not premultiplied) alpha.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // row-major, width * height

  bool empty() const { return width <= 0 || height <= 0; }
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
