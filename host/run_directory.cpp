#include "host/run_directory.h"

#include <optional>

namespace mewlo::host {
namespace {
std::optional<std::string> run_directory;
}

std::string GetRunDirectory() {
  if (!run_directory) run_directory = FindRunDirectory();
  return *run_directory;
}

void SetRunDirectory(std::string directory) { run_directory = std::move(directory); }

}  // namespace mewlo::host
