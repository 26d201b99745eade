/*
 * Runs the fatal error box as a window of its own with a private event loop. DrawMessageBox draws
 * the box's face, Show copies it onto the window surface, and the face is drawn again only when
 * the OK button's look changes between normal, hover and pressed. The loop blocks in SDL_WaitEvent
 * and serves only the box, except that the owner window is repainted from SDL's copy when
 * uncovered. A click, a key, a close or SDL_QUIT ends it, and the box is then destroyed.
 */
#include "host/sdl/message_box.h"

#include <SDL.h>

#include <cstring>

namespace mewlo::host::sdl {
namespace {

// Half-open bounds: r = {10, 10, 20, 8} holds x 10..29 and y 10..17, so x = 30 is outside.
bool Inside(const PixelRect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

// Copies the whole picture with blending off, so its alpha replaces what the surface held rather
// than mixing with it; without a surface nothing is shown.
void Show(SDL_Window* window, const Image& picture) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return;
  // The surface only borrows the picture's pixels and is freed before Show returns, while the
  // picture still lives.
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(picture.pixels.data()),
                                                           picture.width, picture.height, 32,
                                                           picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!source) return;
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(source, nullptr, surface, nullptr);
  SDL_FreeSurface(source);
  SDL_UpdateWindowSurface(window);
}

}  // namespace

void RunMessageBox(const std::string& caption, const std::string& text, const LinePainter& paint_line,
                   SDL_Window* owner) {
  ButtonState state = kButtonNormal;
  MessageBoxPicture face = DrawMessageBox(text, state, paint_line);
  // Created hidden at the picture's size, so it can be made modal before it first appears.
  SDL_Window* box = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     face.picture.width, face.picture.height, SDL_WINDOW_HIDDEN);
  if (!box) return;
  // Kept above the program's window and tied to it, where the window manager
  // knows of that window; a hidden one (start-up) it does not.
  if (owner && (SDL_GetWindowFlags(owner) & SDL_WINDOW_SHOWN)) SDL_SetWindowModalFor(box, owner);
  SDL_ShowWindow(box);
  SDL_RaiseWindow(box);
  Show(box, face.picture);

  const Uint32 box_id = SDL_GetWindowID(box);
  const Uint32 owner_id = owner ? SDL_GetWindowID(owner) : 0;
  bool pressed = false;  // the left button went down on the OK button
  bool done = false;
  SDL_Event event;
  while (!done && SDL_WaitEvent(&event)) {
    // Each event starts from the current look; only a different wanted state leads to a redraw
    // below.
    ButtonState wanted = state;
    switch (event.type) {
      case SDL_QUIT:  // a signal to end the program ends the box too
        done = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.windowID == owner_id && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
          SDL_UpdateWindowSurface(owner);  // its last picture, from SDL's copy
        } else if (event.window.windowID == box_id) {
          if (event.window.event == SDL_WINDOWEVENT_CLOSE) done = true;
          if (event.window.event == SDL_WINDOWEVENT_EXPOSED) Show(box, face.picture);
          if (event.window.event == SDL_WINDOWEVENT_LEAVE && !pressed) wanted = kButtonNormal;
        }
        break;
      case SDL_KEYDOWN:
        if (event.key.windowID != box_id) break;
        switch (event.key.keysym.sym) {
          case SDLK_RETURN:
          case SDLK_KP_ENTER:
          case SDLK_ESCAPE:
          case SDLK_SPACE:  // the button has the focus
            done = true;
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEMOTION:
        if (event.motion.windowID != box_id) break;
        wanted = Inside(face.button, event.motion.x, event.motion.y) ? (pressed ? kButtonPressed : kButtonHover)
                                                                      : kButtonNormal;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.windowID != box_id || event.button.button != SDL_BUTTON_LEFT) break;
        // A press outside the button clears pressed, so a later release over the button is no
        // click.
        pressed = Inside(face.button, event.button.x, event.button.y);
        if (pressed) wanted = kButtonPressed;
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.windowID != box_id || event.button.button != SDL_BUTTON_LEFT) break;
        // A press is a click only when it is let go over the button.
        if (pressed && Inside(face.button, event.button.x, event.button.y)) done = true;
        pressed = false;
        wanted = kButtonNormal;
        break;
      default:
        break;
    }
    // Once done, nothing is redrawn, since the box is destroyed straight after the loop.
    if (!done && wanted != state) {
      state = wanted;
      face = DrawMessageBox(text, state, paint_line);
      Show(box, face.picture);
    }
  }
  SDL_DestroyWindow(box);
}

}  // namespace mewlo::host::sdl
