// The 33 built-in window themes and the byte size each skin file must have.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "skin/engine/skin_format.h"

namespace mewlo::skins {

inline constexpr int kThemeCount = 33;

// Sizes of the skin files, skin 1 first: each file is filled up to its size.
inline constexpr std::array<std::size_t, kThemeCount> kSkinFileSizes = {
    15574, 9533,  19786, 19497, 17699, 41098, 12564, 18930, 13192, 24409, 30738,
    8321,  26370, 15733, 12105, 23603, 20863, 16746, 11676, 17997, 12882, 37461,
    30958, 25715, 34523, 28961, 29447, 15562, 20738, 18765, 31134, 44110, 20275};

// Theme `number` (1..33), with readable text ensured.
skin::SkinTheme MakeTheme(int number);

// Problems that make a theme set unfit (low contrast, near-identical themes);
// empty when all is well.
std::vector<std::string> CheckThemes(const std::vector<skin::SkinTheme>& themes);

// Text on every surface it is drawn on must reach this WCAG contrast ratio.
inline constexpr double kMinimumContrast = 4.5;

}  // namespace mewlo::skins
