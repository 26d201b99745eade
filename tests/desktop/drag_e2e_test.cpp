// Moving the window by its caption under a real window manager (openbox on a
// private Xvfb): a press on the caption and a drag moves the window by the
// drag, at scale 1 and 2; presses on the cat and the Close button keep their
// own meaning.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "e2e/support/x11_fixture.h"
#include "support/test_files.h"

// Last: Xlib's macros (None, Status) clash with names in the headers above.
#include <X11/Xlib.h>

namespace mewlo::e2e {
namespace {

constexpr Millis kWait = 15'000;

class DragE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    x_ = std::make_unique<X11Fixture>(1400, 1200);
    ChildProcess& wm = x_->Start({.argv = {"openbox", "--sm-disable"}});
    // openbox manages the screen once it has set its supporting window.
    ASSERT_TRUE(X11Fixture::WaitUntil([&] { return HasWindowManager(); }, kWait)) << wm.ErrorText();
    // The Close button hands the home page to xdg-open: a stand-in that does nothing.
    const std::string opener = bin_.Path("xdg-open");
    std::ofstream(opener) << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  }

  bool HasWindowManager() {
    Display* display = x_->display();
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          AnyPropertyType, &type, &format, &items, &after, &data) == Success &&
                       items > 0;
    if (data) XFree(data);
    return found;
  }

  ChildProcess& Start(std::vector<std::string> args) {
    std::vector<std::string> argv = {MEWLO_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildProcess& program = x_->Start({.argv = argv,
                                       .env = {{"PATH", bin_.path().string() + ":" + std::getenv("PATH")}},
                                       .unset = {"GDK_SCALE", "MEWLO_SCALE"}});
    const auto window = x_->FindWindow(program.pid(), kWait);
    EXPECT_TRUE(window) << program.ErrorText();
    window_ = window.value_or(0);
    return program;
  }

  WindowInfo Where() { return x_->Info(window_).value_or(WindowInfo{}); }

  // Presses at a window point (device pixels), moves by (dx, dy) in steps, releases.
  void Drag(int x, int y, int dx, int dy) {
    const WindowInfo at = Where();
    x_->MoveMouse(at.x + x, at.y + y);
    x_->Button(1, true);
    // The window manager takes over the pointer once the program's request
    // reaches it: moves before that are lost.
    X11Fixture::WaitUntil([] { return false; }, 300);
    for (int step = 1; step <= 10; ++step) {
      X11Fixture::WaitUntil([] { return false; }, 40);
      x_->MoveMouse(at.x + x + dx * step / 10, at.y + y + dy * step / 10);
    }
    X11Fixture::WaitUntil([] { return false; }, 100);
    x_->Button(1, false);
  }

  bool MovedTo(int x, int y) {
    return X11Fixture::WaitUntil([&] {
      const WindowInfo now = Where();
      return std::abs(now.x - x) <= 2 && std::abs(now.y - y) <= 2;
    }, 5'000);
  }

  std::unique_ptr<X11Fixture> x_;
  test::TempFolder bin_;
  XWindow window_ = 0;
};

TEST_F(DragE2E, TheCaptionMovesTheWindowAtScaleOneAndTwo) {
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    ChildProcess& program = Start({"--scale", std::to_string(scale)});
    ASSERT_TRUE(X11Fixture::WaitUntil([&] { return Where().width == 317 * scale; }, kWait));
    const WindowInfo before = Where();
    // The caption: the label below the cat, left of the button.
    Drag(40 * scale, 500 * scale, -120, 90);
    EXPECT_TRUE(MovedTo(before.x - 120, before.y + 90))
        << "from " << before.x << "," << before.y << " to " << Where().x << "," << Where().y;
    EXPECT_FALSE(program.WaitForExit(0).has_value());
    ::kill(program.pid(), SIGTERM);
    EXPECT_EQ(program.WaitForExit(kWait), 0);
  }
}

TEST_F(DragE2E, PressesOnTheCatAndTheButtonKeepTheirMeaning) {
  ChildProcess& program = Start({});
  const WindowInfo before = Where();
  // A drag that starts on the cat moves nothing.
  Drag(160, 300, 80, 80);
  EXPECT_FALSE(MovedTo(before.x + 80, before.y + 80));
  const WindowInfo after = Where();
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
  // The Close button still closes.
  x_->Click(after.x + 169 + 72, after.y + 488 + 27);
  EXPECT_EQ(program.WaitForExit(kWait), 0) << program.ErrorText();
}

}  // namespace
}  // namespace mewlo::e2e
