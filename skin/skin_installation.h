// Installing the skin: the engine library written beside the program when it is
// missing, the 33 built-in skins, attaching one and switching the glass on.
#pragma once

#include <cstdint>
#include <span>

namespace mewlo::skin {

inline constexpr int kSkinCount = 33;
inline constexpr const char* kSkinEngineFileName = "SkinH_EL.dll";

// The engine library's file image, byte for byte what is written to disk.
std::span<const std::uint8_t> SkinEngineImage();
// Skin `number` (1..kSkinCount) in the engine's format; empty for other numbers.
std::span<const std::uint8_t> SkinCatalogue(int number);

// Writes the engine file when nothing of that name exists; an existing one is
// never read, compared or touched.
void EnsureSkinEngine();
// Ensures the engine, then attaches a private copy of skin `number` (nothing
// for a number outside 1..33) and releases the copy after the call.
void ApplySkin(std::int32_t number);
// Ensures the engine, then switches its glass on.
void EnableSkinAero();

}  // namespace mewlo::skin
