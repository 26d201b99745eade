// A small program on the real SDL platform for the end-to-end tests of the
// backend: opens a 320x547 window at the given place, shows a known pattern and
// pointer, prints every input event on stdout and obeys commands on stdin.
//
// Usage: sdl_probe X Y
// Commands: position | work-area | cursor colour|hand|default | destroy-cursor |
//           idle MS | present-part VARIANT X Y W H | geometry X Y W H | box |
//           url ADDRESS | ping | quit CODE
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <deque>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "host/draw.h"
#include "host/sdl/sdl_platform.h"
#include "probe_pictures.h"

namespace {

using namespace mewlo;
using host::InputEvent;

void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

const char* KeyName(host::Key key) {
  switch (key) {
    case host::Key::Escape: return "escape";
    case host::Key::Enter: return "enter";
    case host::Key::Space: return "space";
    case host::Key::Tab: return "tab";
    case host::Key::Other: return "other";
  }
  return "?";
}

std::string Describe(const InputEvent& e) {
  using T = InputEvent::Type;
  std::ostringstream out;
  out << "event ";
  switch (e.type) {
    case T::MouseMove: out << "move " << e.x << ' ' << e.y << ' ' << e.modifiers; break;
    case T::MouseDown:
    case T::MouseUp:
      out << (e.type == T::MouseDown ? "down " : "up ") << e.x << ' ' << e.y << ' ' << e.button
          << ' ' << e.modifiers;
      break;
    case T::MouseLeave: out << "leave"; break;
    case T::KeyDown: out << "key " << KeyName(e.key) << ' ' << e.modifiers; break;
    case T::Close: out << "close"; break;
    case T::Exposed: out << "exposed"; break;
    case T::Rescaled: out << "rescaled"; break;
    case T::FocusGained: out << "focus-in"; break;
    case T::FocusLost: out << "focus-out"; break;
    case T::Moved: out << "moved " << e.x << ' ' << e.y; break;
  }
  return out.str();
}

struct Usage {
  long cpu_us = 0;       // user + system time of the whole process
  long switches = 0;     // voluntary context switches: one per sleep
};
Usage ProcessUsage() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return {(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1'000'000L + usage.ru_utime.tv_usec +
              usage.ru_stime.tv_usec,
          usage.ru_nvcsw};
}

// Lines from stdin, handed over with Wake() as a sound thread would.
class CommandReader {
 public:
  explicit CommandReader(host::Platform& platform) : platform_(platform) {
    std::thread([this] {
      std::string line;
      while (std::getline(std::cin, line)) Push(line);
      Push("quit 0");  // the test went away
    }).detach();
  }
  std::deque<std::string> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(lines_, {});
  }

 private:
  void Push(const std::string& line) {
    // Woken under the lock: once the main loop takes a line, its wake-up is
    // already queued, so it cannot end a later wait.
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
    platform_.Wake();
  }
  host::Platform& platform_;
  std::mutex mutex_;
  std::deque<std::string> lines_;
};

struct Probe {
  host::SdlPlatform platform;
  host::Image shown;  // what the window shows, for repaints
  host::CursorHandle colour = 0;
  host::CursorHandle hand = 0;

  // Puts `picture` into the window's canvas; nothing reaches the screen yet.
  void Draw(const host::Image& picture) {
    const host::Canvas canvas = platform.WindowCanvas(picture.width, picture.height);
    const host::PixelRect all{0, 0, picture.width, picture.height};
    host::CopyImage(canvas.pixels, picture, 0, 0, all);
  }

  void PresentAll() {
    Draw(shown);
    const host::PixelRect all{0, 0, shown.width, shown.height};
    platform.Present({&all, 1});
  }

  void DrainEvents() {
    InputEvent event;
    while (platform.PollEvent(event)) {
      Say(Describe(event));
      if (event.type == InputEvent::Type::Exposed) PresentAll();
    }
  }

