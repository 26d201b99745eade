#include "host/window_look.h"

#include "host/window_look_internal.h"

namespace mewlo::host {
namespace {
WindowLook look;
std::function<void()> on_change;
}  // namespace

const WindowLook& CurrentWindowLook() { return look; }

void SetWindowLook(const WindowLook& new_look) {
  look = new_look;
  if (on_change) on_change();
}

void OnWindowLookChanged(std::function<void()> callback) { on_change = std::move(callback); }

}  // namespace mewlo::host
