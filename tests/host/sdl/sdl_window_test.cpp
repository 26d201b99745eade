// The SDL backend on a real X server: sdl_probe, a program on SdlPlatform, runs
// under the fixture's Xvfb and is checked by what the server sees (window,
// pixels, pointer image) and by the events it reports for XTest input.
#include <X11/cursorfont.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "e2e/support/x11_fixture.h"
#include "probe_pictures.h"

namespace mewlo::test {
namespace {

constexpr int kX = 100, kY = 80;  // where the probe asks for its window
constexpr host::Millis kWait = 10'000;

// Differences of more than `tolerance` in any channel; sizes must match.
int Differences(const host::Image& got, const host::Image& want, int tolerance = 0,
                bool compare_alpha = false) {
  if (got.width != want.width || got.height != want.height) return -1;
  int count = 0;
  for (std::size_t i = 0; i < got.pixels.size(); ++i) {
    for (int shift : {0, 8, 16, 24}) {
      if (shift == 24 && !compare_alpha) continue;
      const int a = (got.pixels[i] >> shift) & 0xFF, b = (want.pixels[i] >> shift) & 0xFF;
      if (std::abs(a - b) > tolerance) {
        ++count;
        break;
      }
    }
  }
  return count;
}

class SdlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    x_ = std::make_unique<e2e::X11Fixture>();
    probe_ = &x_->Start({.argv = {MEWLO_SDL_PROBE, std::to_string(kX), std::to_string(kY)}});
    ASSERT_TRUE(probe_->WaitForLine("ready", kWait)) << probe_->ErrorText();
    const auto window = x_->FindWindow(probe_->pid(), kWait);
    ASSERT_TRUE(window);
    window_ = *window;
  }

  // Sends a command and returns its answer, the next line starting with `answer`.
  std::string Ask(const std::string& command, const std::string& answer) {
    EXPECT_TRUE(probe_->SendLine(command));
    const auto line = probe_->WaitForLine(answer, kWait);
    EXPECT_TRUE(line) << command << "\n" << probe_->ErrorText();
    return line.value_or("");
  }

  // Moves the pointer into the window and waits until the probe has seen it.
  void PointInside(int wx, int wy) {
    x_->MoveMouse(kX + wx, kY + wy);
    ASSERT_TRUE(probe_->WaitForLine(
        "event move " + std::to_string(wx) + " " + std::to_string(wy), kWait));
  }

  std::unique_ptr<e2e::X11Fixture> x_;
  e2e::ChildProcess* probe_ = nullptr;
  e2e::XWindow window_ = 0;
};

TEST_F(SdlWindow, AppearsBorderlessWhereAskedUnderItsTitle) {
  const auto info = x_->Info(window_);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->x, kX);
  EXPECT_EQ(info->y, kY);
  EXPECT_EQ(info->width, kProbeWidth);
  EXPECT_EQ(info->height, kProbeHeight);
  EXPECT_TRUE(info->viewable);
  EXPECT_EQ(x_->MotifDecorations(window_), 0);  // no frame, no title bar
  EXPECT_EQ(x_->FindWindowByName("Mewlo probe 关闭", kWait), window_);

  // Of the 16, 32 and 48 pixel icons, the 32 one: width, height, 0xAARRGGBB pixels.
  const host::Image icon = ProbePattern(32, 32, 1);
  std::vector<std::uint32_t> want = {32, 32};
  want.insert(want.end(), icon.pixels.begin(), icon.pixels.end());
  EXPECT_EQ(x_->CardinalProperty(window_, "_NET_WM_ICON", 4 * 48 * 48), want);
}

TEST_F(SdlWindow, WorkAreaIsTheDisplaysOrTheOneTheDesktopAnnounces) {
  EXPECT_EQ(Ask("work-area", "work-area"), "work-area 1 0 0 1024 768");  // the fixture's Xvfb
  // A panel on the left and one at the top: the area keeps its origin.
  x_->SetWorkArea(100, 50, 800, 600);
  EXPECT_EQ(Ask("work-area", "work-area"), "work-area 1 100 50 800 600");
}

TEST_F(SdlWindow, AWindowMovedByOthersReportsWhereItWent) {
  x_->MoveWindow(window_, 37, 420);
  EXPECT_TRUE(probe_->WaitForLine("event moved 37 420", kWait)) << probe_->ErrorText();
}

TEST_F(SdlWindow, MessageBoxShowsItsCaptionAndReturnsWhenClosed) {
  EXPECT_TRUE(probe_->SendLine("box"));
  const auto box = x_->FindWindowByName("错误", kWait);
  ASSERT_TRUE(box);
  x_->Focus(*box);
  x_->PressKey("Return");  // its one button answers Return
  EXPECT_TRUE(probe_->WaitForLine("box closed", kWait));
}

