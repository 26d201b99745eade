// Turns SDL's events into the host's InputEvent: window client coordinates,
// buttons 1/2/3, the Ctrl/Shift/Alt bits, and only the events the host uses.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "host/platform.h"

namespace mewlo::host::sdl {

// SDL's modifier state as Modifier bits (either side's key counts).
int ModifierBits(SDL_Keymod mods);

Key TranslateKey(SDL_Keycode key);

// Translates events in queue order. Mouse events get the modifier keys as the
// key events before them in the queue left them; SDL's current state may
// already be further on when the batch is read.
class EventTranslator {
 public:
  // `wake_type`: the event Wake() pushes, which is never handed on.
  explicit EventTranslator(std::uint32_t wake_type) : wake_type_(wake_type) {}
  // False for events the host has no use for.
  bool Translate(const SDL_Event& event, InputEvent& out);

 private:
  std::uint32_t wake_type_;
  int held_modifiers_ = 0;  // Modifier bits
};

}  // namespace mewlo::host::sdl
