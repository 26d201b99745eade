// One line of text through GDI, in a face with CJK glyphs: Microsoft YaHei,
// then SimSun, then the first face the system lists for the GB2312 character
// set. Rendered white on black and turned into straight-alpha pixels of the
// style's colour, so the host composes it like any picture.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <utility>

#include "host/platform.h"

namespace mewlo::host::win32 {

class TextRenderer {
 public:
  TextRenderer() = default;
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;
  ~TextRenderer() { Shutdown(); }

  Image Render(const std::string& utf8, const TextStyle& style);
  void Shutdown();

 private:
  HFONT Font(int pixel_size, bool bold);

  std::wstring face_;
  std::map<std::pair<int, bool>, HFONT> fonts_;
};

}  // namespace mewlo::host::win32
