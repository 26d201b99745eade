// The seventeen spots of the 320 x 480 cat picture and the action each asks for.
// Bounds are exclusive: (x, y) is inside when x_low < x < x_high and y_low < y < y_high.
#pragma once

#include <array>
#include <string_view>

#include "behaviour/action_catalogue.h"

namespace mewlo {

// Left and Right as seen on screen (Left has the smaller x).
enum class BodyRegion {
  ArmLeft, Chest, Tail, Mouth, LowerBelly, FootRight, FootLeft, Nose, Forehead,
  ArmRight, EyeLeft, EyeRight, Belly, CheekLeft, CheekRight, EarLeft, EarRight,
};

constexpr ActionId kMouthChoice = -1;  // drink (4) or eat (5), drawn per click

struct HitRegion {
  BodyRegion region;
  std::string_view name;
  int x_low, x_high, y_low, y_high;
  ActionId action;

  constexpr bool Contains(int x, int y) const {
    return x > x_low && x < x_high && y > y_low && y < y_high;
  }
};

// In the order the click handler tests them.
inline constexpr std::array<HitRegion, 17> kHitRegions = {{
    {BodyRegion::ArmLeft, "ArmLeft", 91, 122, 284, 319, 1},
    {BodyRegion::Chest, "Chest", 126, 193, 281, 335, 3},
    {BodyRegion::Tail, "Tail", 205, 237, 365, 435, 2},
    {BodyRegion::Mouth, "Mouth", 125, 204, 208, 238, kMouthChoice},
    {BodyRegion::LowerBelly, "LowerBelly", 127, 184, 390, 440, 6},
    {BodyRegion::FootRight, "FootRight", 163, 200, 440, 464, 7},
    {BodyRegion::FootLeft, "FootLeft", 115, 153, 442, 464, 8},
    {BodyRegion::Nose, "Nose", 140, 188, 177, 200, 13},
    {BodyRegion::Forehead, "Forehead", 146, 177, 107, 131, 10},
    {BodyRegion::ArmRight, "ArmRight", 197, 220, 274, 308, 11},
    {BodyRegion::EyeLeft, "EyeLeft", 115, 146, 139, 170, 12},
    {BodyRegion::EyeRight, "EyeRight", 174, 206, 142, 170, 12},
    {BodyRegion::Belly, "Belly", 141, 185, 343, 382, 14},
    {BodyRegion::CheekLeft, "CheekLeft", 82, 121, 177, 220, 9},
    {BodyRegion::CheekRight, "CheekRight", 190, 230, 175, 207, 15},
    {BodyRegion::EarLeft, "EarLeft", 73, 106, 108, 158, 16},
    {BodyRegion::EarRight, "EarRight", 210, 238, 109, 161, 17},
}};

const HitRegion& RegionRecord(BodyRegion region);

// The first region that contains the picture point, or nullptr.
const HitRegion* FindRegion(int x, int y);

// The action a click on the region asks for; the mouth seeds from the clock and
// draws 1..2: 1 drinks (4), 2 eats (5).
ActionId ChooseAction(const HitRegion& region);

}  // namespace mewlo
