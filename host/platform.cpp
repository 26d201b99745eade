#include "host/platform.h"

#include <cassert>

namespace mewlo::host {
namespace {
Platform* current = nullptr;
}

Platform& CurrentPlatform() {
  assert(current && "SetPlatform must run before any host operation");
  return *current;
}

void SetPlatform(Platform* platform) { current = platform; }

}  // namespace mewlo::host
