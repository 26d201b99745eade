#include "host/window_look.h"

#include "host/host_context.h"

namespace mewlo::host {

const WindowLook& CurrentWindowLook() { return Context().look; }

void SetWindowLook(const WindowLook& look) {
  HostContext& context = Context();
  context.look = look;
  context.texts.clear();  // their colours came from the old look
  InvalidateAll();
}

}  // namespace mewlo::host
