// Which picture the cat's window shows: screenshots of the window's picture
// area reduced to a grid of samples, compared with the samples of known
// 320 x 480 pictures (decoded frames, the background) within a tolerance.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "e2e/support/x11_fixture.h"
#include "host/platform.h"

namespace mewlo::e2e {

// The samples of the window's picture as the screen shows it now (picture
// point (x, y) at window point (x + 1, y + 1), inside the box's edge); empty
// when the window cannot be read.
std::vector<std::uint32_t> ScreenSamples(X11Fixture& x, XWindow window);

// Pictures the screen is compared with. Each is kept as a grid of samples of
// the cat picture; a screenshot matches a picture when no more than
// `samples` of its samples differ by more than `levels` in some colour.
class PictureSet {
 public:
  struct Tolerance {
    // Our program shows decoded frames pixel for pixel: the rounding of a
    // pixel format and a stray pixel or two, while the closest frames of an
    // animation differ in dozens of samples.
    int levels = 16;
    int samples = 2;
  };
  PictureSet() = default;
  explicit PictureSet(Tolerance tolerance) : tolerance_(tolerance) {}

  using Id = int;
  // A 320 x 480 picture; returns its id.
  Id Add(std::string name, const host::Image& picture);

  // Every picture among `among` that a screenshot's samples show; empty when none.
  std::vector<Id> Match(const std::vector<std::uint32_t>& shot, std::span<const Id> among) const;
  // Whether two pictures are the same to the eye of Match.
  bool Same(Id a, Id b) const;
  // How many samples of a screenshot differ from a picture, for messages;
  // -1 when the screenshot is empty.
  int Differences(const std::vector<std::uint32_t>& shot, Id id) const;
  const std::string& name(Id id) const { return names_[static_cast<std::size_t>(id)]; }

 private:
  int Count(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int enough) const;

  Tolerance tolerance_;
  std::vector<std::string> names_;
  std::vector<std::vector<std::uint32_t>> samples_;
};

struct Shot {
  double time = 0;                    // when it was taken (Now())
  std::vector<PictureSet::Id> shows;  // the pictures it matches
};

// Takes a screenshot of the window every `period` seconds and matches it
// against `among`, until `done` returns true for the shots so far or
// `seconds` pass.
std::vector<Shot> Watch(X11Fixture& x, XWindow window, const PictureSet& pictures,
                        std::span<const PictureSet::Id> among,
                        const std::function<bool(const std::vector<Shot>&)>& done, double seconds,
                        double period = 0.020);

}  // namespace mewlo::e2e
