#include "host/host_context.h"

#include <memory>

#include "host/sound/sound_player.h"

namespace mewlo::host {
namespace {
std::unique_ptr<HostContext> context;
}  // namespace

HostContext& Context() {
  if (!context) context = std::make_unique<HostContext>();
  return *context;
}

void StartHostContext() {
  ClearHostContext();
  context = std::make_unique<HostContext>();
}

void ClearHostContext() {
  if (!context) return;
  StopAllSounds(true);  // the audio thread no longer reads the mixer
  context.reset();
}

}  // namespace mewlo::host
