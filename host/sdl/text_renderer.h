// One line of UTF-8 text as a picture: a sans font with CJK glyphs found through
// fontconfig, opened with SDL2_ttf once per pixel size and weight.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "host/platform.h"

typedef struct _TTF_Font TTF_Font;

namespace mewlo::host::sdl {

class TextRenderer {
 public:
  TextRenderer() = default;
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;
  ~TextRenderer();

  // Straight-alpha 0xAARRGGBB, as tall as the font's line; empty for empty text
  // or when no font can be found.
  Image Render(const std::string& utf8, const TextStyle& style);
  // Closes every font and SDL2_ttf itself.
  void Shutdown();

 private:
  struct FontCloser {
    void operator()(TTF_Font* font) const;
  };
  using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

  TTF_Font* Font(int pixel_size, bool bold);

  bool ttf_started_ = false;
  std::map<std::pair<int, bool>, FontPtr> fonts_;  // (pixel size, bold)
};

// The font file and face index fontconfig picks for Chinese sans text;
// `synthetic_bold` is set when bold was asked for and the face is not bold.
struct FontChoice {
  std::string file;
  int index = 0;
  bool synthetic_bold = false;
};
bool FindCjkSansFont(bool bold, FontChoice& out);

}  // namespace mewlo::host::sdl
