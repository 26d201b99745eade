// The program's random numbers: a linear congruential generator whose draws,
// seeding and range rules are observable (which sound, which mouth action).
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

namespace mewlo::host {

// Without a seed: from the millisecond clock plus an accumulator, so two
// seedings within one tick still differ.
// (host/outside.cpp: the clock is the platform's.)
void SeedRandom(std::optional<std::uint32_t> seed = std::nullopt);
void SeedRandomWith(std::uint32_t seed);
// The clock-based seeding, from the millisecond tick.
void SeedRandomFromTick(std::uint32_t tick);
// Both bounds inclusive; negative bounds become 0; swapped bounds are put right.
std::int32_t RandomInRange(std::int32_t min = 0,
                           std::int32_t max = std::numeric_limits<std::int32_t>::max());

// One raw draw, 0..32767 (bits 16 to 30 of the new state).
std::int32_t DrawRandom();
std::uint32_t RandomState();  // for tests

}  // namespace mewlo::host
