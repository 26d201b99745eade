// Text rendering with fontconfig and SDL2_ttf; see text_renderer.h.
#include "host/sdl/text_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/sdl/leak_check.h"
#include "host/sdl/text_library.h"

namespace mewlo::host::sdl {
namespace {

bool StartFontconfig(const TextFunctions& fn) {
  // fontconfig 2.14 loses a few hundred bytes while parsing its configuration.
  LibraryAllocations once;
  return fn.FcInit();
}

// The code points of UTF-8 text; a malformed byte stands for itself.
std::vector<FcChar32> CodePoints(const TextFunctions& fn, const std::string& utf8) {
  std::vector<FcChar32> out;
  const auto* p = reinterpret_cast<const FcChar8*>(utf8.data());
  int left = static_cast<int>(utf8.size());
  while (left > 0) {
    FcChar32 ch = 0;
    const int used = fn.FcUtf8ToUcs4(p, &ch, left);
    if (used <= 0) {
      ch = *p;
      p += 1;
      left -= 1;
    } else {
      p += used;
      left -= used;
    }
    out.push_back(ch);
  }
  return out;
}

// Fills `out` from a matched pattern. The file string belongs to the pattern, which the callers
// destroy right after, so it is copied into the std::string here. A missing index or weight leaves
// 0 and regular. Bold is faked only when it was asked for and the face is lighter than bold: a
// regular face asked for bold gives synthetic_bold true.
bool ReadChoice(const TextFunctions& fn, FcPattern* font, bool bold, FontChoice& out) {
  FcChar8* file = nullptr;
  if (fn.FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return false;
  int index = 0;
  int weight = FC_WEIGHT_REGULAR;
  fn.FcPatternGetInteger(font, FC_INDEX, 0, &index);
  fn.FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
  out.file = reinterpret_cast<const char*>(file);
  out.index = index & 0xFFFF;  // the high bits name a variable-font instance
  out.synthetic_bold = bold && weight < FC_WEIGHT_BOLD;
  return true;
}

}  // namespace

bool FindSansFontFor(const TextFunctions& fn, const std::string& utf8, bool bold, FontChoice& out) {
  if (!StartFontconfig(fn)) return false;
  // The request is sans-serif ordered for Simplified Chinese, with bold weight added when asked
  // for. The two substitute calls fill in the configuration's values and the defaults before
  // sorting and matching.
  FcPattern* pattern = fn.FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
  if (!pattern) return false;
  if (bold) fn.FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
  fn.FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  fn.FcDefaultSubstitute(pattern);
  FcCharSet* needed = fn.FcCharSetCreate();
  // Only characters above the space go into the needed set, so spaces, tabs and control characters
  // never rule a face out.
  for (FcChar32 ch : CodePoints(fn, utf8))
    if (ch > ' ') fn.FcCharSetAddChar(needed, ch);
  FcResult result = FcResultNoMatch;
  // Fontconfig's best match may lack the characters (a maths font, say): go
  // down its whole ordering for the first face that has them all.
  FcFontSet* sorted = fn.FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
  bool found = false;
  // Stops at the first face whose character set holds the whole needed set. FcFontRenderPrepare
  // merges the request into that face before its file, index and weight are read.
  for (int i = 0; sorted && i < sorted->nfont && !found; ++i) {
    FcCharSet* has = nullptr;
    if (fn.FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch || !has) continue;
    if (!fn.FcCharSetIsSubset(needed, has)) continue;
    FcPattern* prepared = fn.FcFontRenderPrepare(nullptr, pattern, sorted->fonts[i]);
    found = prepared && ReadChoice(fn, prepared, bold, out);
    // Set on each attempt, so it ends true only when a covering face was read.
    out.covers = found;
    if (prepared) fn.FcPatternDestroy(prepared);
  }
  if (sorted) fn.FcFontSetDestroy(sorted);
  fn.FcCharSetDestroy(needed);
  // With no covering face, or no sorted list at all, the search falls back to fontconfig's plain
  // best match, reported with covers false so the caller can warn.
  if (!found) {
    FcPattern* match = fn.FcFontMatch(nullptr, pattern, &result);
    found = match && ReadChoice(fn, match, bold, out);
    out.covers = false;
    if (match) fn.FcPatternDestroy(match);
  }
  // Every pattern and set made here is destroyed before returning, which Release relies on before
  // it calls FcFini.
  fn.FcPatternDestroy(pattern);
  return found;
}

bool FindCjkSansFont(const TextFunctions& fn, bool bold, FontChoice& out) {
  // Searches with a fixed line of Chinese characters, so the face chosen must have each of them.
  return FindSansFontFor(fn, "中文字体关闭", bold, out);
}

TextRenderer::TextRenderer(TextLibraryNames libraries) : library_(std::make_unique<TextLibrary>(libraries)) {}

TextRenderer::~TextRenderer() { Release(); }

bool TextRenderer::Holding() const { return library_->loaded(); }

// Does nothing when the libraries are not loaded. The order matters: fonts close before TTF_Quit,
// fontconfig finishes after that, and the libraries are unmapped last, because each step calls
// code inside them.
void TextRenderer::Release() {
  if (!library_->loaded()) return;
  const TextFunctions& fn = library_->fn();
  for (const auto& [key, font] : fonts_)
    if (font) fn.TTF_CloseFont(font);
  fonts_.clear();
  if (ttf_started_) fn.TTF_Quit();
  ttf_started_ = false;
  // Only once nothing of fontconfig's is referenced any more: every pattern and
  // font set of a search is destroyed before FindSansFontFor returns.
  if (fontconfig_started_) fn.FcFini();
  fontconfig_started_ = false;
  library_->Unload();
}

// A load failure is reported on stderr only the first time. A TTF_Init failure returns null
// without a message and is tried again on the next call.
const TextFunctions* TextRenderer::Start() {
  if (!library_->loaded()) {
    std::string error;
    if (!library_->Load(error)) {
      if (!told_missing_library_)
        std::fprintf(stderr, "mewlo: cannot load the text libraries, so no text is drawn: %s\n", error.c_str());
      told_missing_library_ = true;
      return nullptr;
    }
  }
  const TextFunctions& fn = library_->fn();
  if (!ttf_started_) {
    if (fn.TTF_Init() != 0) return nullptr;
    ttf_started_ = true;
  }
  return &fn;
}

TTF_Font* TextRenderer::Font(const TextFunctions& fn, const std::string& utf8, int pixel_size, bool bold) {
  FontChoice choice;
  // Set before the search because FindSansFontFor starts fontconfig on every call and leaves
  // finishing it to Release.
  fontconfig_started_ = true;
  const bool found = FindSansFontFor(fn, utf8, bold, choice);
  // The hint is printed once, also when a face without every glyph was still found and is used.
  if (!choice.covers && !told_missing_font_) {
    std::fprintf(stderr, "%s\n", kMissingFontHint);
    told_missing_font_ = true;
  }
  if (!found) return nullptr;
  // Fonts are cached by file, face index, size and bold, so the same face at another size is
  // opened separately.
  const auto key = std::make_tuple(choice.file, choice.index, pixel_size, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // SDL2_ttf sizes in points at 72 dpi, which is pixels.
  TTF_Font* font = fn.TTF_OpenFontIndex(choice.file.c_str(), pixel_size, choice.index);
  if (font && choice.synthetic_bold) fn.TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  // A failure is remembered too, so a broken file is opened only once.
  fonts_.emplace(key, font);
  return font;
}

Image TextRenderer::Render(const std::string& utf8, const TextStyle& style) {
  // Empty text or a size of zero or less returns an empty image without loading anything. Sizes
  // above 1000 are clamped to 1000.
  if (utf8.empty() || style.pixel_size <= 0) return {};
  const TextFunctions* fn = Start();
  if (!fn) return {};
  TTF_Font* font = Font(*fn, utf8, std::min(style.pixel_size, 1000), style.bold);
  if (!font) return {};
  // 0xAARRGGBB is split into bytes: 0x80FF8000 gives r 255, g 128, b 0 and a 128.
  const SDL_Color colour{static_cast<Uint8>(style.colour >> 16), static_cast<Uint8>(style.colour >> 8),
                         static_cast<Uint8>(style.colour), static_cast<Uint8>(style.colour >> 24)};
  SDL_Surface* rendered = fn->TTF_RenderUTF8_Blended(font, utf8.c_str(), colour);
  if (!rendered) return {};
  // Converted to ARGB8888 so each row copies straight into Image's 32-bit pixels.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!argb) return {};

  Image image;
  image.width = argb->w;
  image.height = argb->h;
  // Rows are copied one by one because the surface's pitch can be larger than its width times four
  // bytes.
  image.pixels.resize(static_cast<std::size_t>(argb->w) * argb->h);
  if (SDL_LockSurface(argb) == 0) {
    for (int y = 0; y < argb->h; ++y) {
      std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * argb->w,
                  static_cast<const std::uint8_t*>(argb->pixels) +
                      static_cast<std::size_t>(y) * argb->pitch,
                  static_cast<std::size_t>(argb->w) * 4);
    }
    SDL_UnlockSurface(argb);
  } else {
    // When the surface cannot be locked, the caller gets an empty image rather than one of blank
    // pixels.
    image = {};
  }
  SDL_FreeSurface(argb);
  return image;
}

}  // namespace mewlo::host::sdl
