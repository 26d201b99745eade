// The host's windows, events, properties, timers, pointers and destruction on
// the fake platform, with a small window of our own.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/lifecycle.h"
#include "host/run_directory.h"
#include "host/sprites.h"
#include "host/texts.h"
#include "support/fake_platform.h"
#include "support/test_files.h"

namespace mewlo::host {
namespace {

using test::FakePlatform;
using test::ProcessEnded;

constexpr std::uint32_t kWin = 0x52010009;
constexpr ControlRef kSelf{kWin, 1};
constexpr ControlRef kBox{kWin, 2};
constexpr ControlRef kTemplate{kWin, 3};
constexpr ControlRef kTimer{kWin, 4};
constexpr ControlRef kButton{kWin, 5};
constexpr ControlRef kLabel{kWin, 6};
constexpr std::uint32_t kBackgroundRgb = 0x406080;

class HostWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    SetPlatform(&fake_);
    SetRunDirectory(folder_.path().string());
    background_ = test::SolidJpeg(320, 480, kBackgroundRgb);
  }
  void TearDown() override { SetPlatform(nullptr); }

  // A window like the program's: box with edge, template, timer, button, label.
  WindowDescription Description() {
    WindowDescription w;
    w.id = kWin;
    w.window.kind = ControlKind::Window;
    w.window.id = kSelf.control;
    w.window.width = 320;
    w.window.height = 547;
    w.title = "test";
    ControlDescription box;
    box.kind = ControlKind::AnimationBox;
    box.id = kBox.control;
    box.width = 320;
    box.height = 480;
    box.sunken_edge = true;
    box.picture = background_;
    ControlDescription templ;
    templ.kind = ControlKind::AnimationObject;
    templ.id = kTemplate.control;
    templ.visible = false;
    ControlDescription timer;
    timer.kind = ControlKind::Timer;
    timer.id = kTimer.control;
    timer.visible = false;
    ControlDescription button;
    button.kind = ControlKind::PushButton;
    button.id = kButton.control;
    button.left = 169;
    button.top = 488;
    button.width = 144;
    button.height = 55;
    button.text = "x";
    ControlDescription label;
    label.kind = ControlKind::Label;
    label.id = kLabel.control;
    label.top = 480;
    label.width = 168;
    label.height = 64;
    label.text = "a\rb";
    w.controls = {box, templ, timer, button, label};
    auto log = [this](std::string what) {
      return [this, what](const EventArgs& a) {
        events_.push_back(what + (what == "press" ? " " + std::to_string(a.x) + "," + std::to_string(a.y) +
                                                        " " + std::to_string(a.keys)
                                                  : std::string()));
        times_.push_back(fake_.Now());
      };
    };
    w.bindings = {
        {kSelf.control, kCreated, [this, log](const EventArgs& a) {
           log("created")(a);
           visible_at_created_ = fake_.window_visible();
         }},
        {kSelf.control, kFirstActivated, [this, log](const EventArgs& a) {
           log("first-activated")(a);
           presents_at_activation_ = static_cast<int>(fake_.presented().size());
         }},
        {kSelf.control, kBeingDestroyed, log("destroyed")},
        {kTimer.control, kTick, log("tick")},
        {kButton.control, kClicked, log("clicked")},
        {kBox.control, kLeftButtonDown, log("press")},
    };
    return w;
  }

  void Load(WindowDescription d) {
    InitialiseHost({std::move(d)});
    LoadStartupWindow(kWin);
  }
  void Load() { Load(Description()); }

  // The mouse moves to a window point; the host has seen it on return.
  void MoveMouseInside(int x, int y) {
    InputEvent e;
    e.type = InputEvent::Type::MouseMove;
    e.x = x;
    e.y = y;
    fake_.At(fake_.Now(), e);
    PumpUntil(fake_.Now() + 1);
  }

  // Lets virtual time pass while dispatching, as the program's waits do.
  void PumpUntil(Millis t) {
    for (;;) {
      ProcessEvents();
      if (fake_.Now() >= t) return;
      WaitForMessages(t);
    }
  }

  std::uint32_t ScreenPixel(int x, int y) const {
    const Image& s = fake_.screen();
    return s.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) + static_cast<std::size_t>(x)] &
           0xFFFFFF;
  }

  FakePlatform fake_;
  test::TempFolder folder_;
  test::Bytes background_;
  std::vector<std::string> events_;
  std::vector<Millis> times_;
  bool visible_at_created_ = true;
  int presents_at_activation_ = -1;
};

bool Near(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d < -3 || d > 3) return false;
  }
  return true;
}

