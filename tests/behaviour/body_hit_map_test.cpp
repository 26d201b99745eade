/*
 * Checks the table of body hit rectangles. Points map to the expected region with both bounds
 * exclusive, no two rectangles share a pixel, each action has its regions, and the mouth draws
 * drink or eat at random.
 */
#include <gtest/gtest.h>

#include <set>

#include "behaviour/body_hit_map.h"
#include "support/fake_platform.h"

namespace mewlo {
namespace {

TEST(BodyHitMap, PointsFindTheirRegion) {
  struct Case {
    int x, y;
    std::optional<BodyRegion> expected;
  };
  // Pairs of neighbouring points pin each bound. ArmLeft's x_low of 91 excludes x 91 and admits
  // 92, and y 440 is the shared line between LowerBelly and FootRight, so that point falls in
  // neither.
  const Case cases[] = {
      {92, 285, BodyRegion::ArmLeft},     // first pixel inside
      {91, 285, std::nullopt},            // on the exclusive low bound
      {122, 300, std::nullopt},           // on the exclusive high bound
      {121, 318, BodyRegion::ArmLeft},    // last pixel inside
      {160, 440, std::nullopt},           // the line between LowerBelly and FootRight
      {160, 439, BodyRegion::LowerBelly},
      {164, 441, BodyRegion::FootRight},
      {163, 441, std::nullopt},
      {130, 150, BodyRegion::EyeLeft},
      {190, 155, BodyRegion::EyeRight},
      {160, 220, BodyRegion::Mouth},
      {10, 10, std::nullopt},
      {-5, -5, std::nullopt},
      {400, 300, std::nullopt},
      {200, 452, std::nullopt},           // FootRight's x_high
      {152, 463, BodyRegion::FootLeft},
      {237, 160, BodyRegion::EarRight},
      {74, 109, BodyRegion::EarLeft},
  };
  for (const Case& c : cases) {
    const HitRegion* found = FindRegion(c.x, c.y);
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    if (c.expected) {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->region, *c.expected) << found->name;
    } else {
      EXPECT_EQ(found, nullptr) << found->name;
    }
  }
}

TEST(BodyHitMap, NoTwoRectanglesShareAPoint) {
  for (std::size_t i = 0; i < kHitRegions.size(); ++i)
    for (std::size_t j = i + 1; j < kHitRegions.size(); ++j) {
      const HitRegion& a = kHitRegions[i];
      const HitRegion& b = kHitRegions[j];
      // Inclusive pixel ranges: low + 1 .. high - 1.
      const bool x_overlap = a.x_low + 1 <= b.x_high - 1 && b.x_low + 1 <= a.x_high - 1;
      const bool y_overlap = a.y_low + 1 <= b.y_high - 1 && b.y_low + 1 <= a.y_high - 1;
      EXPECT_FALSE(x_overlap && y_overlap) << a.name << " and " << b.name;
    }
}

TEST(BodyHitMap, EveryActionHasASpotAndOnlyTheEyesShare) {
  std::multiset<ActionId> actions;
  for (const HitRegion& r : kHitRegions) actions.insert(r.action);
  // Actions 4 and 5 have no spot of their own because the mouth reaches them through kMouthChoice.
  // Action 12 is the only one expected twice.
  for (ActionId a = 1; a <= 17; ++a) {
    if (a == 4 || a == 5) continue;
    EXPECT_EQ(actions.count(a), a == 12 ? 2u : 1u) << a;
  }
  EXPECT_EQ(actions.count(kMouthChoice), 1u);
}

TEST(BodyHitMap, MouthDrawsDrinkOrEatAndBothOccur) {
  test::ScopedFakePlatform fake;
  const HitRegion& mouth = RegionRecord(BodyRegion::Mouth);
  std::set<ActionId> seen;
  // The fake clock advances between draws so that a clock-based choice can vary, and 100 draws
  // make it near certain that both 4 and 5 appear.
  for (int i = 0; i < 100; ++i) {
    seen.insert(ChooseAction(mouth));
    fake->Advance(13);
  }
  EXPECT_EQ(seen, (std::set<ActionId>{4, 5}));
  // A region with a fixed action always returns that action; for the nose that is 13.
  EXPECT_EQ(ChooseAction(RegionRecord(BodyRegion::Nose)), 13);
}

}  // namespace
}  // namespace mewlo
