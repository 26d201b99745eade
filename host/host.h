// The host operations the handlers use for windows, properties, events, the
// message pump and destruction. Sprites, sounds, utilities and the end of the
// process have headers of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/controls.h"
#include "host/files.h"
#include "host/platform.h"

namespace mewlo::host {

// Finds the run directory, makes it the current directory and takes the
// descriptions of all the program's windows.
void InitialiseHost(std::vector<WindowDescription> windows);
// Creates the window and its controls (events suspended meanwhile), fires its
// created event, shows it, and fires the first-activated event inside the show.
void LoadStartupWindow(std::uint32_t window_id);
// Dispatches every waiting message; leaves a quit request in place.
void ProcessEvents();
// Dispatches until the quit request; returns at once when no window is alive.
void RunMessageLoop();

std::int32_t ReadProperty(ControlRef ref, int property);
std::string ReadTextProperty(ControlRef ref, int property);  // 4 (tag)
Bytes ReadBytesProperty(ControlRef ref, int property);       // 7 (pointer)
void WriteProperty(ControlRef ref, int property, std::int32_t value);
void WriteProperty(ControlRef ref, int property, ByteView value);  // 7 (pointer) or 4 (tag)

// Marks the window as being destroyed and destroys it at the next dispatch
// (at once with `at_once`).
void RequestWindowDestroy(ControlRef window, bool at_once = false);

// For waits that pump: true when a message is ready to be dispatched (input,
// a posted request, a paint, a due timer); a quit request does not count.
bool MessagesPending();
// Sleeps, costing no CPU, until a message is ready or the clock reaches `deadline`.
void WaitForMessages(Millis deadline);
Millis NowMs();
// Runs just before the pump goes to sleep (at least every tick of a running
// timer): the place for housekeeping that must not keep the process awake.
void SetBeforeSleep(std::function<void()> step);

}  // namespace mewlo::host
