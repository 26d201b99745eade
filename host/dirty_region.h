// The invalid area of the window: a short list of rectangles that a paint
// composes and presents. Overlapping or touching rectangles are merged.
#pragma once

#include <vector>

#include "host/media.h"

namespace mewlo::host {

PixelRect Intersect(const PixelRect& a, const PixelRect& b);
PixelRect Union(const PixelRect& a, const PixelRect& b);

class DirtyRegion {
 public:
  void Add(const PixelRect& rect);
  void Clear() { rects_.clear(); }
  bool empty() const { return rects_.empty(); }
  const std::vector<PixelRect>& rects() const { return rects_; }

 private:
  std::vector<PixelRect> rects_;
};

}  // namespace mewlo::host
