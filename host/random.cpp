/*
 * Implements a linear congruential generator with multiplier 214013 and increment 2531011. Each
 * Draw keeps 15 bits of the state, and InRange reduces one draw modulo the span.
 */
#include "host/random.h"

#include <utility>

namespace mewlo::host {

void RandomGenerator::SeedFromTick(std::uint32_t tick) {
  const std::uint32_t seeded = tick + accumulator;
  accumulator = accumulator + (seeded & 0xFFu) + 100u;
  state = seeded;
}

std::int32_t RandomGenerator::Draw() {
  state = state * 214013u + 2531011u;
  return static_cast<std::int32_t>((state >> 16) & 0x7FFFu);
}

std::int32_t RandomGenerator::InRange(std::int32_t min, std::int32_t max) {
  if (min < 0) min = 0;
  if (max < 0) max = 0;
  if (min > max) std::swap(min, max);
  if (min == max) return min;
  const auto range = static_cast<std::uint32_t>(max - min);  // at most 2147483647
  // For min 0 and max 9, a draw of 32767 gives 32767 % 10 = 7, so the result is 7.
  return min + static_cast<std::int32_t>(static_cast<std::uint32_t>(Draw()) % (range + 1u));
}

}  // namespace mewlo::host
