// Where the pointer is on the screen, without a round trip to the X server
// while it has not moved: a connection of our own hears raw motion from every
// pointing device (XInput 2), and only then is the pointer asked for again.
// The hover timer reads the position ten times a second, also while idle.
#pragma once

typedef struct _XDisplay Display;

namespace mewlo::host::sdl {

class PointerWatch {
 public:
  PointerWatch() = default;
  PointerWatch(const PointerWatch&) = delete;
  PointerWatch& operator=(const PointerWatch&) = delete;
  ~PointerWatch();

  // False when there is no X server with XInput 2 to watch: ask SDL instead.
  bool Position(int& x, int& y);
  void Stop();

 private:
  bool Start();

  Display* display_ = nullptr;
  int opcode_ = 0;
  bool tried_ = false;
  bool moved_ = true;  // nothing known yet
  int x_ = 0, y_ = 0;
};

}  // namespace mewlo::host::sdl
