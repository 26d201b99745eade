/*
 * Ends the process through std::_Exit, skipping exit handlers and static destructors.
 */
#include "host/null_platform.h"

#include <cstdlib>

namespace mewlo::host {

void NullPlatform::EndProcess(int code) { std::_Exit(code); }

}  // namespace mewlo::host
