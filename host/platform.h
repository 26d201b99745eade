// The one narrow door between the host layer and the machine. host/ talks to the
// system only through this interface; host/sdl/ is the real backend, tests use a
// fake with a virtual clock. Every operation runs on the user-interface thread,
// except the audio pull, which the backend calls from its own audio thread.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "host/media.h"

namespace mewlo::host {

using Millis = std::int64_t;  // ms on a monotonic clock
constexpr Millis kNoDeadline = std::numeric_limits<Millis>::max();

enum class Key { Other, Escape, Enter, Space, Tab };

// Modifier bits, as the left-button event hands them to handlers.
enum Modifier : int { kCtrl = 1, kShift = 2, kAlt = 4 };

struct InputEvent {
  enum class Type {
    MouseMove,
    MouseDown,
    MouseUp,
    MouseLeave,  // the pointer left the window
    KeyDown,
    Close,        // the system asks the window to close
    Exposed,      // the backend lost the window's pixels; repaint everything
    FocusGained,
    FocusLost,
    Moved,  // the window now lies with its outer top-left corner at screen (x, y)
    Rescaled,  // PixelScale() has changed (the window went to a screen of another density)
  };
  Type type = Type::MouseMove;
  Millis time = 0;  // when it happened, on the clock of Now()
  int x = 0;  // window client pixels
  int y = 0;
  int button = 1;     // 1 left, 2 middle, 3 right
  int modifiers = 0;  // Modifier bits
  Key key = Key::Other;
};

struct WindowSpec {
  std::string title;  // UTF-8
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::vector<Image> icons;  // the program icon at several sizes, largest last
};

enum class SystemCursor {
  Arrow, Cross, IBeam, Wait, Help, AppStarting, No,
  SizeAll, SizeNESW, SizeNS, SizeNWSE, SizeWE, UpArrow, Hand,
};

using CursorHandle = std::uintptr_t;  // 0: none, the system's default pointer

struct TextStyle {
  int pixel_size = 12;
  std::uint32_t colour = 0xFF000000;
  bool bold = false;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // --- time and waiting
  virtual Millis Now() = 0;
  // Takes the next pending input event without waiting; false when none.
  virtual bool PollEvent(InputEvent& out) = 0;
  // Sleeps until an input event is pending or the clock reaches `deadline`
  // (kNoDeadline: no limit). Must cost no CPU while it sleeps.
  virtual void WaitForEvent(Millis deadline) = 0;
  // Ends a WaitForEvent early from any thread (a sound finished, say).
  virtual void Wake() = 0;
  // The host's next timer tick: a system wait that does not go through
  // WaitForEvent (a handler waiting on its own timer with the system's
  // MsgWaitForMultipleObjects) must also end by then. Backends whose every
  // wait is WaitForEvent need nothing.
  virtual void WakeAt(Millis /*when*/) {}

  // --- the one window
  // The part of the primary display that windows may use, in screen pixels, with
  // its origin (not (0, 0) on every desktop): the work area where the system has
  // one (without panels and docks), else the display's whole bounds.
  virtual bool WorkArea(PixelRect& area) = 0;
  // Creates the window hidden. False when no window can be shown to a user.
  virtual bool OpenWindow(const WindowSpec& spec) = 0;
  virtual void SetWindowGeometry(int x, int y, int width, int height) = 0;
  virtual void ShowWindow(bool visible) = 0;
  virtual void CloseWindow() = 0;
  // Device pixels to a window pixel, each way, once the window is open: the
  // host composes the canvas at this scale. Everything else of this interface
  // (sizes, positions, mouse, pointer pictures) is in window pixels. A backend
  // whose scale changes while the window is open says so with a Rescaled event.
  virtual int PixelScale() { return 1; }
  // The pixels the host composes the window into, `width` x `height` device
  // pixels (the window's size at PixelScale()): the window's own where the
  // system lends them, so that no copy of the window is kept, else the
  // backend's. Valid, and written by nobody else, until input is read again
  // or the window changes; `kept` false when they no longer hold what was
  // composed into them before.
  virtual Canvas WindowCanvas(int width, int height) = 0;
  // Puts the changed rectangles of the canvas (device pixels) on screen in one step.
  virtual void Present(std::span<const PixelRect> changed) = 0;
  // Window areas where a press moves the window through the window manager
  // (a caption); replaces the ones given before. Optional.
  virtual void SetDragAreas(std::span<const PixelRect> areas) { (void)areas; }
  // Renders one line of UTF-8 text with a sans font that has CJK glyphs.
  virtual Image RenderText(const std::string& utf8, const TextStyle& style) = 0;

  // --- pointer
  virtual CursorHandle CreateCursor(const Image& picture, int hot_x, int hot_y) = 0;
  virtual CursorHandle LoadSystemCursor(SystemCursor which) = 0;
  virtual void DestroyCursor(CursorHandle cursor) = 0;
  // The pointer shown while the mouse is over the window; 0 restores the default.
  virtual void SetCursor(CursorHandle cursor) = 0;
  virtual bool MouseScreenPosition(int& x, int& y) = 0;

  // --- sound: one output, pulled from the backend's audio thread
  // Opens the output (float samples); `got` receives the device's rate and channels.
  // False when there is no usable device: the program then runs silently.
  virtual bool OpenAudio(AudioSource& source, AudioFormat& got) = 0;
  // Stops pulling; returns only when the audio thread no longer calls Render.
  virtual void CloseAudio() = 0;
  // Converts interleaved float samples to another rate and channel count.
  virtual std::vector<float> ConvertAudio(std::span<const float> samples, AudioFormat from,
                                          AudioFormat to) = 0;

  // --- the world outside
  virtual void ShowMessageBox(const std::string& caption, const std::string& text) = 0;
  virtual void OpenUrl(const std::string& address) = 0;
  [[noreturn]] virtual void EndProcess(int code) = 0;
};

// The platform in use; set once at start-up (the program) or per test (the fake).
Platform& CurrentPlatform();
void SetPlatform(Platform* platform);

}  // namespace mewlo::host