TEST_F(SdlWindow, OpenUrlHandsTheAddressToXdgOpenAsOneArgument) {
  // A stand-in xdg-open that records its arguments, one per line.
  const std::string bin = x_->work_dir() + "/bin";
  const std::string log = x_->work_dir() + "/xdg-open.log";
  std::filesystem::create_directory(bin);
  {
    std::ofstream script(bin + "/xdg-open");
    script << "#!/bin/sh\nprintf '%s\\n' \"$@\" > " << log << ".part && mv " << log << ".part "
           << log << "\n";
  }
  std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
  const std::string address = "https://mewlo.invalid/a b;c?d=$HOME&e='f'";

  struct Case {
    const char* name;
    std::string path;  // PATH for the probe
    bool launched;
  };
  const Case cases[] = {{"xdg-open present", bin + ":/usr/bin:/bin", true},
                        {"xdg-open missing", "/nonexistent", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(log);
    e2e::ChildProcess& probe = x_->Start(
        {.argv = {MEWLO_SDL_PROBE, "0", "0"}, .env = {{"PATH", c.path}}});
    ASSERT_TRUE(probe.WaitForLine("ready", kWait));
    probe.SendLine("url " + address);
    EXPECT_TRUE(probe.WaitForLine("url asked", kWait));  // never waits for the browser
    if (c.launched) {
      EXPECT_TRUE(e2e::X11Fixture::WaitUntil([&] { return std::filesystem::exists(log); }, kWait));
      std::ifstream in(log);
      std::stringstream text;
      text << in.rdbuf();
      EXPECT_EQ(text.str(), address + "\n");
    } else {
      probe.SendLine("ping");
      EXPECT_TRUE(probe.WaitForLine("pong", kWait));  // still alive and serving
      EXPECT_FALSE(std::filesystem::exists(log));
    }
  }
}

TEST_F(SdlWindow, ShowsThePresentedPixelsExactly) {
  EXPECT_EQ(Differences(x_->Screenshot(window_), ProbePattern(kProbeWidth, kProbeHeight, 0)), 0);
}

TEST_F(SdlWindow, PresentCopiesOnlyTheChangedRectangle) {
  Ask("present-part 1 10 20 30 40", "presented");
  host::Image want = ProbePattern(kProbeWidth, kProbeHeight, 0);
  const host::Image changed = ProbePattern(kProbeWidth, kProbeHeight, 1);
  for (int y = 20; y < 60; ++y) {
    for (int x = 10; x < 40; ++x) want.pixels[y * kProbeWidth + x] = changed.pixels[y * kProbeWidth + x];
  }
  EXPECT_EQ(Differences(x_->Screenshot(window_), want), 0);
}

TEST_F(SdlWindow, MovedAndResizedWindowPresentsAtItsNewSize) {
  Ask("geometry 200 100 317 547", "geometry done");
  const host::Image want = ProbePattern(317, 547, 2);
  EXPECT_TRUE(e2e::X11Fixture::WaitUntil(
      [&] {
        const auto info = x_->Info(window_);
        return info && info->x == 200 && info->y == 100 && info->width == 317 &&
               info->height == 547 && Differences(x_->Screenshot(window_), want) == 0;
      },
      kWait));
}

TEST_F(SdlWindow, PointersShowTheirPicturesAtOnce) {
  // What the server shows outside any window of ours: the default pointer.
  x_->MoveMouse(900, 700);
  const e2e::CursorImage fallback = x_->Cursor();
  const e2e::CursorImage hand = x_->FontCursor(XC_hand2);
  e2e::CursorImage colour;
  colour.picture = ProbePointer();
  for (std::uint32_t& p : colour.picture.pixels) {  // premultiplied, worked out here
    const std::uint32_t a = p >> 24;
    const auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    p = a << 24 | scale((p >> 16) & 0xFF) << 16 | scale((p >> 8) & 0xFF) << 8 | scale(p & 0xFF);
  }
  colour.hot_x = kPointerHotX;
  colour.hot_y = kPointerHotY;
  ASSERT_FALSE(fallback.picture.empty());
  ASSERT_FALSE(hand.picture.empty());
  ASSERT_NE(Differences(hand.picture, fallback.picture, 0, true), 0);

  struct Step {
    const char* command;  // nullptr: the pointer the probe set at start
    const char* answer;
    const e2e::CursorImage* expected;
  };
  const Step steps[] = {
      {nullptr, nullptr, &colour},
      {"cursor hand", "cursor done", &hand},
      {"cursor default", "cursor done", &fallback},
      {"cursor colour", "cursor done", &colour},
      {"destroy-cursor", "destroyed", &fallback},  // the shown pointer went away
  };
  PointInside(60, 70);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.command ? step.command : "at start");
    if (step.command) Ask(step.command, step.answer);
    e2e::CursorImage seen;
    const bool matched = e2e::X11Fixture::WaitUntil(
        [&] {
          seen = x_->Cursor();
          return seen.hot_x == step.expected->hot_x && seen.hot_y == step.expected->hot_y &&
                 Differences(seen.picture, step.expected->picture, 1, true) == 0;
        },
        kWait);
    EXPECT_TRUE(matched) << seen.picture.width << "x" << seen.picture.height << " hot "
                         << seen.hot_x << "," << seen.hot_y;
  }
}