TEST_F(HostWindow, LoadFiresCreatedHiddenThenFirstActivatedAfterThePaint) {
  Load();
  EXPECT_EQ(events_, (std::vector<std::string>{"created", "first-activated"}));
  EXPECT_FALSE(visible_at_created_);
  EXPECT_EQ(presents_at_activation_, 1);
  EXPECT_TRUE(fake_.window_visible());
  // Centred for the design size on the 1024 x 768 screen.
  EXPECT_EQ(fake_.window_geometry(), (PixelRect{(1024 - 320) / 2, (768 - 547) / 2, 320, 547}));
  // The background sits inside the one-pixel edge.
  EXPECT_TRUE(Near(ScreenPixel(1, 1), kBackgroundRgb));
  EXPECT_FALSE(Near(ScreenPixel(0, 0), kBackgroundRgb));
  // Activation again does not fire first-activated again: nothing re-fires it.
  PumpUntil(fake_.Now() + 50);
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "first-activated"), 1);
}

// Centred in the primary display's work area, origin included, then moved
// into it as far as it fits, its top-left corner first.
TEST_F(HostWindow, OpensCentredInTheWorkAreaAndInsideIt) {
  struct Case {
    const char* name;
    PixelRect area;
    int x, y;  // where the 320 x 547 window opens
  };
  const Case cases[] = {
      {"a screen at the origin", {0, 0, 1024, 768}, 352, 110},
      {"a primary monitor right of another", {1920, 0, 1280, 1024}, 1920 + 480, 238},
      {"a primary monitor left of and above the origin", {-1280, -200, 1280, 1024}, -1280 + 480, -200 + 238},
      {"a panel at the top", {0, 32, 1366, 736}, 523, 32 + 94},
      {"one pixel too narrow: the left edge stays on screen", {0, 0, 319, 768}, 0, 110},
      {"640 x 480: the top on screen", {0, 0, 640, 480}, 160, 0},
      {"320 x 240: the corner on screen", {0, 0, 320, 240}, 0, 0},
      {"a short work area of a display away from the origin", {1024, 24, 800, 456}, 1024 + 240, 24},
      // Two rows short: the top stays on screen, a button down to row 543 too.
      {"two rows short", {0, 0, 800, 545}, 240, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake_.SetWorkArea(c.area);
    Load();
    EXPECT_EQ(fake_.window_geometry(), (PixelRect{c.x, c.y, 320, 547}));
    EXPECT_EQ(ReadProperty(kSelf, kLeft), c.x);
    EXPECT_EQ(ReadProperty(kSelf, kTop), c.y);
  }
}

// Whoever moves the window (a window manager placing it, the user dragging
// it, a panel pushing it), position reads give where it is now.
TEST_F(HostWindow, PositionReadsFollowTheWindowWhereverItWent) {
  Load();
  const Millis t = fake_.Now() + 10;
  fake_.MoveWindowAt(t, 40, 7);
  fake_.MoveWindowAt(t + 10, -100, 2000);
  PumpUntil(t + 1);
  EXPECT_EQ(ReadProperty(kSelf, kLeft), 40);
  EXPECT_EQ(ReadProperty(kSelf, kTop), 7);
  PumpUntil(t + 11);
  EXPECT_EQ(ReadProperty(kSelf, kLeft), -100);
  EXPECT_EQ(ReadProperty(kSelf, kTop), 2000);
  // A size written later keeps the window where it now is.
  WriteProperty(kSelf, kWidth, 317);
  EXPECT_EQ(fake_.window_geometry(), (PixelRect{-100, 2000, 317, 547}));
}

TEST_F(HostWindow, AWindowThatCannotBeShownIsFatal) {
  fake_.SetCanShowWindow(false);
  try {
    Load();
    FAIL() << "loading went on";
  } catch (const ProcessEnded& e) {
    EXPECT_EQ(e.code, -1);
  }
  ASSERT_EQ(fake_.message_boxes().size(), 1u);
  EXPECT_EQ(fake_.message_boxes()[0].first, "错误");
  EXPECT_EQ(fake_.message_boxes()[0].second, "运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n");
  EXPECT_TRUE(events_.empty());
}

TEST_F(HostWindow, GeometryPropertiesClampAndMoveTheLiveWindow) {
  Load();
  struct Case {
    int property;
    std::int32_t written, read;
  };
  const Case cases[] = {{kWidth, 40000, 32627}, {kWidth, -1, 0},       {kHeight, 547, 547},
                        {kWidth, 317, 317},     {kLeft, -40000, -32627}, {kTop, 32627, 32627},
                        {kLeft, 12, 12}};
  for (const Case& c : cases) {
    WriteProperty(kSelf, c.property, c.written);
    EXPECT_EQ(ReadProperty(kSelf, c.property), c.read) << c.property << " <- " << c.written;
  }
  EXPECT_EQ(fake_.window_geometry(), (PixelRect{12, 32627, 317, 547}));
  PumpUntil(fake_.Now() + 1);
  EXPECT_EQ(fake_.screen().width, 317);  // the next paint uses the new size
}

TEST_F(HostWindow, WithoutALiveWindowPropertiesAreTheStoredValues) {
  InitialiseHost({Description()});
  EXPECT_EQ(ReadProperty(kSelf, kWidth), 320);
  WriteProperty(kSelf, kWidth, 200);
  EXPECT_EQ(ReadProperty(kSelf, kWidth), 200);
  EXPECT_FALSE(fake_.window_open());
  // Kind properties need a live window.
  EXPECT_THROW(WriteProperty(kTimer, kTimerPeriod, 10), ProcessEnded);
  EXPECT_EQ(fake_.message_boxes().back().second, "运行时出错!\r\n\r\n错误信息：指定窗口尚未载入\r\n");
}

TEST_F(HostWindow, AnUnknownWindowIsFatal) {
  Load();
  EXPECT_THROW(ReadProperty({0x1234, 1}, kLeft), ProcessEnded);
  EXPECT_EQ(fake_.message_boxes().back().second,
            "运行时出错!\r\n\r\n错误信息：未载入欲访问窗口组件所在的窗口\r\n");
}

TEST_F(HostWindow, TimerTicksOnePeriodAfterTheWriteAndASameWriteKeepsTheCount) {
  Load();
  const Millis t0 = fake_.Now();
  WriteProperty(kTimer, kTimerPeriod, 100);
  PumpUntil(t0 + 150);
  WriteProperty(kTimer, kTimerPeriod, 100);  // same period: the next tick stays at t0 + 200
  PumpUntil(t0 + 250);
  ASSERT_EQ(times_.size(), 4u);  // created, first-activated, two ticks
  EXPECT_EQ(times_[2], t0 + 100);
  EXPECT_EQ(times_[3], t0 + 200);
  WriteProperty(kTimer, kTimerPeriod, 30);  // a new period restarts the count
  PumpUntil(t0 + 285);
  EXPECT_EQ(times_.back(), t0 + 280);
  WriteProperty(kTimer, kTimerPeriod, -5);  // negative stops, like 0
  EXPECT_EQ(ReadProperty(kTimer, kTimerPeriod), 0);
  const std::size_t ticks = times_.size();
  PumpUntil(t0 + 1000);
  EXPECT_EQ(times_.size(), ticks);
}

TEST_F(HostWindow, TicksThatPileUpWithoutDispatchComeAsOne) {
  Load();
  WriteProperty(kTimer, kTimerPeriod, 10);
  fake_.Advance(95);  // nobody dispatches meanwhile
  ProcessEvents();
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "tick"), 1);
}

