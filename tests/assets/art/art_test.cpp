// The generated pictures as the program reads them: every frame name the
// catalogue asks for exists, decodes and holds the frame drawn for its place; the
// embedded background is a baseline JFIF JPEG; actions start and end on the
// background's pose and move in between; the icons decode at their five sizes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "assets/art/art_assets.h"
#include "assets/art/cat_rig.h"
#include "assets/art/frame_renderer.h"
#include "behaviour/action_catalogue.h"
#include "behaviour/body_hit_map.h"
#include "host/files.h"
#include "host/icon_image.h"
#include "host/jpeg_decoder.h"

namespace mewlo {
namespace {

constexpr int kWidth = 320, kHeight = 480;
// Largest change (see CatDifference) from the standing pose to the second frame
// of an action or from the second to last back to it.
constexpr double kEdgeStep = 12.0;

std::string RunDir() {
  const char* run = std::getenv("MEWLO_RUN_DIR");
  return run && *run ? run : MEWLO_TEST_RUN_DIR;
}

std::string AnimationsDir() { return RunDir() + "/animations/"; }

host::Image ReadFrame(const std::string& name) {
  return host::DecodeJpeg(host::ReadFileBytes(AnimationsDir() + name));
}

host::Image Background() { return host::DecodeJpeg(embedded::kBackgroundPicture[0]); }

// Mean absolute difference per colour channel over the box where the cat stands
// (its ears, tail and feet included), 0..255.
double CatDifference(const host::Image& a, const host::Image& b) {
  constexpr int x0 = 60, x1 = 260, y0 = 90, y1 = 472;
  double sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const std::uint32_t p = a.pixels[static_cast<std::size_t>(y * kWidth + x)];
      const std::uint32_t q = b.pixels[static_cast<std::size_t>(y * kWidth + x)];
      for (int shift : {0, 8, 16}) sum += std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff));
    }
  return sum / (3.0 * (x1 - x0) * (y1 - y0));
}

std::vector<ActionId> AllActions() {
  std::vector<ActionId> actions;
  for (ActionId a = kFirstAction; a <= kLastAction; ++a) actions.push_back(a);
  return actions;
}

TEST(ArtFrames, EveryRequestedFrameDecodesToThePictureSize) {
  std::vector<ActionId> sets = AllActions();
  sets.push_back(kIdleAction);
  int checked = 0;
  for (ActionId a : sets) {
    for (const std::string& name : FrameNames(a)) {
      SCOPED_TRACE(name);
      const host::Image frame = ReadFrame(name);
      ASSERT_FALSE(frame.empty());
      EXPECT_EQ(frame.width, kWidth);
      EXPECT_EQ(frame.height, kHeight);
      ++checked;
    }
  }
  EXPECT_EQ(checked, 582);  // 3 blink frames and the 17 actions' 579
}

// Marker walk of a JPEG up to its first frame header.
struct JpegHeader {
  bool jfif = false;
  int frame_marker = 0;  // 0xC0 baseline, 0xC2 progressive, ...
  int width = 0, height = 0, components = 0;
};

JpegHeader ReadHeader(std::span<const std::uint8_t> b) {
  JpegHeader h;
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return h;
  std::size_t at = 2;
  while (at + 4 <= b.size() && b[at] == 0xFF) {
    const int marker = b[at + 1];
    const std::size_t length = static_cast<std::size_t>(b[at + 2]) << 8 | b[at + 3];
    if (at + 2 + length > b.size()) break;
    const std::uint8_t* s = &b[at + 4];
    if (marker == 0xE0 && length >= 7 && std::string(reinterpret_cast<const char*>(s), 5) == std::string("JFIF", 5))
      h.jfif = true;
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC && length >= 8) {
      h.frame_marker = marker;
      h.height = s[1] << 8 | s[2];
      h.width = s[3] << 8 | s[4];
      h.components = s[5];
      return h;
    }
    at += 2 + length;
  }
  return h;
}

TEST(ArtBackground, IsABaselineJfifJpegOfThreeComponents) {
  const JpegHeader h = ReadHeader(embedded::kBackgroundPicture[0]);
  EXPECT_TRUE(h.jfif);
  EXPECT_EQ(h.frame_marker, 0xC0);
  EXPECT_EQ(h.width, kWidth);
  EXPECT_EQ(h.height, kHeight);
  EXPECT_EQ(h.components, 3);
}

TEST(ArtBackground, IsTheFirstBlinkFrame) {
  const host::Image background = Background();
  ASSERT_FALSE(background.empty());
  const host::Image blink = ReadFrame(std::string(kBlinkFrames[0]));
  ASSERT_FALSE(blink.empty());
  EXPECT_LT(CatDifference(background, blink), 0.5);
}

