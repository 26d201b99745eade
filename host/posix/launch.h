// Starting another program without a shell and without waiting for it.
#pragma once

#include <string>
#include <vector>

namespace mewlo::host {

// Starts argv[0] (looked up on PATH) with the given arguments, detached: the
// caller never blocks and the child is reaped in the background. False when it
// could not be started (a missing program, say).
bool LaunchDetached(const std::vector<std::string>& argv);

}  // namespace mewlo::host