TEST_F(HostWindow, PointerValuesBecomePointers) {
  Load();
  MoveMouseInside(100, 100);
  auto shown = [&] { return fake_.cursor_changes().back().cursor; };

  const auto hand = IntToBytes(14);
  WriteProperty(kBox, kMousePointer, ByteView(hand));
  EXPECT_EQ(ReadBytesProperty(kBox, kMousePointer), (Bytes{0x89, 0x7F, 0, 0}));  // 32649
  ASSERT_NE(fake_.Cursor(shown()), nullptr);
  EXPECT_EQ(fake_.Cursor(shown())->system, SystemCursor::Hand);

  const test::Bytes file = test::SquareCursor(60, 61, 55, 55, 70, 70, 0xFF0000);
  WriteProperty(kBox, kMousePointer, ByteView(file));
  const FakePlatform::CursorRecord* made = fake_.Cursor(shown());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->picture.width, 128);
  EXPECT_EQ(made->picture.height, 128);
  EXPECT_EQ(made->hot_x, 60);
  EXPECT_EQ(made->hot_y, 61);
  EXPECT_EQ(made->picture.pixels[60 * 128 + 60], 0xFFFF0000u);  // inside: opaque red
  EXPECT_EQ(made->picture.pixels[10 * 128 + 10] >> 24, 0u);     // masked: transparent

  test::Bytes prefixed = {0xFF, 0xFF, 0xFF, 0xFF};
  prefixed.insert(prefixed.end(), file.begin(), file.end());
  WriteProperty(kBox, kMousePointer, ByteView(prefixed));
  ASSERT_NE(fake_.Cursor(shown()), nullptr);
  EXPECT_EQ(fake_.Cursor(shown())->hot_x, 60);

  const auto none = IntToBytes(0);
  WriteProperty(kBox, kMousePointer, ByteView(none));
  EXPECT_EQ(shown(), 0u);

  test::Bytes damaged = file;
  damaged.resize(5000);  // the image runs past the end
  WriteProperty(kBox, kMousePointer, ByteView(damaged));
  EXPECT_EQ(shown(), 0u);
}

TEST_F(HostWindow, WritingTheSamePointerAgainBuildsNothing) {
  Load();
  const test::Bytes file = test::SquareCursor(60, 61, 55, 55, 70, 70, 0xFF0000);
  const auto hand = IntToBytes(14);
  WriteProperty(kBox, kMousePointer, ByteView(file));
  WriteProperty(kBox, kMousePointer, ByteView(hand));
  const int built = fake_.cursors_created();
  for (int i = 0; i < 50; ++i) {
    WriteProperty(kBox, kMousePointer, ByteView(file));
    WriteProperty(kBox, kMousePointer, ByteView(hand));
  }
  EXPECT_EQ(fake_.cursors_created(), built);
}