TEST_F(SdlWindow, MouseScreenPositionFollowsThePointerInsideAndOutside) {
  struct Case {
    int x, y;
    bool inside;
  };
  const Case cases[] = {{150, 140, true}, {700, 500, false}, {kX + 1, kY + 1, true},
                        {10, 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    if (c.inside) {
      PointInside(c.x - kX, c.y - kY);
    } else {
      x_->MoveMouse(c.x, c.y);
      ASSERT_TRUE(probe_->WaitForLine("event leave", kWait));
    }
    EXPECT_EQ(Ask("position", "position"),
              "position 1 " + std::to_string(c.x) + " " + std::to_string(c.y));
  }
}

TEST_F(SdlWindow, ClicksAndKeysArriveWithWindowCoordinates) {
  x_->Click(kX + 30, kY + 40);
  EXPECT_TRUE(probe_->WaitForLine("event down 30 40 1 0", kWait));
  EXPECT_TRUE(probe_->WaitForLine("event up 30 40 1 0", kWait));

  x_->Key("Control_L", true);
  x_->Click(kX + 50, kY + 60, 3);
  x_->Key("Control_L", false);
  EXPECT_TRUE(probe_->WaitForLine("event down 50 60 3 1", kWait));
  EXPECT_TRUE(probe_->WaitForLine("event up 50 60 3 1", kWait));

  x_->PressKey("Escape");
  EXPECT_TRUE(probe_->WaitForLine("event key escape 0", kWait));
}

TEST_F(SdlWindow, WaitingWithNothingHappeningCostsNoCpu) {
  PointInside(5, 5);  // the pointer rests on the window meanwhile
  std::istringstream answer(Ask("idle 2000", "idle"));
  std::string word;
  long cpu_us = -1, wall_ms = -1, switches = -1;
  answer >> word >> cpu_us >> wall_ms >> switches;
  EXPECT_GE(wall_ms, 2000);  // slept to the deadline...
  // ...in one sleep: a loop that looks every millisecond costs about 50 ms and
  // 2000 sleeps here, a real wait well under 1 ms and a handful.
  EXPECT_LT(cpu_us, 20'000);
  EXPECT_LT(switches, 20);
}

TEST_F(SdlWindow, WakeFromAnotherThreadEndsEachWait) {
  // The probe waits without a deadline; each command reaches it only through Wake().
  for (int i = 0; i < 20; ++i) Ask("ping", "pong");
}

TEST_F(SdlWindow, EndProcessExitsWithTheCodeGiven) {
  const std::pair<int, int> cases[] = {{0, 0}, {-1, 255}, {7, 7}};
  for (const auto& [code, status] : cases) {
    SCOPED_TRACE(code);
    e2e::ChildProcess& probe = x_->Start({.argv = {MEWLO_SDL_PROBE, "0", "0"}});
    ASSERT_TRUE(probe.WaitForLine("ready", kWait));
    probe.SendLine("quit " + std::to_string(code));
    EXPECT_EQ(probe.WaitForExit(kWait), status);
  }
}

TEST(SdlDisplay, OpenWindowFailsLoudlyWithoutADisplayUnlessADriverIsAsked) {
  struct Case {
    const char* name;
    e2e::ChildOptions options;
    const char* first_line;
    bool says_no_display;
  };
  const Case cases[] = {
      {"no display", {.argv = {MEWLO_SDL_PROBE, "0", "0"}, .unset = {"DISPLAY"}}, "open failed",
       true},
      {"dummy asked for",
       {.argv = {MEWLO_SDL_PROBE, "0", "0"}, .env = {{"SDL_VIDEODRIVER", "dummy"}}, .unset = {"DISPLAY"}},
       "ready", false},
  };
  e2e::X11Fixture x;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    e2e::ChildProcess& probe = x.Start(c.options);
    EXPECT_TRUE(probe.WaitForLine(c.first_line, kWait));
    probe.SendLine("quit 0");
    EXPECT_TRUE(probe.WaitForExit(kWait));
    EXPECT_EQ(probe.ErrorText().find("no display found") != std::string::npos, c.says_no_display)
        << probe.ErrorText();
  }
}

}  // namespace
}  // namespace mewlo::test
