// The real program at scale 1 and 2 under Xvfb: which requests give scale 2,
// the window's size, the cat's picture doubled pixel for pixel, text rendered
// at the larger size, the hover pointers and clicks at the doubled places.
// MEWLO_SHOTS_DIR=<folder> keeps the screenshots (scale_1.ppm, scale_2.ppm).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "assets/art/art_assets.h"
#include "assets/pointers/pointer_assets.h"
#include "e2e/support/x11_fixture.h"
#include "host/jpeg_decoder.h"
#include "host/pixel_scale.h"
#include "support/test_files.h"

namespace mewlo::e2e {
namespace {

constexpr int kScreenW = 1400, kScreenH = 1200;
constexpr Millis kWait = 15'000;

std::uint32_t At(const host::Image& i, int x, int y) {
  return i.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(i.width) + static_cast<std::size_t>(x)] &
         0xFFFFFF;
}

host::Image Crop(const host::Image& i, const host::PixelRect& r) {
  host::Image out{r.w, r.h, {}};
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) out.pixels.push_back(At(i, r.x + x, r.y + y));
  return out;
}

void KeepShot(const host::Image& shot, const std::string& name) {
  const char* dir = std::getenv("MEWLO_SHOTS_DIR");
  if (!dir || shot.empty()) return;
  std::ofstream out(std::string(dir) + "/" + name, std::ios::binary);
  out << "P6\n" << shot.width << " " << shot.height << "\n255\n";
  for (std::uint32_t p : shot.pixels) {
    const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
    out.write(rgb, 3);
  }
}