TEST(ArtBlink, OpenShutOpen) {
  // Frame 1 shows for 100 ms: the shut eye. Frame 2 stays through the two-second
  // rest: the standing pose itself, eyes open, so no action starts with a twitch.
  const host::Image background = Background();
  ASSERT_FALSE(background.empty());
  const host::Image shut = ReadFrame(std::string(kBlinkFrames[1]));
  const host::Image resting = ReadFrame(std::string(kBlinkFrames[2]));
  ASSERT_FALSE(shut.empty());
  ASSERT_FALSE(resting.empty());
  EXPECT_LT(CatDifference(background, resting), 0.5);
  EXPECT_GT(CatDifference(background, shut), 0.5);
  EXPECT_LT(CatDifference(background, shut), 3.0);  // only the eyes change
}

// The cat alone on a clear picture, so that two poses differ only where the cat does.
std::vector<std::uint32_t> DrawnCat(const art::Pose& pose) {
  art::Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight));
  cairo_t* cr = cairo_create(s.get());
  art::DrawCat(cr, pose);
  cairo_destroy(cr);
  cairo_surface_flush(s.get());
  const auto* data = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s.get()));
  const int stride = cairo_image_surface_get_stride(s.get()) / 4;
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < kHeight; ++y) pixels.insert(pixels.end(), data + y * stride, data + y * stride + kWidth);
  return pixels;
}

TEST(ArtMouth, TheMouthDrawnLiesInsideTheMouthSpot) {
  // Changing only the mouth changes pixels where both mouths are drawn: all of
  // them must be clickable as the mouth, none of them as the nose above.
  struct Case {
    const char* what;
    void (*change)(art::Pose&);
  };
  const Case cases[] = {
      {"wavy line", [](art::Pose& p) { p.wavy = 1; }},
      {"a little open", [](art::Pose& p) { p.mouth_open = 0.3; }},
      {"smiling", [](art::Pose& p) { p.smile = 0.5; }},
  };
  const std::vector<std::uint32_t> standing = DrawnCat(art::Pose{});
  const HitRegion& mouth = RegionRecord(BodyRegion::Mouth);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    art::Pose pose;
    c.change(pose);
    const std::vector<std::uint32_t> changed = DrawnCat(pose);
    int changed_pixels = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * kWidth + x);
        int delta = 0;
        for (int shift : {0, 8, 16}) delta += std::abs(int((standing[i] >> shift) & 0xff) - int((changed[i] >> shift) & 0xff));
        if (delta < 96) continue;  // antialiased edges of the same line
        ++changed_pixels;
        if (!mouth.Contains(x, y)) ++outside;
      }
    EXPECT_GT(changed_pixels, 20);
    EXPECT_EQ(outside, 0);
  }
}

TEST(ArtActions, StartAndEndInTheBackgroundPose) {
  const host::Image background = Background();
  ASSERT_FALSE(background.empty());
  for (ActionId a : AllActions()) {
    const std::vector<std::string> names = FrameNames(a);
    for (const std::string& name : {names.front(), names.back()}) {
      SCOPED_TRACE(name);
      const host::Image frame = ReadFrame(name);
      ASSERT_FALSE(frame.empty());
      EXPECT_LT(CatDifference(background, frame), 1.0);
    }
  }
}

TEST(ArtActions, MoveInTheMiddle) {
  const host::Image background = Background();
  ASSERT_FALSE(background.empty());
  for (ActionId a : AllActions()) {
    const std::vector<std::string> names = FrameNames(a);
    const std::string& middle = names[names.size() / 2];
    SCOPED_TRACE(middle);
    const host::Image frame = ReadFrame(middle);
    ASSERT_FALSE(frame.empty());
    EXPECT_GT(CatDifference(background, frame), 4.0);
  }
}

TEST(ArtActions, EaseOutOfAndBackIntoTheStandingPose) {
  // An action leaves the standing pose and comes back to it over a few frames:
  // the second frame and the second to last are still close to standing, so the
  // first and last steps are no jump.
  const host::Image background = Background();
  ASSERT_FALSE(background.empty());
  for (ActionId a : AllActions()) {
    const std::vector<std::string> names = FrameNames(a);
    for (const std::string& name : {names[1], names[names.size() - 2]}) {
      SCOPED_TRACE(name);
      const host::Image frame = ReadFrame(name);
      ASSERT_FALSE(frame.empty());
      EXPECT_LT(CatDifference(background, frame), kEdgeStep);
    }
  }
}

TEST(ArtActions, NothingHoldsStillForMoreThanThreeFrames) {
  // A held pose still breathes: four identical frames in a row look frozen.
  for (ActionId a : AllActions()) {
    const std::vector<std::string> names = FrameNames(a);
    int run = 1;
    std::vector<std::uint8_t> previous = host::ReadFileBytes(AnimationsDir() + names[0]);
    for (std::size_t i = 1; i < names.size(); ++i) {
      std::vector<std::uint8_t> bytes = host::ReadFileBytes(AnimationsDir() + names[i]);
      ASSERT_FALSE(bytes.empty()) << names[i];
      run = bytes == previous ? run + 1 : 1;
      EXPECT_LE(run, 3) << names[i] << " is the same as the frames before it";
      previous = std::move(bytes);
    }
  }
}

