// Text rendering with fontconfig and SDL2_ttf; see text_renderer.h.
#include "host/sdl/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>

#include "host/sdl/leak_check.h"

namespace mewlo::host::sdl {
namespace {

bool StartFontconfig() {
  // fontconfig 2.14 loses a few hundred bytes while parsing its configuration.
  LibraryAllocations once;
  return FcInit();
}

}  // namespace

bool FindCjkSansFont(bool bold, FontChoice& out) {
  if (!StartFontconfig()) return false;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
  if (!pattern) return false;
  if (bold) FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;

  FcChar8* file = nullptr;
  int index = 0;
  int weight = FC_WEIGHT_REGULAR;
  const bool found = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
  if (found) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    out.file = reinterpret_cast<const char*>(file);
    out.index = index & 0xFFFF;  // the high bits name a variable-font instance
    out.synthetic_bold = bold && weight < FC_WEIGHT_BOLD;
  }
  FcPatternDestroy(match);
  return found;
}

void TextRenderer::FontCloser::operator()(TTF_Font* font) const { TTF_CloseFont(font); }

TextRenderer::~TextRenderer() { Shutdown(); }

void TextRenderer::Shutdown() {
  fonts_.clear();
  if (ttf_started_) TTF_Quit();
  ttf_started_ = false;
}

TTF_Font* TextRenderer::Font(int pixel_size, bool bold) {
  const auto key = std::make_pair(pixel_size, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  if (!ttf_started_) {
    if (TTF_Init() != 0) return nullptr;
    ttf_started_ = true;
  }
  FontChoice choice;
  TTF_Font* font = nullptr;
  if (FindCjkSansFont(bold, choice)) {
    // SDL2_ttf sizes in points at 72 dpi, which is pixels.
    font = TTF_OpenFontIndex(choice.file.c_str(), pixel_size, choice.index);
    if (font && choice.synthetic_bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  }
  // A failure is remembered too, so a missing font is looked for only once.
  fonts_.emplace(key, FontPtr(font));
  return font;
}

Image TextRenderer::Render(const std::string& utf8, const TextStyle& style) {
  if (utf8.empty() || style.pixel_size <= 0) return {};
  TTF_Font* font = Font(std::min(style.pixel_size, 1000), style.bold);
  if (!font) return {};
  const SDL_Color colour{static_cast<Uint8>(style.colour >> 16), static_cast<Uint8>(style.colour >> 8),
                         static_cast<Uint8>(style.colour), static_cast<Uint8>(style.colour >> 24)};
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), colour);
  if (!rendered) return {};
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!argb) return {};

  Image image;
  image.width = argb->w;
  image.height = argb->h;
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
    image = {};
  }
  SDL_FreeSurface(argb);
  return image;
}

}  // namespace mewlo::host::sdl
