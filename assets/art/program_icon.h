// The program icon: a black cartoon bomb with a lit fuse, orange X eyes and two
// big orange feet, drawn at any size and stored in the raw icon format.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace mewlo::art {

inline constexpr std::array<int, 5> kIconSizes = {16, 32, 48, 64, 128};
// The sizes a desktop's icon theme (hicolor) is given.
inline constexpr std::array<int, 8> kThemeIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// Little-endian u32 width and height, then width * height little-endian u32
// pixels 0xAARRGGBB with straight alpha, top row first.
std::vector<std::uint8_t> RenderProgramIcon(int size);

// The same icon as a PNG file; false when it cannot be written.
bool WriteProgramIconPng(int size, const char* path);

}  // namespace mewlo::art
