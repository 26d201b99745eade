// One line of UTF-8 text as a picture: a sans font with CJK glyphs found through
// fontconfig, opened with SDL2_ttf once per pixel size and weight and kept until
// Release, which the backend calls before it sleeps.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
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
  // True while fonts or fontconfig's state are held.
  bool Holding() const { return ttf_started_ || fontconfig_started_; }
  // Closes every font, SDL2_ttf and fontconfig: a CJK face's FreeType and
  // HarfBuzz state runs to megabytes, and the host keeps the rendered lines.
  // The next Render opens what it needs again.
  void Release();

 private:
  struct FontCloser {
    void operator()(TTF_Font* font) const;
  };
  using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

  TTF_Font* Font(const std::string& utf8, int pixel_size, bool bold);

  bool ttf_started_ = false;
  bool fontconfig_started_ = false;
  bool told_missing_font_ = false;
  std::map<std::tuple<std::string, int, int, bool>, FontPtr> fonts_;  // (file, index, pixel size, bold)
};

// The font file and face index fontconfig picks for Chinese sans text;
// `synthetic_bold` is set when bold was asked for and the face is not bold.
struct FontChoice {
  std::string file;
  int index = 0;
  bool synthetic_bold = false;
  bool covers = false;  // the face has a glyph for every character asked for
};
// The first sans face, in fontconfig's order for Chinese text, that has every
// character of `utf8`; without one, fontconfig's best match (covers false).
bool FindSansFontFor(const std::string& utf8, bool bold, FontChoice& out);
// A face for common Chinese text.
bool FindCjkSansFont(bool bold, FontChoice& out);
// What a user is told when no installed face has a text's characters.
inline constexpr const char* kMissingFontHint =
    "mewlo: no installed font has all the characters of the window's texts; "
    "install fonts-noto-cjk (Debian, Ubuntu) or another CJK font";

}  // namespace mewlo::host::sdl
