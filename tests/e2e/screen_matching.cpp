// Screenshots of the cat's window against known pictures; see screen_matching.h.
#include "e2e/screen_matching.h"

#include <gtest/gtest.h>  // before X11's headers, whose macros clash with its names
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace mewlo::e2e {
namespace {

// Every 3rd pixel of the visible part of the picture, both ways (316 x 478 of
// 320 x 480: the window is 317 wide and the box keeps a one-pixel edge). Fine
// enough to see the blink's eyelids, which cover about a hundred pixels.
constexpr int kStep = 3;
constexpr int kVisibleWidth = 316, kVisibleHeight = 478;

template <typename Pixel>
std::vector<std::uint32_t> Samples(const Pixel& pixel) {
  std::vector<std::uint32_t> out;
  for (int y = 1; y < kVisibleHeight; y += kStep)
    for (int x = 1; x < kVisibleWidth; x += kStep) out.push_back(pixel(x, y) & 0xFFFFFFu);
  return out;
}

}  // namespace

// Only the picture's part of the window is read, straight from the server's
// pixels, so that a screenshot takes a few milliseconds even in a sanitizer
// build.
std::vector<std::uint32_t> ScreenSamples(X11Fixture& x, XWindow window) {
  XImage* image = XGetImage(x.display(), window, 1, 1, kVisibleWidth, kVisibleHeight, AllPlanes, ZPixmap);
  if (!image) return {};
  std::vector<std::uint32_t> out;
  // Xvfb's 24-bit screens hold 0x00RRGGBB words.
  if (image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
      image->blue_mask == 0xFF) {
    out = Samples([&](int px, int py) {
      std::uint32_t word;
      std::memcpy(&word, image->data + static_cast<std::ptrdiff_t>(py) * image->bytes_per_line + px * 4, 4);
      return word;
    });
  } else {
    ADD_FAILURE() << "unexpected screen pixel layout: " << image->bits_per_pixel << " bits";
  }
  XDestroyImage(image);
  return out;
}

PictureSet::Id PictureSet::Add(std::string name, const host::Image& picture) {
  if (picture.width != 320 || picture.height != 480)
    throw std::runtime_error("not a 320 x 480 picture: " + name);
  names_.push_back(std::move(name));
  samples_.push_back(Samples([&](int x, int y) {
    return picture.pixels[static_cast<std::size_t>(y) * 320 + static_cast<std::size_t>(x)];
  }));
  return static_cast<Id>(names_.size() - 1);
}

// Samples that differ by more than the tolerance's levels in some colour,
// counted up to `enough`.
int PictureSet::Count(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int enough) const {
  const std::size_t count = std::min(a.size(), b.size());
  int differ = 0;
  for (std::size_t i = 0; i < count && differ < enough; ++i) {
    if (a[i] == b[i]) continue;
    for (int shift = 0; shift < 24; shift += 8) {
      if (std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF)) >
          tolerance_.levels) {
        ++differ;
        break;
      }
    }
  }
  return differ;
}

std::vector<PictureSet::Id> PictureSet::Match(const std::vector<std::uint32_t>& shot, std::span<const Id> among) const {
  std::vector<Id> out;
  if (shot.empty()) return out;
  for (Id id : among)
    if (Count(shot, samples_[static_cast<std::size_t>(id)], tolerance_.samples + 1) <= tolerance_.samples)
      out.push_back(id);
  return out;
}

bool PictureSet::Same(Id a, Id b) const {
  return Count(samples_[static_cast<std::size_t>(a)], samples_[static_cast<std::size_t>(b)], tolerance_.samples + 1) <=
         tolerance_.samples;
}

int PictureSet::Differences(const std::vector<std::uint32_t>& shot, Id id) const {
  if (shot.empty()) return -1;
  return Count(shot, samples_[static_cast<std::size_t>(id)], std::numeric_limits<int>::max());
}

std::vector<Shot> Watch(X11Fixture& x, XWindow window, const PictureSet& pictures,
                        std::span<const PictureSet::Id> among,
                        const std::function<bool(const std::vector<Shot>&)>& done, double seconds,
                        double period) {
  std::vector<Shot> shots;
  const double end = Now() + seconds;
  for (double next = Now(); Now() < end; next += period) {
    SleepUntil(next);
    const std::vector<std::uint32_t> samples = ScreenSamples(x, window);
    const double taken = Now();
    shots.push_back({taken, pictures.Match(samples, among)});
    if (done(shots)) break;
    if (Now() > next + period) next = Now();  // late: no burst of catching up
  }
  return shots;
}

}  // namespace mewlo::e2e
