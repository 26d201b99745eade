// The run directory: the folder that holds the real program file, without a
// trailing separator (empty for a program at the root of the file system).
#pragma once

#include <string>

namespace mewlo::host {

// Reads it from the system; called once when the host starts.
std::string FindRunDirectory();
// Splits a program path at its last separator: the folder part.
std::string DirectoryOf(const std::string& program_path);
// A copy of the run directory found at start-up (or found now, before that).
std::string GetRunDirectory();
void SetRunDirectory(std::string directory);

}  // namespace mewlo::host
