/*
 * Rectangle arithmetic for the invalid area. Intersect gives the overlap or an empty rectangle,
 * and Union gives the bounding box, passing over an empty side. DirtyRegion::Add folds the new
 * rectangle into each stored one it touches or overlaps, repeating until none is left, so the
 * stored rectangles never touch each other.
 */
#include "host/dirty_region.h"

#include <algorithm>

namespace mewlo::host {

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that only share an edge (x1 == x0) have no overlap.
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {
bool TouchOrOverlap(const PixelRect& a, const PixelRect& b) {
  // Uses <= so that rectangles sharing an edge merge too: {0,0,10,10} and {10,0,5,10} become
  // {0,0,15,10}.
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}
}  // namespace

void DirtyRegion::Add(const PixelRect& rect) {
  if (rect.empty()) return;
  PixelRect merged = rect;
  // Merge until nothing touches: the list stays short and disjoint.
  for (bool again = true; again;) {
    again = false;
    for (auto it = rects_.begin(); it != rects_.end(); ++it)
      if (TouchOrOverlap(*it, merged)) {
        merged = Union(*it, merged);
        // Erasing invalidates the iterator and the grown rectangle may now reach others, so the
        // scan starts over.
        rects_.erase(it);
        again = true;
        break;
      }
  }
  rects_.push_back(merged);
}

}  // namespace mewlo::host
