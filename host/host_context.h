// The host's own state in one place: the windows and everything the host keeps
// between calls. InitialiseHost starts a fresh context and the shutdown clears
// it, as does a change of platform, since what it holds was made on the old one.
// Not for handlers.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "host/files.h"
#include "host/lifecycle.h"
#include "host/platform.h"
#include "host/random.h"
#include "host/sound/mixer.h"
#include "host/window_look.h"
#include "host/window_state.h"

namespace mewlo::host {

struct HostContext {
  // The folder of the program file, once found (or set by a test).
  std::optional<std::string> run_directory;

  HostState windows;  // the windows, their controls, the mouse and the paint

  // The message pump: input taken from the platform and not yet dispatched,
  // and the housekeeping run before each sleep.
  std::deque<InputEvent> input;
  std::function<void()> before_sleep;

  // Pointers are built once per distinct property value and kept until the
  // window goes, so writing the same pointer again costs a comparison. Values
  // are told apart by length and fingerprint: a picture's 20 kB is not kept twice.
  struct FileCursor {
    std::size_t size;
    std::uint64_t fingerprint;
    CursorHandle handle;  // 0: the value makes no pointer (remembered too)
  };
  std::vector<FileCursor> file_cursors;
  std::map<SystemCursor, CursorHandle> system_cursors;

  // The shutdown's steps, each taken out when it runs, and the exit callback.
  std::array<std::function<void()>, static_cast<std::size_t>(ShutdownStep::Count)> shutdown_steps;
  std::function<void()> exit_callback;

  // The sound player. The mixer is the open audio output's source: the output
  // is closed before a context goes.
  struct Sound {
    enum class Output { Unopened, Open, Missing };
    Mixer mixer;
    Output output = Output::Unopened;
    Millis missing_since = 0;   // when the last open failed (Output::Missing)
    bool told_missing = false;  // stderr has heard of this outage
    AudioFormat device;
    Bytes midi;  // the MIDI file "playing"; never made audible
    bool stop_step_set = false;
    std::optional<Millis> silent_since;  // the output is open and nothing plays
  };
  Sound sound;

  RandomGenerator random;  // the handlers' random numbers

  WindowLook look;
  // Rendered text lines by (text, colour, device pixels to a window pixel),
  // kept until the look changes.
  std::map<std::tuple<std::string, std::uint32_t, int>, Image> texts;
};

// The current context. One is made on first use, so that what works without a
// window (the sounds, the look) also works before InitialiseHost.
HostContext& Context();
// Ends the current context and starts a fresh one in the given run directory.
void StartHostContext(std::string run_directory);
// Ends the current context, if there is one, closing the sound output first.
void ClearHostContext();

}  // namespace mewlo::host