// A buffer used again (a file read into the same place) may hold another
// pointer of the same length at the same address: what it holds now counts.
TEST_F(HostWindow, APointerRewrittenInPlaceIsBuiltAgain) {
  Load();
  MoveMouseInside(100, 100);
  test::Bytes buffer = test::SquareCursor(60, 61, 55, 55, 70, 70, 0xFF0000);
  WriteProperty(kBox, kMousePointer, ByteView(buffer));
  const test::Bytes other = test::SquareCursor(20, 21, 55, 55, 70, 70, 0x00FF00);
  ASSERT_EQ(other.size(), buffer.size());
  std::copy(other.begin(), other.end(), buffer.begin());
  WriteProperty(kBox, kMousePointer, ByteView(buffer));
  const FakePlatform::CursorRecord* shown = fake_.Cursor(fake_.cursor_changes().back().cursor);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->hot_x, 20);
  EXPECT_EQ(shown->picture.pixels[60 * 128 + 60], 0xFF00FF00u);
  EXPECT_EQ(ReadBytesProperty(kBox, kMousePointer), other);
}

TEST_F(HostWindow, PressesReachTheBoxInPictureCoordinates) {
  Load();
  const Millis t = fake_.Now() + 10;
  fake_.ClickAt(t, 1, 1, kShift);                  // the picture's top-left pixel
  fake_.ClickAt(t + 600, 0, 5);                    // the edge: nothing
  fake_.ClickAt(t + 1200, 101, 201, kCtrl | kAlt);
  InputEvent right;
  right.type = InputEvent::Type::MouseDown;
  right.x = 101;
  right.y = 201;
  right.button = 3;
  fake_.At(t + 1800, right);
  PumpUntil(t + 1801);
  std::vector<std::string> presses;
  for (const std::string& e : events_)
    if (e.starts_with("press")) presses.push_back(e);
  EXPECT_EQ(presses, (std::vector<std::string>{"press 0,0 2", "press 100,200 5"}));
}

// The system's double click, whatever the platform counts: a press within
// 500 ms and a 4 x 4 pixel square (centred on the press before it) of the
// same button on the same control is the second of a pair and is passed
// over; the press after a pair is a plain one again.
TEST_F(HostWindow, OnlyTheSecondPressOfEachDoubleClickIsPassedOver) {
  struct Press {
    Millis after;  // ms after the press before
    int x, y;      // window point
    int button;
    bool passed;  // reaches the box's handler
  };
  constexpr bool kPassed = true, kOver = false;
  constexpr int kLeft = 1, kRight = 3;
  struct Case {
    const char* name;
    std::vector<Press> presses;
  };
  const Case cases[] = {
      {"steady poking every 300 ms: every other press",
       {{0, 100, 200, kLeft, kPassed}, {300, 100, 200, kLeft, kOver}, {300, 100, 200, kLeft, kPassed},
        {300, 100, 200, kLeft, kOver}, {300, 100, 200, kLeft, kPassed}, {300, 100, 200, kLeft, kOver}}},
      {"quick presses: the third opens a new pair",
       {{0, 100, 200, kLeft, kPassed}, {100, 100, 200, kLeft, kOver}, {100, 100, 200, kLeft, kPassed},
        {100, 100, 200, kLeft, kOver}}},
      {"the double-click time",
       {{0, 100, 200, kLeft, kPassed}, {499, 100, 200, kLeft, kOver}, {500, 100, 200, kLeft, kPassed},
        {500, 100, 200, kLeft, kPassed}}},
      {"the square: two pixels back and one on pair",
       {{0, 100, 200, kLeft, kPassed}, {10, 98, 198, kLeft, kOver}, {10, 101, 201, kLeft, kPassed},
        {10, 102, 202, kLeft, kOver}}},
      {"the square: two pixels on or three back do not",
       {{0, 100, 200, kLeft, kPassed}, {10, 102, 200, kLeft, kPassed}, {10, 102, 197, kLeft, kPassed},
        {10, 102, 198, kLeft, kOver}}},
      {"another button between breaks the pair",
       {{0, 100, 200, kLeft, kPassed}, {50, 100, 200, kRight, kOver}, {50, 100, 200, kLeft, kPassed},
        {50, 100, 200, kLeft, kOver}}},
      {"the label first, then the box just above it",
       {{0, 101, 480, kLeft, kOver}, {50, 101, 478, kLeft, kPassed}, {50, 101, 478, kLeft, kOver}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load();
    events_.clear();
    times_.clear();
    Millis t = fake_.Now() + 1000;  // no pair with anything before
    std::vector<Millis> expected;
    for (const Press& p : c.presses) {
      t += p.after;
      InputEvent down;
      down.type = InputEvent::Type::MouseDown;
      down.x = p.x;
      down.y = p.y;
      down.button = p.button;
      fake_.At(t, down);
      InputEvent up = down;
      up.type = InputEvent::Type::MouseUp;
      fake_.At(t, up);
      if (p.passed) expected.push_back(t);
    }
    PumpUntil(t + 1);
    std::vector<Millis> passed;
    for (std::size_t i = 0; i < events_.size(); ++i)
      if (events_[i].starts_with("press")) passed.push_back(times_[i]);
    EXPECT_EQ(passed, expected);
  }
}

TEST_F(HostWindow, TheButtonClicksOnReleaseInside) {
  Load();
  const Millis t = fake_.Now() + 10;
  fake_.ClickAt(t, 200, 500);
  InputEvent down;
  down.type = InputEvent::Type::MouseDown;
  down.x = 200;
  down.y = 500;
  fake_.At(t + 5, down);
  InputEvent up = down;
  up.type = InputEvent::Type::MouseUp;
  up.x = 10;  // released outside: no click
  fake_.At(t + 6, up);
  PumpUntil(t + 10);
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "clicked"), 1);
}

