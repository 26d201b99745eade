#include "host/outside.h"

#include "host/platform.h"

namespace mewlo::host {

int MouseScreenX() {
  int x = 0, y = 0;
  CurrentPlatform().MouseScreenPosition(x, y);
  return x;
}

int MouseScreenY() {
  int x = 0, y = 0;
  CurrentPlatform().MouseScreenPosition(x, y);
  return y;
}

void OpenWebPage(const std::string& address) { CurrentPlatform().OpenUrl(address); }

}  // namespace mewlo::host