  void Run(const std::string& command) {
    std::istringstream in(command);
    std::string verb;
    in >> verb;
    if (verb == "position") {
      int x = 0, y = 0;
      const bool ok = platform.MouseScreenPosition(x, y);
      Say("position " + std::to_string(ok) + " " + std::to_string(x) + " " + std::to_string(y));
    } else if (verb == "cursor") {
      std::string which;
      in >> which;
      platform.SetCursor(which == "colour" ? colour : which == "hand" ? hand : 0);
      Say("cursor done");
    } else if (verb == "destroy-cursor") {
      platform.DestroyCursor(colour);
      colour = 0;
      Say("destroyed");
    } else if (verb == "idle") {
      host::Millis ms = 0;
      in >> ms;
      DrainEvents();  // the wake-up that brought this command
      const Usage before = ProcessUsage();
      const host::Millis start = platform.Now();
      platform.WaitForEvent(start + ms);
      const host::Millis wall = platform.Now() - start;
      const Usage after = ProcessUsage();
      Say("idle " + std::to_string(after.cpu_us - before.cpu_us) + " " + std::to_string(wall) +
          " " + std::to_string(after.switches - before.switches));
    } else if (verb == "present-part") {
      int variant = 0;
      host::PixelRect r;
      in >> variant >> r.x >> r.y >> r.w >> r.h;
      const host::Image frame = mewlo::test::ProbePattern(shown.width, shown.height, variant);
      for (int y = std::max(r.y, 0); y < std::min(r.y + r.h, shown.height); ++y) {
        for (int x = std::max(r.x, 0); x < std::min(r.x + r.w, shown.width); ++x) {
          shown.pixels[y * shown.width + x] = frame.pixels[y * shown.width + x];
        }
      }
      Draw(frame);
      platform.Present({&r, 1});  // only the rectangle may reach the screen
      Draw(shown);  // what a repaint shows from now on
      Say("presented");
    } else if (verb == "geometry") {
      int x = 0, y = 0, w = 0, h = 0;
      in >> x >> y >> w >> h;
      platform.SetWindowGeometry(x, y, w, h);
      shown = mewlo::test::ProbePattern(w, h, 2);
      PresentAll();
      Say("geometry done");
    } else if (verb == "work-area") {
      host::PixelRect a;
      const bool ok = platform.WorkArea(a);
      Say("work-area " + std::to_string(ok) + " " + std::to_string(a.x) + " " + std::to_string(a.y) +
          " " + std::to_string(a.w) + " " + std::to_string(a.h));
    } else if (verb == "box") {
      platform.ShowMessageBox("错误", "运行时出错!\r\n\r\n");
      Say("box closed");
    } else if (verb == "url") {
      platform.OpenUrl(command.substr(command.find(' ') + 1));
      Say("url asked");
    } else if (verb == "ping") {
      Say("pong");
    } else if (verb == "quit") {
      int code = 0;
      in >> code;
      platform.EndProcess(code);
    } else {
      Say("unknown " + command);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sdl_probe X Y\n");
    return 2;
  }
  Probe probe;
  host::WindowSpec spec;
  spec.title = "Mewlo probe 关闭";
  spec.x = std::atoi(argv[1]);
  spec.y = std::atoi(argv[2]);
  spec.width = mewlo::test::kProbeWidth;
  spec.height = mewlo::test::kProbeHeight;
  for (int size : {16, 32, 48}) spec.icons.push_back(mewlo::test::ProbePattern(size, size, 1));
  if (!probe.platform.OpenWindow(spec)) {
    Say("open failed");
    return 3;
  }
  probe.shown = mewlo::test::ProbePattern(spec.width, spec.height, 0);
  probe.colour = probe.platform.CreateCursor(mewlo::test::ProbePointer(), mewlo::test::kPointerHotX,
                                             mewlo::test::kPointerHotY);
  probe.hand = probe.platform.LoadSystemCursor(host::SystemCursor::Hand);
  probe.platform.SetCursor(probe.colour);
  probe.platform.ShowWindow(true);
  probe.PresentAll();
  CommandReader commands(probe.platform);
  Say("ready");

  for (;;) {
    probe.platform.WaitForEvent(host::kNoDeadline);
    probe.DrainEvents();
    for (const std::string& command : commands.Take()) probe.Run(command);
  }
}
