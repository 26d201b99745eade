// Mouse pointers on Win32: colour pointers from pictures (CreateIconIndirect,
// hotspot kept) and the system's shared shapes (LoadCursorW; the hand is
// IDC_HAND). Handles are HCURSORs; ours are destroyed at the end, shared ones never.
#pragma once

#include <windows.h>

#include <set>

#include "host/platform.h"

namespace mewlo::host::win32 {

class Cursors {
 public:
  Cursors() = default;
  Cursors(const Cursors&) = delete;
  Cursors& operator=(const Cursors&) = delete;
  ~Cursors() { DestroyAll(); }

  CursorHandle Create(const Image& picture, int hot_x, int hot_y);
  static CursorHandle LoadSystem(SystemCursor which);
  void Destroy(CursorHandle cursor);
  void DestroyAll();

 private:
  std::set<CursorHandle> own_;
};

}  // namespace mewlo::host::win32
