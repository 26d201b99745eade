// Which pointer picture shows over which body region, in the order the hover
// handler tests them; the rectangles are the hit map's own.
#pragma once

#include <array>
#include <span>

#include "assets/pointers/pointer_assets.h"
#include "behaviour/body_hit_map.h"

namespace mewlo {

struct HoverRow {
  BodyRegion region;
  PointerAsset pointer;
};

inline constexpr std::array<HoverRow, 17> kHoverTable = {{
    {BodyRegion::FootRight, CleaverPointer},
    {BodyRegion::FootLeft, CleaverPointer},
    {BodyRegion::ArmLeft, SkullPointer},
    {BodyRegion::Chest, LadybirdPointer},
    {BodyRegion::Tail, HandshakePointer},
    {BodyRegion::Mouth, TeacupPointer},
    {BodyRegion::LowerBelly, DungPointer},
    {BodyRegion::Nose, PokingFingerPointer},
    {BodyRegion::Forehead, BombPointer},
    {BodyRegion::ArmRight, FootballPointer},
    {BodyRegion::EyeLeft, SwordPointer},
    {BodyRegion::EyeRight, SwordPointer},
    {BodyRegion::Belly, SwordPointer},
    {BodyRegion::CheekLeft, PenguinPointer},
    {BodyRegion::CheekRight, PenguinPointer},
    {BodyRegion::EarLeft, OkHandPointer},
    {BodyRegion::EarRight, OkHandPointer},
}};

// The first row whose region holds the window-relative point, or nullptr.
const HoverRow* FindHoverRow(int x, int y);

// The cursor file of a pointer picture (built into the program).
std::span<const std::uint8_t> PointerImage(PointerAsset pointer);

}  // namespace mewlo