TEST_F(HostWindow, DestructionWaitsForTheNextDispatch) {
  Load();
  RequestWindowDestroy(kSelf);
  EXPECT_TRUE(fake_.window_open());
  EXPECT_EQ(ReadProperty(kSelf, kVisible), 1);
  WriteProperty(kSelf, kWidth, 100);
  ProcessEvents();
  EXPECT_FALSE(fake_.window_open());
  EXPECT_EQ(events_.back(), "destroyed");
  // Design values again, and no window to wait for.
  EXPECT_EQ(ReadProperty(kSelf, kWidth), 320);
  RunMessageLoop();
}

TEST_F(HostWindow, EscAndTheSystemCloseDestroyTheWindow) {
  for (bool esc : {true, false}) {
    events_.clear();
    Load();
    if (esc)
      fake_.KeyAt(fake_.Now() + 5, Key::Escape);
    else
      fake_.CloseAt(fake_.Now() + 5);
    PumpUntil(fake_.Now() + 10);
    EXPECT_FALSE(fake_.window_open());
    EXPECT_EQ(events_.back(), "destroyed");
  }
}

TEST_F(HostWindow, ExitRunsTheCallbackOnceAndFatalErrorsNever) {
  int callbacks = 0;
  WindowDescription d = Description();
  d.bindings.push_back({kButton.control, kClicked, [](const EventArgs&) { ExitProgram(3); }});
  d.bindings.erase(d.bindings.begin() + 4);  // the logging click binding
  Load(std::move(d));
  SetExitCallback([&] { ++callbacks; });
  fake_.ClickAt(fake_.Now() + 5, 200, 500);
  try {
    PumpUntil(fake_.Now() + 10);
    FAIL() << "ExitProgram returned";
  } catch (const ProcessEnded& e) {
    EXPECT_EQ(e.code, 3);
  }
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(fake_.window_open());

  Load();
  SetExitCallback([&] { ++callbacks; });
  EXPECT_THROW(ReportFatalError(6, "boom"), ProcessEnded);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(fake_.message_boxes().back().second, "运行时出错!\r\n\r\n错误代码：6\r\n\r\n错误信息：boom\r\n");
}

TEST_F(HostWindow, SpritesShowTheirLastPictureAtTheNextPaint) {
  Load();
  const std::int32_t first = CreateSprite(kBox, kTemplate, 0, 0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(CreateSprite(kBox, kTemplate, 0, 0, false), 2);
  PumpUntil(fake_.Now() + 1);
  const std::size_t presents = fake_.presented().size();

  SetSpritePicture(kBox, first, test::SolidJpeg(16, 16, 0xFF0000));
  SetSpritePicture(kBox, first, test::SolidJpeg(16, 16, 0x00FF00));
  EXPECT_EQ(fake_.presented().size(), presents);  // nothing drawn until the paint
  PumpUntil(fake_.Now() + 1);
  EXPECT_EQ(fake_.presented().size(), presents + 1);
  EXPECT_TRUE(Near(ScreenPixel(5, 5), 0x00FF00));
  EXPECT_TRUE(Near(ScreenPixel(30, 30), kBackgroundRgb));

  SetSpritePicture(kBox, 99, test::SolidJpeg(16, 16, 0x0000FF));  // no such sprite
  PumpUntil(fake_.Now() + 1);
  EXPECT_TRUE(Near(ScreenPixel(5, 5), 0x00FF00));

  SetSpritePicture(kBox, first, {});  // empty: the background shows through
  PumpUntil(fake_.Now() + 1);
  EXPECT_TRUE(Near(ScreenPixel(5, 5), kBackgroundRgb));

  test::Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 0};
  SetSpritePicture(kBox, first, png);
  PumpUntil(fake_.Now() + 1);
  EXPECT_TRUE(Near(ScreenPixel(5, 5), kBackgroundRgb));
}