host::Image Drawn(const art::FrameRenderer& renderer, ActionId action, int index) {
  const art::Surface drawn = renderer.Frame(action, index);
  host::Image image;
  image.width = kWidth;
  image.height = kHeight;
  const unsigned char* data = cairo_image_surface_get_data(drawn.get());
  const int stride = cairo_image_surface_get_stride(drawn.get());
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) image.pixels.push_back(reinterpret_cast<const std::uint32_t*>(data + y * stride)[x]);
  return image;
}

TEST(ArtActions, EachFileHoldsTheFrameShownAtItsPlace) {
  // The n-th name requested shows the n-th frame drawn: actions 2 to 17 skip the
  // number 09, so their display frame 9 lives in the file numbered 10. A file is
  // as close to its own drawing as JPEG allows, and no closer to a neighbour's.
  const art::FrameRenderer renderer;
  for (ActionId a : AllActions()) {
    const std::vector<std::string> names = FrameNames(a);
    const int count = static_cast<int>(names.size());
    for (int index : {1, 8, 9, count / 2, count - 2}) {
      const std::string& name = names[static_cast<std::size_t>(index)];
      SCOPED_TRACE(name);
      const host::Image file = ReadFrame(name);
      ASSERT_FALSE(file.empty());
      const double own = CatDifference(Drawn(renderer, a, index), file);
      EXPECT_LT(own, 4.5);
      EXPECT_LE(own, CatDifference(Drawn(renderer, a, index - 1), file));
      EXPECT_LE(own, CatDifference(Drawn(renderer, a, index + 1), file));
    }
  }
}

TEST(ArtIcons, DecodeAtFiveSizesWithOpaqueAndClearPixels) {
  const int sizes[] = {16, 32, 48, 64, 128};
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(sizes[i]);
    const host::Image icon = host::DecodeIconImage(embedded::kProgramIcons[i]);
    ASSERT_FALSE(icon.empty());
    EXPECT_EQ(icon.width, sizes[i]);
    EXPECT_EQ(icon.height, sizes[i]);
    EXPECT_EQ(embedded::kProgramIcons[i].size(), 8u + 4u * sizes[i] * sizes[i]);
    int opaque = 0, clear = 0;
    for (std::uint32_t p : icon.pixels) {
      opaque += (p >> 24) == 0xff;
      clear += (p >> 24) == 0;
    }
    EXPECT_GT(opaque, sizes[i] * sizes[i] / 5);
    EXPECT_GT(clear, sizes[i] * sizes[i] / 10);
    // Straight alpha: a clear pixel carries no colour, an opaque one may.
    for (std::uint32_t p : icon.pixels) {
      if ((p >> 24) == 0) {
        EXPECT_EQ(p, 0u);
      }
    }
  }
}

}  // namespace
}  // namespace mewlo

namespace mewlo {
namespace {

// The program's own page, which the close button opens: beside the program,
// with every file it shows, and a row for every action a spot asks for.
TEST(AboutPage, LiesBesideTheProgramWithEverythingItShowsAndEverySpot) {
  const std::string folder = RunDir() + "/about/";
  const host::Bytes bytes = host::ReadFileBytes(folder + "index.html");
  const std::string page(bytes.begin(), bytes.end());
  ASSERT_FALSE(page.empty()) << folder << "index.html";
  EXPECT_FALSE(std::regex_search(page, std::regex("@[A-Z_]+@"))) << "a build value left unfilled";

  const std::regex reference(R"re((?:src|href)="([^"]*)")re");
  int local = 0;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), reference); it != std::sregex_iterator(); ++it) {
    const std::string target = (*it)[1];
    if (target.find(':') != std::string::npos || target.starts_with('#')) continue;  // not a file here
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + target)) << target;
    ++local;
  }
  EXPECT_GE(local, 1);

  // The spots picture is the hit map sheet: the background at twice its size.
  const host::Bytes png = host::ReadFileBytes(folder + "spots.png");
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  const auto be32 = [&](std::size_t at) {
    return (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) | (std::uint32_t{png[at + 2]} << 8) |
           png[at + 3];
  };
  EXPECT_EQ(be32(16), 2u * kWidth);
  EXPECT_EQ(be32(20), 2u * kHeight);

  // Each row names its actions as on the picture: "<small>4 / 5</small>".
  std::set<int> listed;
  const std::regex numbers(R"(<small>([0-9 /]+)</small>)");
  for (auto it = std::sregex_iterator(page.begin(), page.end(), numbers); it != std::sregex_iterator(); ++it) {
    const std::string list = (*it)[1];
    const std::regex number("[0-9]+");
    for (auto n = std::sregex_iterator(list.begin(), list.end(), number); n != std::sregex_iterator(); ++n)
      listed.insert(std::stoi(n->str()));
  }
  std::set<int> all;
  for (ActionId a : AllActions()) all.insert(a);
  EXPECT_EQ(listed, all);
}

}  // namespace
}  // namespace mewlo
