// The program's random numbers: a linear congruential generator whose draws,
// seeding and range rules are observable (which sound, which mouth action).
// The generator is plain code; the program's own lives in the host context.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

namespace mewlo::host {

struct RandomGenerator {
  std::uint32_t state = 0;
  std::uint32_t accumulator = 0;  // the seed accumulator s

  // From the millisecond tick plus the accumulator, so two seedings within
  // one tick still differ.
  void SeedFromTick(std::uint32_t tick);
  // One raw draw, 0..32767 (bits 16 to 30 of the new state).
  std::int32_t Draw();
  // Both bounds inclusive; negative bounds become 0; swapped bounds are put right.
  std::int32_t InRange(std::int32_t min, std::int32_t max);
};

// The program's generator (host/outside.cpp: the clock is the platform's).
// Without a seed: from the millisecond clock.
void SeedRandom(std::optional<std::uint32_t> seed = std::nullopt);
std::int32_t RandomInRange(std::int32_t min = 0,
                           std::int32_t max = std::numeric_limits<std::int32_t>::max());
std::int32_t DrawRandom();
std::uint32_t RandomState();  // for tests

}  // namespace mewlo::host