// The cat at rest is the box's background picture itself: a sprite given those
// bytes shows the decoded background, over whatever lies below it, and can
// leave it for another picture and come back.
TEST_F(HostWindow, ASpriteGivenTheBackgroundsBytesShowsTheBackground) {
  Load();
  const std::int32_t below = CreateSprite(kBox, kTemplate, 0, 0);
  const std::int32_t cat = CreateSprite(kBox, kTemplate, 0, 0);
  SetSpritePicture(kBox, below, test::SolidJpeg(320, 480, 0xFF0000));
  const test::Bytes frame = test::SolidJpeg(320, 480, 0x00FF00);
  struct Step {
    const char* name;
    const test::Bytes* bytes;
    std::uint32_t seen;
  };
  const test::Bytes copy = background_;  // the same bytes read from elsewhere (a frame's file)
  const Step steps[] = {{"the background", &background_, kBackgroundRgb},
                        {"a frame", &frame, 0x00FF00},
                        {"the background again", &background_, kBackgroundRgb},
                        {"the frame again", &frame, 0x00FF00},
                        {"a copy of the background's bytes", &copy, kBackgroundRgb}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    SetSpritePicture(kBox, cat, *step.bytes);
    PumpUntil(fake_.Now() + 1);
    EXPECT_TRUE(Near(ScreenPixel(5, 5), step.seen));
    EXPECT_TRUE(Near(ScreenPixel(310, 470), step.seen));
  }
  // The first-pixel colour is taken from the shared picture too: all of it
  // left out, the sprite below shows.
  SetSpritePicture(kBox, cat, background_, kFirstPixelColour);
  PumpUntil(fake_.Now() + 1);
  EXPECT_TRUE(Near(ScreenPixel(5, 5), 0xFF0000));
}

TEST_F(HostWindow, APictureLargerThanTheBoxIsClippedAtItsEdges) {
  Load();
  WriteProperty(kSelf, kWidth, 317);
  const std::int32_t sprite = CreateSprite(kBox, kTemplate, 0, 0);
  SetSpritePicture(kBox, sprite, test::SolidJpeg(400, 500, 0xFF00FF));
  PumpUntil(fake_.Now() + 1);
  EXPECT_TRUE(Near(ScreenPixel(316, 300), 0xFF00FF));  // the last column on screen
  EXPECT_TRUE(Near(ScreenPixel(100, 478), 0xFF00FF));  // the last row of the box
  EXPECT_FALSE(Near(ScreenPixel(100, 479), 0xFF00FF));  // the edge
  EXPECT_FALSE(Near(ScreenPixel(100, 500), 0xFF00FF));  // the panel below
}

TEST_F(HostWindow, AHeaderClaimingAHugePictureIsRefused) {
  Load();
  const std::int32_t sprite = CreateSprite(kBox, kTemplate, 0, 0);
  test::Bytes jpeg = test::SolidJpeg(16, 16, 0xFF0000);
  // Patch the frame header (SOF0) to claim 60000 x 60000.
  for (std::size_t i = 0; i + 8 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = 0xEA;
      jpeg[i + 6] = 0x60;
      jpeg[i + 7] = 0xEA;
      jpeg[i + 8] = 0x60;
      break;
    }
  SetSpritePicture(kBox, sprite, jpeg);
  PumpUntil(fake_.Now() + 1);
  EXPECT_TRUE(Near(ScreenPixel(5, 5), kBackgroundRgb));
}


// At scale 2 the host composes device pixels: the box, its edge and its
// pictures exactly doubled (no blur), text laid out at the doubled places and
// rendered at the doubled size, and every present's rectangles in the frame.
TEST_F(HostWindow, AtScaleTwoPicturesAreDoubledPixelForPixelAndTextIsRenderedLarger) {
  auto paint = [this](int scale) {
    fake_.SetPixelScale(scale);
    Load();
    const std::int32_t sprite = CreateSprite(kBox, kTemplate, 10, 20);
    SetSpritePicture(kBox, sprite, test::SolidJpeg(16, 16, 0xFF0000));
    PumpUntil(fake_.Now() + 1);
    return fake_.screen();
  };
  const Image one = paint(1);
  const Image two = paint(2);
  ASSERT_EQ(two.width, 2 * one.width);
  ASSERT_EQ(two.height, 2 * one.height);
  auto at = [](const Image& i, int x, int y) {
    return i.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(i.width) + static_cast<std::size_t>(x)];
  };
  int differing = 0;
  for (int y = 0; y < 481; ++y)  // the box and its edge
    for (int x = 0; x < 320; ++x)
      for (int d = 0; d < 4; ++d) differing += at(two, 2 * x + d % 2, 2 * y + d / 2) != at(one, x, y);
  EXPECT_EQ(differing, 0);
  EXPECT_TRUE(Near(at(two, 2 * 10 + 2, 2 * 20 + 2) & 0xFFFFFF, 0xFF0000)) << "the sprite, doubled";
  // The label's first line: the fake draws text as one block of the font's
  // pixel size, so its last row tells the size the text was rendered at.
  const std::uint32_t text = at(one, 4, 482 + 12);
  EXPECT_EQ(at(two, 8, 964 + 25), text);
  EXPECT_NE(at(two, 8, 964 + 27), text) << "no taller than twice";
  for (const auto& p : fake_.presented())
    for (const PixelRect& r : p.changed)
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= two.width && r.y + r.h <= two.height);
}

