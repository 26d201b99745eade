// The hover pointers: the table against the click lookup, and the pointer the
// running program shows as the mouse moves over the cat.
#include <gtest/gtest.h>

#include <set>

#include "assets/pointers/pointer_assets.h"
#include "behaviour/body_hit_map.h"
#include "behaviour/program_fixture.h"
#include "pointer/hover_table.h"

namespace mewlo::test {
namespace {

TEST(HoverTable, FindsTheClickRegionOnePixelFurtherOn) {
  // The hover point (x, y) is measured from the window's outer corner, so the
  // picture point under the mouse is (x - 1, y - 1); the rectangles are the
  // click's, tested in another order: over picture point p the hover finds
  // what a click at p + (1, 1) would.
  for (int y = -2; y < 490; ++y)
    for (int x = -2; x < 330; ++x) {
      const HoverRow* hover = FindHoverRow(x, y);
      const HitRegion* click = FindRegion((x - 1) + 1, (y - 1) + 1);
      ASSERT_EQ(click == nullptr, hover == nullptr) << x << "," << y;
      if (click) {
        ASSERT_EQ(click->region, hover->region) << x << "," << y;
      }
    }
}

TEST(HoverTable, EveryRegionHasOneRowAndSharedPicturesMatchTheirParts) {
  std::set<BodyRegion> regions;
  for (const HoverRow& row : kHoverTable) regions.insert(row.region);
  EXPECT_EQ(regions.size(), 17u);
  auto pointer_of = [](BodyRegion r) {
    for (const HoverRow& row : kHoverTable)
      if (row.region == r) return row.pointer;
    return OkHandPointer;
  };
  EXPECT_EQ(pointer_of(BodyRegion::EyeLeft), SwordPointer);
  EXPECT_EQ(pointer_of(BodyRegion::EyeRight), SwordPointer);
  EXPECT_EQ(pointer_of(BodyRegion::Belly), SwordPointer);
  EXPECT_EQ(pointer_of(BodyRegion::FootLeft), pointer_of(BodyRegion::FootRight));
  EXPECT_EQ(pointer_of(BodyRegion::CheekLeft), PenguinPointer);
  EXPECT_EQ(pointer_of(BodyRegion::EarRight), OkHandPointer);
}

class Hover : public FakeProgramTest {
 protected:
  // The window is centred on the fake's 1024 x 768 screen.
  static constexpr int kLeft = (1024 - 320) / 2, kTop = (768 - 547) / 2;

  // The mouse moves to a window point: the window hears of it and the
  // screen position follows.
  void MoveTo(host::Millis when, int x, int y, int window_left = kLeft, int window_top = kTop) {
    fake_.CallAt(when, [=, this] { fake_.MoveMouseTo(window_left + x, window_top + y); });
    host::InputEvent move;
    move.type = host::InputEvent::Type::MouseMove;
    move.x = x;
    move.y = y;
    fake_.At(when, move);
  }
  // What the pointer over the window looks like at a moment.
  void LookAt(host::Millis when, std::string* seen) {
    fake_.CallAt(when, [this, seen] {
      const FakePlatform::CursorRecord* c = fake_.Cursor(fake_.cursor_changes().back().cursor);
      if (!c)
        *seen = "none";
      else if (c->system)
        *seen = c->system == host::SystemCursor::Hand ? "hand" : "system";
      else
        *seen = "picture " + std::to_string(c->hot_x) + "," + std::to_string(c->hot_y);
    });
  }
  static std::string Picture(PointerAsset p) {
    return "picture " + std::to_string(kPointerHotspots[p].x) + "," + std::to_string(kPointerHotspots[p].y);
  }
};

TEST_F(Hover, EachSpotShowsItsPictureAndTheRestTheHand) {
  struct Case {
    int x, y;  // window point
    std::string expected;
  };
  const Case cases[] = {
      {164, 441, Picture(CleaverPointer)},  // FootRight's first pixel
      {163, 441, "hand"},                   // just outside it
      {92, 285, Picture(SkullPointer)},     // picture (91, 284): a click there starts nothing
      {131, 151, Picture(SwordPointer)},
      {191, 156, Picture(SwordPointer)},
      {161, 361, Picture(SwordPointer)},    // belly
      {101, 201, Picture(PenguinPointer)},
      {211, 191, Picture(PenguinPointer)},
      {91, 131, Picture(OkHandPointer)},
      {161, 191, Picture(PokingFingerPointer)},
      {11, 11, "hand"},
  };
  std::vector<std::string> seen(std::size(cases));
  host::Millis t = Start() + 300;
  for (std::size_t i = 0; i < std::size(cases); ++i, t += 250) {
    MoveTo(t, cases[i].x, cases[i].y);
    LookAt(t + 150, &seen[i]);
  }
  RunUntil(t);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(seen[i], cases[i].expected) << cases[i].x << "," << cases[i].y;
}

TEST_F(Hover, ThePointerFollowsDuringAnActionAndRestingCostsNoRebuild) {
  std::string on_forehead, on_mouth;
  const host::Millis click = Start() + 1000;
  ClickPicture(click, 160, 190);  // sneeze: 1.5 s
  MoveTo(click + 200, 161, 121);
  LookAt(click + 320, &on_forehead);
  MoveTo(click + 400, 161, 221);
  LookAt(click + 500, &on_mouth);
  int built_before = -1;
  fake_.CallAt(click + 600, [&] { built_before = fake_.cursors_created(); });
  RunUntil(click + 1600);  // a second at rest over the mouth: ten ticks
  EXPECT_EQ(on_forehead, Picture(BombPointer));
  EXPECT_EQ(on_mouth, Picture(TeacupPointer));
  EXPECT_EQ(fake_.cursors_created(), built_before);
}

// The window manager moves the window (placement, Alt-drag, a panel): the
// pointer over the nose is the nose's, measured from where the window is now.
TEST_F(Hover, ThePointersFollowAMovedWindow) {
  constexpr int kMovedLeft = 37, kMovedTop = 12;
  std::string on_nose;
  const host::Millis t = Start() + 300;
  fake_.MoveWindowAt(t, kMovedLeft, kMovedTop);
  MoveTo(t + 100, 161, 191, kMovedLeft, kMovedTop);  // the nose, where the window is now
  LookAt(t + 250, &on_nose);
  RunUntil(t + 300);
  EXPECT_EQ(on_nose, Picture(PokingFingerPointer));
}

}  // namespace
}  // namespace mewlo::test
