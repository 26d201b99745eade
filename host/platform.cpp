#include "host/platform.h"

#include <cassert>

#include "host/host_context.h"
#include "host/system_functions.h"

namespace mewlo::host {
namespace {
Platform* current = nullptr;
SystemFunctionLookup system_function_lookup = nullptr;
}

void SetSystemFunctionLookup(SystemFunctionLookup lookup) { system_function_lookup = lookup; }
SystemFunctionLookup CurrentSystemFunctionLookup() { return system_function_lookup; }

Platform& CurrentPlatform() {
  assert(current && "SetPlatform must run before any host operation");
  return *current;
}

void SetPlatform(Platform* platform) {
  if (platform == current) return;
  // Cursors, rendered texts and the sound output belong to the platform that
  // made them: a new platform starts with a fresh context.
  ClearHostContext();
  current = platform;
}

}  // namespace mewlo::host
