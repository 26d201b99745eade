// One line of UTF-8 text as a picture: a sans font with CJK glyphs found through
// fontconfig, opened with SDL2_ttf once per pixel size and weight and kept until
// Release, which the backend calls before it sleeps. Both libraries are loaded
// by the first line drawn and unloaded by Release.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "host/platform.h"

typedef struct _TTF_Font TTF_Font;

namespace mewlo::host::sdl {

class TextLibrary;
struct TextFunctions;

// The sonames of the libraries the renderer loads; the versioned ones, whose
// interface the headers describe (the unversioned names come only with the
// -dev packages).
struct TextLibraryNames {
  const char* ttf = "libSDL2_ttf-2.0.so.0";
  const char* fontconfig = "libfontconfig.so.1";
};

class TextRenderer {
 public:
  explicit TextRenderer(TextLibraryNames libraries = {});
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;
  ~TextRenderer();

  // Straight-alpha 0xAARRGGBB, as tall as the font's line; empty for empty text,
  // when no font can be found or when the libraries cannot be loaded (said
  // once on stderr): the window then shows no text, and works as ever.
  Image Render(const std::string& utf8, const TextStyle& style);
  // True while the libraries are loaded.
  bool Holding() const;
  // Closes every font, SDL2_ttf and fontconfig and unloads them: a CJK face's
  // FreeType and HarfBuzz state runs to megabytes, their code to more, and the
  // host keeps the rendered lines. The next Render loads what it needs again.
  void Release();

 private:
  // Loads the libraries and starts SDL2_ttf; null when that fails.
  const TextFunctions* Start();
  TTF_Font* Font(const TextFunctions& fn, const std::string& utf8, int pixel_size, bool bold);

  std::unique_ptr<TextLibrary> library_;
  bool ttf_started_ = false;
  bool fontconfig_started_ = false;
  bool told_missing_font_ = false;
  bool told_missing_library_ = false;
  std::map<std::tuple<std::string, int, int, bool>, TTF_Font*> fonts_;  // (file, index, pixel size, bold); null: failed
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
// Starts fontconfig: the caller finishes it (FcFini) when done.
bool FindSansFontFor(const TextFunctions& fn, const std::string& utf8, bool bold, FontChoice& out);
// A face for common Chinese text.
bool FindCjkSansFont(const TextFunctions& fn, bool bold, FontChoice& out);
// What a user is told when no installed face has a text's characters.
inline constexpr const char* kMissingFontHint =
    "mewlo: no installed font has all the characters of the window's texts; "
    "install fonts-noto-cjk (Debian, Ubuntu) or another CJK font";

}  // namespace mewlo::host::sdl
