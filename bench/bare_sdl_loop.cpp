// The floor for the cost of animating: a bare SDL2 loop that reads, decodes and
// shows the same 320x480 frames every 50 ms through the window surface, as the
// program does, with nothing else. bench/animation_cost.sh runs it beside the
// program under one X server and prints the program's CPU as a ratio of this.
// With --rest it shows the first frame once and then only waits for events:
// the floor for the memory of a program at rest with a picture on screen.
// Usage: bare_sdl_loop [--rest] SECONDS FRAME.jpg...
#include <SDL.h>
#include <turbojpeg.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  const bool rest = argc > 1 && std::string(argv[1]) == "--rest";
  if (argc < 3 + (rest ? 1 : 0)) {
    std::fprintf(stderr, "usage: %s [--rest] SECONDS FRAME.jpg...\n", argv[0]);
    return 2;
  }
  const Uint64 seconds = std::strtoull(argv[rest ? 2 : 1], nullptr, 10);
  const std::vector<std::string> frames(argv + (rest ? 3 : 2), argv + argc);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare_sdl_loop", 0, 0, 320, 480, SDL_WINDOW_BORDERLESS);
  tjhandle decoder = tjInitDecompress();
  if (!window || !decoder) return 1;

  const Uint64 start = SDL_GetTicks64();
  Uint64 due = start;
  const Uint64 end = start + seconds * 1000;
  std::size_t next = 0;
  bool shown = false;
  while (SDL_GetTicks64() - start < seconds * 1000) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    const Uint64 now = SDL_GetTicks64();
    if (rest && shown) due = end;
    if (now < due) {
      SDL_WaitEventTimeout(nullptr, static_cast<int>(due - now));
      continue;
    }
    shown = true;
    due += 50;
    const std::vector<unsigned char> jpeg = ReadFile(frames[next]);
    next = (next + 1) % frames.size();
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface || jpeg.empty()) continue;
    SDL_LockSurface(surface);
    const int format = surface->format->BytesPerPixel == 4 ? TJPF_BGRX : TJPF_RGB;
    tjDecompress2(decoder, jpeg.data(), static_cast<unsigned long>(jpeg.size()),
                  static_cast<unsigned char*>(surface->pixels), surface->w, surface->pitch,
                  surface->h, format, 0);
    SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window);
  }
  tjDestroy(decoder);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
