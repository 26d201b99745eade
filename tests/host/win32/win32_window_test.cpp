// The Win32 window's pixel scale on the real backend: the window, the mouse
// and the places in window pixels, and the monitor's density changing under
// the window (WM_DPICHANGED, sent as the system would).
#include <gtest/gtest.h>

#include <windows.h>

#include <span>
#include <string>
#include <vector>

#include "host/win32/win32_platform.h"
#include "support/test_files.h"

namespace mewlo::host {
namespace {

constexpr int kWidth = 317, kHeight = 547;

class Win32Window : public ::testing::Test {
 protected:
  void SetUp() override { test::SetEnvironment("MEWLO_SCALE", ""); }

  // Opens the window at window point (10, 20) and finds its handle.
  HWND Open(Win32Platform& platform) {
    WindowSpec spec;
    spec.title = "scale test";
    spec.x = 10;
    spec.y = 20;
    spec.width = kWidth;
    spec.height = kHeight;
    if (!platform.OpenWindow(spec)) return nullptr;
    return FindWindowW(L"MewloWindow", L"scale test");
  }

  static RECT Outer(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
  }

  // The density changes to `dpi`; the system suggests `suggested`.
  static void ChangeDpi(HWND hwnd, UINT dpi, RECT suggested) {
    SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  }

  static std::vector<InputEvent::Type> Events(Win32Platform& platform) {
    std::vector<InputEvent::Type> types;
    for (InputEvent e; platform.PollEvent(e);) types.push_back(e.type);
    return types;
  }

  static bool Has(const std::vector<InputEvent::Type>& types, InputEvent::Type type) {
    for (InputEvent::Type t : types)
      if (t == type) return true;
    return false;
  }
};

TEST_F(Win32Window, TheOptionScalesTheWindowThePlacesAndTheMouse) {
  Win32Platform platform;
  platform.SetScaleOption(2);
  const HWND hwnd = Open(platform);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(platform.PixelScale(), 2);
  const RECT outer = Outer(hwnd);
  EXPECT_EQ(outer.left, 20);
  EXPECT_EQ(outer.top, 40);
  EXPECT_EQ(outer.right - outer.left, 2 * kWidth);
  EXPECT_EQ(outer.bottom - outer.top, 2 * kHeight);
  PixelRect area;
  RECT device{};
  ASSERT_TRUE(platform.WorkArea(area));
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &device, 0);
  EXPECT_EQ(area.w, (device.right - device.left) / 2);

  Events(platform);
  SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(201, 401));
  InputEvent e;
  ASSERT_TRUE(platform.PollEvent(e));
  EXPECT_EQ(e.type, InputEvent::Type::MouseMove);
  EXPECT_EQ(e.x, 100);
  EXPECT_EQ(e.y, 200);
  platform.CloseWindow();
}

TEST_F(Win32Window, ADensityChangeResizesToTheNewWholeScaleAtTheSystemsPlace) {
  Win32Platform platform;
  const HWND hwnd = Open(platform);
  ASSERT_NE(hwnd, nullptr);
  Events(platform);
  struct Step {
    UINT dpi;
    int scale;
    bool rescaled;
  };
  // 192 dpi is 200 %: scale 2; 144 (150 %) has no whole step above 1; 120 stays at 1.
  const int start = platform.PixelScale();
  for (const Step& step : {Step{192, 2, start != 2}, Step{144, 1, true}, Step{120, 1, false}}) {
    SCOPED_TRACE(step.dpi);
    const RECT suggested{100, 50, 100 + 400, 50 + 700};  // a stretched size: not ours
    ChangeDpi(hwnd, step.dpi, suggested);
    EXPECT_EQ(platform.PixelScale(), step.scale);
    const RECT outer = Outer(hwnd);
    EXPECT_EQ(outer.left, 100);
    EXPECT_EQ(outer.top, 50);
    EXPECT_EQ(outer.right - outer.left, step.scale * kWidth);
    EXPECT_EQ(outer.bottom - outer.top, step.scale * kHeight);
    EXPECT_EQ(Has(Events(platform), InputEvent::Type::Rescaled), step.rescaled);
  }
  platform.CloseWindow();
}

TEST_F(Win32Window, TheUsersScaleOutlastsADensityChange) {
  Win32Platform platform;
  test::SetEnvironment("MEWLO_SCALE", "1");
  const HWND hwnd = Open(platform);
  ASSERT_NE(hwnd, nullptr);
  Events(platform);
  ChangeDpi(hwnd, 192, RECT{0, 0, 640, 1094});
  EXPECT_EQ(platform.PixelScale(), 1);
  EXPECT_EQ(Outer(hwnd).right - Outer(hwnd).left, kWidth);
  EXPECT_FALSE(Has(Events(platform), InputEvent::Type::Rescaled));
  platform.CloseWindow();
}

// A popup window has no caption: a press on a drag area (the label) moves the
// window as a caption would, at any scale, and nowhere else.
TEST_F(Win32Window, DragAreasAreTheCaptionAtEveryScale) {
  for (const int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    Win32Platform platform;
    platform.SetScaleOption(scale);
    const HWND hwnd = Open(platform);
    ASSERT_NE(hwnd, nullptr);
    const PixelRect label{20, 30, 100, 16};
    platform.SetDragAreas(std::span(&label, 1));
    struct Case {
      int x, y;  // window pixels
      LRESULT hit;
    };
    for (const Case& c : {Case{20, 30, HTCAPTION}, Case{119, 45, HTCAPTION}, Case{120, 45, HTCLIENT},
                          Case{60, 46, HTCLIENT}, Case{19, 35, HTCLIENT}, Case{200, 300, HTCLIENT}}) {
      SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
      POINT screen{c.x * scale, c.y * scale};
      ClientToScreen(hwnd, &screen);
      EXPECT_EQ(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)), c.hit);
    }
    platform.SetDragAreas({});
    POINT screen{20 * scale, 30 * scale};
    ClientToScreen(hwnd, &screen);
    EXPECT_EQ(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)), HTCLIENT);
    platform.CloseWindow();
  }
}

}  // namespace
}  // namespace mewlo::host
