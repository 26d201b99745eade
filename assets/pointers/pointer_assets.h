// The twelve hover pointer pictures built into the program: each a complete
// 128x128 cursor file (19518 bytes) made by the pointer generator at build time.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace mewlo {

// The pictures in their stored order.
enum PointerAsset : int {
  CleaverPointer = 0,
  SkullPointer,
  LadybirdPointer,
  HandshakePointer,
  TeacupPointer,
  DungPointer,
  PokingFingerPointer,
  BombPointer,
  FootballPointer,
  SwordPointer,
  PenguinPointer,
  OkHandPointer,
};
constexpr int kPointerAssetCount = 12;

struct PointerHotspot {
  int x;  // canvas pixels from the top-left corner of the 128x128 picture
  int y;
};

// Where each picture points, in stored order.
inline constexpr std::array<PointerHotspot, kPointerAssetCount> kPointerHotspots = {{
    {53, 59},  // cleaver: the blade's leftmost point
    {53, 55},  // skull: the blue square's top-left pixel
    {63, 56},  // ladybird: its head
    {62, 54},  // handshake: the red mark's top-left pixel
    {63, 58},  // teacup: the middle of the tea
    {63, 58},  // dung: near its tip
    {72, 64},  // poking finger: the fingertip
    {67, 58},  // bomb: the fuse
    {63, 63},  // football: near its centre
    {68, 55},  // sword: near the point
    {62, 59},  // penguin: the top of its head
    {54, 68},  // OK hand: the left edge of the ring
}};

}  // namespace mewlo

namespace mewlo::embedded {
// The cursor files, in stored order.
extern const std::span<const std::uint8_t> kPointerImages[12];
}  // namespace mewlo::embedded
