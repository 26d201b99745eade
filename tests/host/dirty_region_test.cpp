// The invalid-area tracking: rectangles that touch or overlap become one, the
// rest stay apart, empty ones are dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/dirty_region.h"

namespace mewlo::host {
namespace {

// Each case feeds `added` to Add in the order listed and then checks the whole set the region
// holds, so a case can depend on an earlier rectangle being there when a later one arrives.
struct RegionCase {
  std::string name;
  std::vector<PixelRect> added;
  std::vector<PixelRect> expected;  // in any order
};

// Orders rectangles by x, then y, then w, then h, so two lists holding the same rectangles in
// different orders compare equal.
std::vector<PixelRect> Sorted(std::vector<PixelRect> rects) {
  std::sort(rects.begin(), rects.end(), [](const PixelRect& a, const PixelRect& b) {
    return std::tie(a.x, a.y, a.w, a.h) < std::tie(b.x, b.y, b.w, b.h);
  });
  return rects;
}

class Region : public ::testing::TestWithParam<RegionCase> {};

TEST_P(Region, KeepsTheCoveringRectangles) {
  DirtyRegion region;
  // Order matters: in ABridgeJoinsItsNeighbours the bridge comes last, so the region has to join
  // two rectangles it had kept apart until then.
  for (const PixelRect& r : GetParam().added) region.Add(r);
  EXPECT_EQ(Sorted(region.rects()), Sorted(GetParam().expected));
  // empty() has to agree with rects(): after only a zero-width and a negative-height rectangle,
  // both report nothing.
  EXPECT_EQ(region.empty(), GetParam().expected.empty());
}

// MergedBoundsReachAnotherOne traced: {3,3,8,2} overlaps {0,0,4,4} at x 3, y 3 and {10,0,4,4} at x
// 10, y 3, so the three merge into {0,0,14,5}. {0,10,4,4} starts at y 10, below y 5, so it stays
// apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, Region,
    ::testing::Values(
        RegionCase{"EmptyRectanglesAreDropped", {{5, 5, 0, 10}, {5, 5, 10, -1}}, {}},
        RegionCase{"ApartStayApart", {{0, 0, 10, 10}, {20, 0, 5, 5}}, {{0, 0, 10, 10}, {20, 0, 5, 5}}},
        RegionCase{"EdgeToEdgeBecomeOne", {{0, 0, 10, 10}, {10, 0, 5, 10}}, {{0, 0, 15, 10}}},
        RegionCase{"OverlappingBecomeTheirBounds", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
        RegionCase{"InsideAnotherAddsNothing", {{0, 0, 10, 10}, {2, 2, 3, 3}}, {{0, 0, 10, 10}}},
        // The bridge touches both: the merged bounds then take in the third one too.
        RegionCase{"ABridgeJoinsItsNeighbours",
                   {{0, 0, 5, 5}, {20, 0, 5, 5}, {4, 0, 17, 2}},
                   {{0, 0, 25, 5}}},
        RegionCase{"MergedBoundsReachAnotherOne",
                   {{0, 0, 4, 4}, {0, 10, 4, 4}, {10, 0, 4, 4}, {3, 3, 8, 2}},
                   {{0, 0, 14, 5}, {0, 10, 4, 4}}}),
    [](const auto& test) { return test.param.name; });

// After Clear, empty() and rects() must both report nothing.
TEST(Region, ClearEmptiesIt) {
  DirtyRegion region;
  region.Add({1, 2, 3, 4});
  region.Clear();
  EXPECT_TRUE(region.empty());
  EXPECT_TRUE(region.rects().empty());
}

struct PairCase {
  std::string name;
  PixelRect a, b;
  PixelRect intersection, bounds;
};

class RectPair : public ::testing::TestWithParam<PairCase> {};

// Each pair is checked in both orders, so Intersect and Union must give the same result whichever
// argument comes first.
TEST_P(RectPair, IntersectionAndUnion) {
  const PairCase& c = GetParam();
  EXPECT_EQ(Intersect(c.a, c.b), c.intersection);
  EXPECT_EQ(Intersect(c.b, c.a), c.intersection);
  EXPECT_EQ(Union(c.a, c.b), c.bounds);
  EXPECT_EQ(Union(c.b, c.a), c.bounds);
}

// Edges are half-open. In Touching, a covers x 0..9 and b starts at x 10, so they share no pixel:
// the intersection is the default empty rectangle, while the union still spans {0,0,15,10}. In
// Overlapping, x runs 5..9 and y 6..9, giving {5,6,5,4}.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectPair,
    ::testing::Values(PairCase{"Overlapping", {0, 0, 10, 10}, {5, 6, 10, 10}, {5, 6, 5, 4}, {0, 0, 15, 16}},
                      PairCase{"Touching", {0, 0, 10, 10}, {10, 0, 5, 5}, {}, {0, 0, 15, 10}},
                      PairCase{"OneInside", {0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, {0, 0, 10, 10}},
                      PairCase{"NegativeOrigin", {-5, -5, 10, 10}, {0, 0, 10, 10}, {0, 0, 5, 5}, {-5, -5, 15, 15}},
                      // An empty rectangle adds nothing to the bounds, wherever it lies.
                      PairCase{"WithAnEmptyOne", {100, 100, 0, 0}, {1, 2, 3, 4}, {}, {1, 2, 3, 4}}),
    [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace mewlo::host