// What one run shows on a canvas with padded rows: the window with a sprite,
// then two partial repaints (the sprite's new picture, the button lit under the
// mouse), and how many padding pixels were written.
struct PaddedRun {
  Image screen;
  int padding_written = 0;
};

// Window surfaces may pad their rows: whatever the pitch, the picture is the
// same as on an unpadded canvas, and nothing lands past a row's end.
TEST_F(HostWindow, ACanvasWithPaddedRowsShowsTheSamePictureAndKeepsItsPadding) {
  auto run = [this](int scale, int padding) {
    fake_.SetPixelScale(scale);
    fake_.SetCanvasRowPadding(padding);
    Load();
    const std::int32_t sprite = CreateSprite(kBox, kTemplate, 10, 20);
    SetSpritePicture(kBox, sprite, test::SolidJpeg(16, 16, 0xFF0000));
    PumpUntil(fake_.Now() + 1);
    SetSpritePicture(kBox, sprite, test::SolidJpeg(16, 16, 0x00FF00));
    MoveMouseInside(200, 510);
    PaddedRun out{fake_.screen(), 0};
    const PixelView canvas = fake_.canvas();
    for (int y = 0; y < canvas.height; ++y)
      for (int x = canvas.width; x < canvas.pitch; ++x) out.padding_written += canvas.row(y)[x] != FakePlatform::kPadding;
    return out;
  };
  struct Case {
    int scale, padding;
  };
  for (const Case& c : {Case{1, 1}, Case{1, 13}, Case{2, 7}}) {
    SCOPED_TRACE("scale " + std::to_string(c.scale) + ", padding " + std::to_string(c.padding));
    const PaddedRun plain = run(c.scale, 0);
    const PaddedRun padded = run(c.scale, c.padding);
    ASSERT_EQ(padded.screen.width, plain.screen.width);
    ASSERT_EQ(padded.screen.height, plain.screen.height);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < plain.screen.pixels.size(); ++i) differing += padded.screen.pixels[i] != plain.screen.pixels[i];
    EXPECT_EQ(differing, 0u);
    EXPECT_EQ(padded.padding_written, 0);
  }
}

// The platform may make the window's pixels anew (a window surface after a
// resize): the next paint, however small its change, composes all of them.
TEST_F(HostWindow, PixelsMadeAnewAreComposedWhole) {
  auto run = [this](bool made_anew) {
    Load();
    const std::int32_t sprite = CreateSprite(kBox, kTemplate, 10, 20);
    SetSpritePicture(kBox, sprite, test::SolidJpeg(16, 16, 0xFF0000));
    PumpUntil(fake_.Now() + 1);
    if (made_anew) fake_.MakeCanvasAnew();
    SetSpritePicture(kBox, sprite, test::SolidJpeg(16, 16, 0x00FF00));
    PumpUntil(fake_.Now() + 1);
    return fake_.screen();
  };
  const Image kept = run(false);
  EXPECT_EQ(fake_.presented().back().changed.size(), 1u);
  EXPECT_LT(fake_.presented().back().changed[0].w, kept.width) << "only the sprite was repainted";
  const Image anew = run(true);
  EXPECT_EQ(fake_.presented().back().changed, (std::vector<PixelRect>{{0, 0, kept.width, kept.height}}));
  ASSERT_EQ(anew.pixels.size(), kept.pixels.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < kept.pixels.size(); ++i) differing += anew.pixels[i] != kept.pixels[i];
  EXPECT_EQ(differing, 0u);
}

