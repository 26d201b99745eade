// Whole pictures of the cat in its alley, ready to encode: the background picture,
// the blink frames and the frames of every action.
#pragma once

#include <cairo.h>

#include <memory>
#include <vector>

#include "behaviour/action_catalogue.h"

namespace mewlo::art {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

class FrameRenderer {
 public:
  // Draws the alley once; every picture starts from a copy of it.
  FrameRenderer();
  // The standing cat: the background picture and the first blink frame.
  Surface Background() const;
  // Frame `index` (display order, from 0) of `action`; action 0 is the blink.
  // Safe to call from several threads at once.
  Surface Frame(ActionId action, int index) const;

 private:
  Surface Blank() const;
  std::vector<unsigned char> alley_;
  int stride_ = 0;
};

// Encodes a 320 x 480 picture as a baseline JFIF JPEG (4:2:0) marked 72 dots per inch.
std::vector<unsigned char> EncodeJpeg(cairo_surface_t* picture, int quality);

}  // namespace mewlo::art