// The dark text pixels' rows in an area: how tall the text is drawn.
int TextHeight(const host::Image& shot, const host::PixelRect& area) {
  int top = -1, bottom = -1;
  for (int y = area.y; y < area.y + area.h; ++y)
    for (int x = area.x; x < area.x + area.w; ++x) {
      const std::uint32_t p = At(shot, x, y);
      const int light = static_cast<int>((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3;
      if (light > 200) {  // the label's text is light on the dark panel
        if (top < 0) top = y;
        bottom = y;
      }
    }
  return top < 0 ? 0 : bottom - top + 1;
}

class ScaleE2E : public ::testing::Test {
 protected:
  void SetUp() override { x_ = std::make_unique<X11Fixture>(kScreenW, kScreenH); }

  // Starts the program (its build's folder, no asset folders unless `assets`)
  // and waits for its window at its final width.
  ChildProcess& Start(std::vector<std::string> args, std::vector<std::pair<std::string, std::string>> env,
                      int scale, bool assets = false) {
    std::vector<std::string> argv = {assets ? MEWLO_PROGRAM : run_copy_};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildProcess& child = x_->Start({.argv = argv, .env = std::move(env), .unset = {"GDK_SCALE", "MEWLO_SCALE"}});
    const auto window = x_->FindWindow(child.pid(), kWait);
    EXPECT_TRUE(window) << child.ErrorText();
    window_ = window.value_or(0);
    X11Fixture::WaitUntil([&] {
      info_ = x_->Info(window_).value_or(WindowInfo{});
      return info_.width == 317 * scale;
    }, kWait);
    return child;
  }

  // The window's picture once the box shows `expected` (retried while it paints).
  host::Image ShotShowing(const host::Image& expected, int scale) {
    host::Image shot;
    int differing = -1;
    const bool shown = X11Fixture::WaitUntil([&] {
      shot = x_->Screenshot(window_);
      if (shot.width != 317 * scale) return false;
      // The box's client area lies inside its one-pixel edge.
      const host::Image box = Crop(shot, {scale, scale, 316 * scale, 478 * scale});
      const host::Image want = Crop(expected, {0, 0, 316 * scale, 478 * scale});
      differing = 0;
      for (std::size_t i = 0; i < box.pixels.size(); ++i) differing += box.pixels[i] != want.pixels[i];
      return differing == 0;
    }, kWait);
    EXPECT_TRUE(shown) << differing << " pixels differ from the expected picture";
    return shot;
  }

  std::unique_ptr<X11Fixture> x_;
  test::TempFolder run_;
  std::string run_copy_ = [this] {
    // A run directory without asset folders: the box keeps its background.
    const std::string path = run_.Path("mewlo");
    std::filesystem::copy_file(MEWLO_PROGRAM, path);
    return path;
  }();
  XWindow window_ = 0;
  WindowInfo info_;
};

TEST_F(ScaleE2E, EachRequestForScaleTwoDoublesTheCentredWindow) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> env;
    int scale;
  };
  const std::vector<Case> cases = {
      {"nothing asked", {}, {}, 1},
      {"--scale 2", {"--scale", "2"}, {}, 2},
      {"MEWLO_SCALE=2", {}, {{"MEWLO_SCALE", "2"}}, 2},
      {"GDK_SCALE=2", {}, {{"GDK_SCALE", "2"}}, 2},
      {"--scale 1 over GDK_SCALE=2", {"--scale", "1"}, {{"GDK_SCALE", "2"}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChildProcess& program = Start(c.args, c.env, c.scale);
    EXPECT_EQ(info_.width, 317 * c.scale);
    EXPECT_EQ(info_.height, 547 * c.scale);
    // Centred from the design width, in the scaled screen's pixels.
    EXPECT_EQ(info_.x, (kScreenW / c.scale - 320) / 2 * c.scale);
    EXPECT_EQ(x_->EndWithEsc(program, window_, kWait), 0);
  }
}

TEST_F(ScaleE2E, AtScaleTwoTheCatIsDoubledPixelForPixelAndTheTextIsRenderedLarger) {
  const host::Image background = host::DecodeJpeg(embedded::kBackgroundPicture[0]);
  ChildProcess& one = Start({}, {}, 1);
  const host::Image shot1 = ShotShowing(background, 1);
  KeepShot(shot1, "scale_1.ppm");
  ASSERT_EQ(x_->EndWithEsc(one, window_, kWait), 0);

  ChildProcess& two = Start({"--scale", "2"}, {}, 2);
  const host::Image shot2 = ShotShowing(host::ScaleNearest(background, 2), 2);
  KeepShot(shot2, "scale_2.ppm");
  ASSERT_EQ(shot2.width, 634);
  // The box (edge and picture): every window pixel a 2 x 2 square of its colour at scale 1.
  EXPECT_EQ(Crop(shot2, {0, 0, 634, 962}).pixels, host::ScaleNearest(Crop(shot1, {0, 0, 317, 481}), 2).pixels);

  // The label: twice as tall, and drawn at that size rather than enlarged:
  // an enlarged picture has only uniform 2 x 2 squares.
  const host::PixelRect label{0, 481, 168, 63};
  const int h1 = TextHeight(shot1, label), h2 = TextHeight(shot2, host::ScaleRect(label, 2));
  EXPECT_GT(h1, 5);
  EXPECT_NEAR(h2, 2 * h1, 3) << h1 << " then " << h2;
  int mixed = 0;
  for (int y = 962; y + 1 < 1094; y += 2)
    for (int x = 0; x + 1 < 336; x += 2)
      mixed += At(shot2, x, y) != At(shot2, x + 1, y) || At(shot2, x, y) != At(shot2, x, y + 1);
  EXPECT_GT(mixed, 50) << "the text looks enlarged from scale 1";

  // The hover pointer over the nose: its picture and hot spot doubled.
  x_->MoveMouse(info_.x + 2 * (1 + 160), info_.y + 2 * (1 + 190));
  CursorImage seen;
  const auto hot = kPointerHotspots[PokingFingerPointer];
  EXPECT_TRUE(x_->WaitForCursor(256, 2 * hot.x, 2 * hot.y, kWait, seen))
      << seen.picture.width << " hot " << seen.hot_x << "," << seen.hot_y;

  // A click on the doubled Close button ends it.
  x_->Click(info_.x + 2 * (169 + 72), info_.y + 2 * (488 + 27));
  EXPECT_EQ(two.WaitForExit(kWait), 0) << two.ErrorText();
}

TEST_F(ScaleE2E, AtScaleTwoAClickOnTheCatPlaysItsAction) {
  ChildProcess& program = Start({"--scale", "2"}, {}, 2, /*assets=*/true);
  const host::Image background = host::ScaleNearest(host::DecodeJpeg(embedded::kBackgroundPicture[0]), 2);
  ShotShowing(background, 2);
  // The nose, at its doubled place: the box soon shows frames other than the resting cat.
  x_->Click(info_.x + 2 * (1 + 160), info_.y + 2 * (1 + 190));
  x_->MoveMouse(0, 0);
  bool changed = X11Fixture::WaitUntil([&] {
    const host::Image shot = x_->Screenshot(window_);
    if (shot.width != 634) return false;
    int differing = 0;
    for (int y = 0; y < 960; y += 8)
      for (int x = 0; x < 632; x += 8) differing += At(shot, 2 + x, 2 + y) != At(background, x, y);
    return differing > 200;
  }, 3'000);
  EXPECT_TRUE(changed);
  EXPECT_EQ(x_->EndWithEsc(program, window_, kWait), 0);
}

}  // namespace
}  // namespace mewlo::e2e