// A window that goes to a denser screen: composed afresh at the new scale,
// its picture pointer remade at the new size (hot spot on the same pixel) and
// the old one freed, presses still in window pixels; and back again.
TEST_F(HostWindow, AScaleChangeRecomposesAndRemakesThePointers) {
  Load();
  const test::Bytes file = test::SquareCursor(60, 61, 55, 55, 70, 70, 0xFF0000);
  WriteProperty(kBox, kMousePointer, ByteView(file));
  MoveMouseInside(100, 100);
  const Image one = fake_.screen();
  const int live = fake_.live_cursors();
  auto shown = [&] { return fake_.Cursor(fake_.cursor_changes().back().cursor); };
  ASSERT_NE(shown(), nullptr);
  ASSERT_EQ(shown()->picture.width, 128);

  for (const int scale : {2, 1}) {
    SCOPED_TRACE(scale);
    fake_.RescaleAt(fake_.Now() + 5, scale);
    PumpUntil(fake_.Now() + 10);
    const Image& now = fake_.screen();
    ASSERT_EQ(now.width, one.width * scale);
    ASSERT_EQ(now.height, one.height * scale);
    int differing = 0;
    for (int y = 0; y < 481; ++y)  // the box and its edge: no text, so exactly the scale-1 picture grown
      for (int x = 0; x < 320; ++x)
        differing += (now.pixels[static_cast<std::size_t>(y * scale) * now.width + x * scale] & 0xFFFFFF) !=
                     (one.pixels[static_cast<std::size_t>(y) * one.width + x] & 0xFFFFFF);
    EXPECT_EQ(differing, 0);
    const FakePlatform::CursorRecord* cursor = shown();
    ASSERT_NE(cursor, nullptr) << "the pointer shown is a live one";
    EXPECT_EQ(cursor->picture.width, 128 * scale);
    EXPECT_EQ(cursor->hot_x, 60 * scale);
    EXPECT_EQ(cursor->hot_y, 61 * scale);
    EXPECT_EQ(fake_.live_cursors(), live) << "the old pointer freed";
  }
  events_.clear();
  fake_.RescaleAt(fake_.Now() + 5, 2);
  fake_.ClickAt(fake_.Now() + 6, 101, 201);
  PumpUntil(fake_.Now() + 10);
  EXPECT_EQ(events_, (std::vector<std::string>{"press 100,200 0"}));
}

// The opt-in frame log: a line per press and per present, in window pixels
// whatever the scale, times in order; nothing once the variable is gone.
TEST_F(HostWindow, TheFrameLogRecordsPressesAndPresentsInWindowPixels) {
  const std::string log = folder_.Path("frames.log");
  test::SetEnvironment("MEWLO_FRAME_LOG", log);
  fake_.SetPixelScale(2);
  Load();
  const std::int32_t sprite = CreateSprite(kBox, kTemplate, 10, 20);
  fake_.ClickAt(fake_.Now() + 5, 100, 200);
  PumpUntil(fake_.Now() + 10);
  SetSpritePicture(kBox, sprite, test::SolidJpeg(16, 16, 0xFF0000));
  PumpUntil(fake_.Now() + 20);
  test::SetEnvironment("MEWLO_FRAME_LOG", "");
  WriteProperty(kBox, kTop, 2);  // a present with the log off: closes the file, writes nothing
  PumpUntil(fake_.Now() + 30);

  struct Line {
    std::string kind;
    double ms;
    std::vector<int> numbers;
  };
  std::vector<Line> lines;
  std::istringstream text(test::ReadTextFile(log));
  for (std::string row; std::getline(text, row);) {
    std::istringstream fields(row);
    Line line;
    fields >> line.kind >> line.ms;
    for (int n; fields >> n;) line.numbers.push_back(n);
    lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 3u) << test::ReadTextFile(log);
  EXPECT_EQ(lines[0].kind, "present");
  EXPECT_EQ(lines[0].numbers, (std::vector<int>{0, 0, 320, 547})) << "the first paint, the whole window";
  EXPECT_EQ(lines[1].kind, "press");
  EXPECT_EQ(lines[1].numbers, (std::vector<int>{100, 200}));
  EXPECT_EQ(lines[2].kind, "present");
  ASSERT_EQ(lines[2].numbers.size(), 4u);
  // The sprite's 16 x 16 square at (10, 20) of the box's client area.
  EXPECT_LE(lines[2].numbers[0], 11);
  EXPECT_LE(lines[2].numbers[1], 21);
  EXPECT_GE(lines[2].numbers[2], 16);
  EXPECT_LE(lines[2].numbers[2], 40) << "window pixels, not device pixels";
  EXPECT_LE(lines[0].ms, lines[1].ms);
  EXPECT_LE(lines[1].ms, lines[2].ms);
}

TEST_F(HostWindow, ALabelWithoutHandlersIsTheCaptionThatMovesTheWindow) {
  Load();
  EXPECT_EQ(fake_.drag_areas(), (std::vector<PixelRect>{{0, 480, 168, 64}}));
  WriteProperty(kLabel, kLeft, 10);
  PumpUntil(fake_.Now() + 1);
  EXPECT_EQ(fake_.drag_areas(), (std::vector<PixelRect>{{10, 480, 168, 64}}));
  const int updates = fake_.drag_area_updates();
  WriteProperty(kBox, kTop, 2);  // repaints, moves no caption
  PumpUntil(fake_.Now() + 1);
  EXPECT_EQ(fake_.drag_area_updates(), updates) << "told again without a change";
  WriteProperty(kLabel, kVisible, 0);
  PumpUntil(fake_.Now() + 1);
  EXPECT_TRUE(fake_.drag_areas().empty());

  // A label that handles its own presses is no caption.
  WindowDescription d = Description();
  d.bindings.push_back({kLabel.control, kLeftButtonDown, [](const EventArgs&) {}});
  Load(std::move(d));
  EXPECT_TRUE(fake_.drag_areas().empty());
}

}  // namespace
}  // namespace mewlo::host
