// SDL2_ttf and fontconfig, opened at run time only while lines are drawn: with
// them come FreeType, HarfBuzz and their codecs, megabytes that would otherwise
// stay mapped for the program's whole life to draw two lines at start. The
// headers give the functions' types; the table holds the ones the renderer calls.
#pragma once

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <string>

#include "host/sdl/text_renderer.h"

namespace mewlo::host::sdl {

#define MEWLO_TTF_FUNCTIONS(X) \
  X(TTF_Init)                  \
  X(TTF_Quit)                  \
  X(TTF_OpenFontIndex)         \
  X(TTF_CloseFont)             \
  X(TTF_SetFontStyle)          \
  X(TTF_RenderUTF8_Blended)

#define MEWLO_FONTCONFIG_FUNCTIONS(X) \
  X(FcInit)                           \
  X(FcFini)                           \
  X(FcUtf8ToUcs4)                     \
  X(FcNameParse)                      \
  X(FcPatternAddInteger)              \
  X(FcPatternGetString)               \
  X(FcPatternGetInteger)              \
  X(FcPatternGetCharSet)              \
  X(FcPatternDestroy)                 \
  X(FcConfigSubstitute)               \
  X(FcDefaultSubstitute)              \
  X(FcCharSetCreate)                  \
  X(FcCharSetAddChar)                 \
  X(FcCharSetIsSubset)                \
  X(FcCharSetDestroy)                 \
  X(FcFontSort)                       \
  X(FcFontSetDestroy)                 \
  X(FcFontRenderPrepare)              \
  X(FcFontMatch)

// Members named as the functions, so that calls read as they do in the
// libraries' documentation: `fn.FcInit()`.
struct TextFunctions {
#define MEWLO_TEXT_FUNCTION_MEMBER(name) decltype(&::name) name = nullptr;
  MEWLO_TTF_FUNCTIONS(MEWLO_TEXT_FUNCTION_MEMBER)
  MEWLO_FONTCONFIG_FUNCTIONS(MEWLO_TEXT_FUNCTION_MEMBER)
#undef MEWLO_TEXT_FUNCTION_MEMBER
};

class TextLibrary {
 public:
  explicit TextLibrary(TextLibraryNames names = {}) : names_(names) {}
  TextLibrary(const TextLibrary&) = delete;
  TextLibrary& operator=(const TextLibrary&) = delete;
  ~TextLibrary() { Unload(); }

  // Opens both libraries and finds every function of the table; when one is
  // missing, nothing stays open and `error` says which.
  bool Load(std::string& error);
  // Closes both: the caller has ended every use of them first (fonts closed,
  // SDL2_ttf quit, fontconfig finished).
  void Unload();
  bool loaded() const { return ttf_ != nullptr; }
  // Valid while loaded.
  const TextFunctions& fn() const { return fn_; }

 private:
  TextLibraryNames names_;
  void* ttf_ = nullptr;
  void* fontconfig_ = nullptr;
  TextFunctions fn_;
};

}  // namespace mewlo::host::sdl
