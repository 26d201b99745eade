/*
 * Caches the run directory in the host context. The first read finds it with FindRunDirectory, and
 * SetRunDirectory replaces it for later reads.
 */
#include "host/run_directory.h"

#include "host/host_context.h"

namespace mewlo::host {

std::string GetRunDirectory() {
  std::optional<std::string>& run_directory = Context().run_directory;
  if (!run_directory) run_directory = FindRunDirectory();
  return *run_directory;
}

void SetRunDirectory(std::string directory) { Context().run_directory = std::move(directory); }

}  // namespace mewlo::host
