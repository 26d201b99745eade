// SDL cursors for the host's pointers; see cursors.h.
#include "host/sdl/cursors.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace mewlo::host::sdl {
namespace {

SDL_SystemCursor SdlShape(SystemCursor which) {
  switch (which) {
    case SystemCursor::Arrow: return SDL_SYSTEM_CURSOR_ARROW;
    case SystemCursor::Cross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case SystemCursor::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
    case SystemCursor::Wait: return SDL_SYSTEM_CURSOR_WAIT;
    case SystemCursor::AppStarting: return SDL_SYSTEM_CURSOR_WAITARROW;
    case SystemCursor::No: return SDL_SYSTEM_CURSOR_NO;
    case SystemCursor::SizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
    case SystemCursor::SizeNESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case SystemCursor::SizeNS: return SDL_SYSTEM_CURSOR_SIZENS;
    case SystemCursor::SizeNWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case SystemCursor::SizeWE: return SDL_SYSTEM_CURSOR_SIZEWE;
    case SystemCursor::Hand: return SDL_SYSTEM_CURSOR_HAND;
    // SDL has no help or up-arrow shape; the arrow is the nearest.
    case SystemCursor::Help:
    case SystemCursor::UpArrow: return SDL_SYSTEM_CURSOR_ARROW;
  }
  return SDL_SYSTEM_CURSOR_ARROW;
}

SDL_Cursor* AsSdl(CursorHandle handle) { return reinterpret_cast<SDL_Cursor*>(handle); }
CursorHandle AsHandle(SDL_Cursor* cursor) { return reinterpret_cast<CursorHandle>(cursor); }

}  // namespace

std::uint32_t Premultiply(std::uint32_t argb) {
  const std::uint32_t a = argb >> 24;
  auto channel = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (channel((argb >> 16) & 0xFF) << 16) | (channel((argb >> 8) & 0xFF) << 8) |
         channel(argb & 0xFF);
}

Cursors::~Cursors() { DestroyAll(); }

CursorHandle Cursors::Create(const Image& picture, int hot_x, int hot_y) {
  if (!picture.wellformed()) return 0;
  std::vector<std::uint32_t> pixels(picture.pixels.size());
  std::transform(picture.pixels.begin(), picture.pixels.end(), pixels.begin(), Premultiply);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), picture.width, picture.height, 32, picture.width * 4,
      SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return 0;
  // SDL refuses a hot spot outside the picture; a bad pointer file must not lose the pointer.
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, std::clamp(hot_x, 0, picture.width - 1),
                                             std::clamp(hot_y, 0, picture.height - 1));
  SDL_FreeSurface(surface);
  if (!cursor) return 0;
  live_.insert(AsHandle(cursor));
  return AsHandle(cursor);
}

CursorHandle Cursors::LoadSystem(SystemCursor which) {
  SDL_Cursor* cursor = SDL_CreateSystemCursor(SdlShape(which));
  if (!cursor) return 0;
  live_.insert(AsHandle(cursor));
  return AsHandle(cursor);
}

void Cursors::Destroy(CursorHandle cursor) {
  // Only our own: a stale or foreign handle is ignored rather than freed twice.
  if (live_.erase(cursor) == 0) return;
  SDL_FreeCursor(AsSdl(cursor));  // SDL falls back to the default if it was shown
}

void Cursors::Set(CursorHandle cursor) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_Cursor* wanted = (cursor != 0 && live_.count(cursor)) ? AsSdl(cursor) : SDL_GetDefaultCursor();
  // SDL_SetCursor defines the pointer on the window and flushes, so it shows at once.
  if (wanted) SDL_SetCursor(wanted);
}

void Cursors::DestroyAll() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    for (CursorHandle cursor : live_) SDL_FreeCursor(AsSdl(cursor));
  }
  live_.clear();
}

}  // namespace mewlo::host::sdl
