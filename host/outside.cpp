#include "host/outside.h"

#include "host/platform.h"
#include "host/random.h"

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

void SeedRandom(std::optional<std::uint32_t> seed) {
  if (seed)
    SeedRandomWith(*seed);
  else
    SeedRandomFromTick(static_cast<std::uint32_t>(CurrentPlatform().Now()));
}

void OpenWebPage(const std::string& address) { CurrentPlatform().OpenUrl(address); }

std::string FileUrl(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  if (path.empty() || (path[0] != '/' && path[0] != '\\')) url += '/';  // a drive: file:///C:/...
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\') {
      url += '/';
    } else if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
               c == '-' || c == '.' || c == '_' || c == '~' || c == ':') {
      url += c;
    } else {
      url += '%';
      url += kHex[byte >> 4];
      url += kHex[byte & 0xF];
    }
  }
  return url;
}

}  // namespace mewlo::host
