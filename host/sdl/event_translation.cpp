// SDL event → InputEvent mapping; see event_translation.h.
#include "host/sdl/event_translation.h"

namespace mewlo::host::sdl {

int ModifierBits(SDL_Keymod mods) {
  int bits = 0;
  if (mods & KMOD_CTRL) bits |= kCtrl;
  if (mods & KMOD_SHIFT) bits |= kShift;
  if (mods & KMOD_ALT) bits |= kAlt;
  return bits;
}

Key TranslateKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_SPACE: return Key::Space;
    case SDLK_TAB: return Key::Tab;
    default: return Key::Other;
  }
}

namespace {

bool TranslateWindowEvent(const SDL_WindowEvent& w, InputEvent& out) {
  using T = InputEvent::Type;
  switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE: out.type = T::Close; return true;
    // The window surface keeps nothing we can trust after these: repaint all.
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: out.type = T::Exposed; return true;
    case SDL_WINDOWEVENT_LEAVE: out.type = T::MouseLeave; return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED: out.type = T::FocusGained; return true;
    case SDL_WINDOWEVENT_FOCUS_LOST: out.type = T::FocusLost; return true;
    // Wherever it went (placed or dragged by the window manager, pushed by a
    // panel), the host follows the window rather than where it asked it to be.
    case SDL_WINDOWEVENT_MOVED:
      out.type = T::Moved;
      out.x = w.data1;
      out.y = w.data2;
      return true;
    // Entering needs nothing of its own: SDL sends a motion event with it.
    default: return false;
  }
}

// SDL stamps events with the low 32 bits of its tick count, the clock of Now().
Millis EventTime(Uint32 stamp) {
  const Uint64 now = SDL_GetTicks64();
  return static_cast<Millis>(now - static_cast<Uint32>(static_cast<Uint32>(now) - stamp));
}

}  // namespace

bool EventTranslator::Translate(const SDL_Event& event, InputEvent& out) {
  using T = InputEvent::Type;
  out = InputEvent{};
  if (event.type == wake_type_) return false;
  out.time = EventTime(event.common.timestamp);
  const int modifiers = held_modifiers_;
  switch (event.type) {
    case SDL_QUIT: out.type = T::Close; return true;
    case SDL_WINDOWEVENT: return TranslateWindowEvent(event.window, out);
    case SDL_MOUSEMOTION:
      out.type = T::MouseMove;
      out.x = event.motion.x;
      out.y = event.motion.y;
      out.modifiers = modifiers;
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = event.button;
      // SDL numbers left, middle, right 1, 2, 3 like we do; the side buttons mean nothing here.
      if (b.button < SDL_BUTTON_LEFT || b.button > SDL_BUTTON_RIGHT) return false;
      out.type = event.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp;
      out.x = b.x;
      out.y = b.y;
      out.button = b.button;
      out.modifiers = modifiers;
      return true;
    }
    case SDL_KEYDOWN:
      held_modifiers_ = ModifierBits(static_cast<SDL_Keymod>(event.key.keysym.mod));
      out.type = T::KeyDown;
      out.key = TranslateKey(event.key.keysym.sym);
      out.modifiers = held_modifiers_;
      return true;
    case SDL_KEYUP:
      held_modifiers_ = ModifierBits(static_cast<SDL_Keymod>(event.key.keysym.mod));
      return false;
    default: return false;
  }
}

}  // namespace mewlo::host::sdl
