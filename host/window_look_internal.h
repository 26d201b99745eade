// The painter's hook: told when the look changes so it repaints everything.
#pragma once

#include <functional>

namespace mewlo::host {
void OnWindowLookChanged(std::function<void()> callback);
}
