/*
 * Holds the single HostContext in a unique_ptr, made on first use by Context() or afresh by
 * StartHostContext, which clears any earlier one first.
 */
#include "host/host_context.h"

#include <memory>
#include <utility>

#include "host/sound/sound_player.h"

namespace mewlo::host {
namespace {
std::unique_ptr<HostContext> context;
}  // namespace

HostContext& Context() {
  if (!context) context = std::make_unique<HostContext>();
  return *context;
}

void StartHostContext(std::string run_directory) {
  // Clearing first stops the sounds before the old mixer is destroyed.
  ClearHostContext();
  context = std::make_unique<HostContext>();
  context->run_directory = std::move(run_directory);
}

void ClearHostContext() {
  if (!context) return;
  StopAllSounds(true);  // the audio thread no longer reads the mixer
  context.reset();
}

}  // namespace mewlo::host
