// The run directory: the folder that holds the real program file, without a
// trailing separator (empty for a program at the root of the file system).
#pragma once

#include <string>

#include "host/machine.h"

namespace mewlo::host {

// A copy of the run directory found at start-up (or found now, before that).
std::string GetRunDirectory();
void SetRunDirectory(std::string directory);

}  // namespace mewlo::host
