// Mouse pointers: colour pointers from pictures, the system's shapes, and the
// one shown over the window. Handles are SDL cursors; all are freed at the end.
#pragma once

#include <cstdint>
#include <set>

#include "host/platform.h"

namespace mewlo::host::sdl {

// 0xAARRGGBB straight alpha → premultiplied, the form X11 expects of colour
// pointers (SDL hands them over unchanged; straight alpha shows light fringes).
std::uint32_t Premultiply(std::uint32_t argb);

class Cursors {
 public:
  Cursors() = default;
  Cursors(const Cursors&) = delete;
  Cursors& operator=(const Cursors&) = delete;
  ~Cursors();

  CursorHandle Create(const Image& picture, int hot_x, int hot_y);
  CursorHandle LoadSystem(SystemCursor which);
  void Destroy(CursorHandle cursor);
  void Set(CursorHandle cursor);
  void DestroyAll();

 private:
  std::set<CursorHandle> live_;
};

}  // namespace mewlo::host::sdl
