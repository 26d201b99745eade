#include "host/random.h"

#include <utility>

namespace mewlo::host {
namespace {
std::uint32_t state = 0;
std::uint32_t accumulator = 0;  // the seed accumulator s
}  // namespace

void SeedRandomWith(std::uint32_t seed) { state = seed; }

void SeedRandomFromTick(std::uint32_t tick) {
  const std::uint32_t seeded = tick + accumulator;
  accumulator = accumulator + (seeded & 0xFFu) + 100u;
  state = seeded;
}

std::int32_t DrawRandom() {
  state = state * 214013u + 2531011u;
  return static_cast<std::int32_t>((state >> 16) & 0x7FFFu);
}

std::int32_t RandomInRange(std::int32_t min, std::int32_t max) {
  if (min < 0) min = 0;
  if (max < 0) max = 0;
  if (min > max) std::swap(min, max);
  if (min == max) return min;
  const auto range = static_cast<std::uint32_t>(max - min);  // at most 2147483647
  return min + static_cast<std::int32_t>(static_cast<std::uint32_t>(DrawRandom()) % (range + 1u));
}

std::uint32_t RandomState() { return state; }

}  // namespace mewlo::host
