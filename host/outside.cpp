#include "host/outside.h"

#include <string_view>

#include "host/host_context.h"
#include "host/platform.h"
#include "host/random.h"

namespace mewlo::host {

int MouseScreenX() {
  int x = 0, y = 0;
  // The returned flag is ignored: when the platform cannot tell, the result stays 0.
  CurrentPlatform().MouseScreenPosition(x, y);
  return x;
}

int MouseScreenY() {
  int x = 0, y = 0;
  CurrentPlatform().MouseScreenPosition(x, y);
  return y;
}

void SeedRandom(std::optional<std::uint32_t> seed) {
  RandomGenerator& random = Context().random;
  // An explicit seed becomes the state as is; without one, the clock is cut to 32 bits and used as
  // the seed.
  if (seed)
    random.state = *seed;
  else
    random.SeedFromTick(static_cast<std::uint32_t>(CurrentPlatform().Now()));
}

std::int32_t RandomInRange(std::int32_t min, std::int32_t max) { return Context().random.InRange(min, max); }
std::int32_t DrawRandom() { return Context().random.Draw(); }
std::uint32_t RandomState() { return Context().random.state; }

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
      // High nibble first, then low: a space, 0x20, becomes "%20".
      url += kHex[byte >> 4];
      url += kHex[byte & 0xF];
    }
  }
  return url;
}

std::optional<std::string> PathFromFileUrl(const std::string& url) {
  static constexpr std::string_view kScheme = "file://";
  // The scheme must match exactly, lower case; an address shorter than it fails too.
  if (url.compare(0, kScheme.size(), kScheme) != 0) return std::nullopt;
  const auto hex = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string path;
  for (std::size_t i = kScheme.size(); i < url.size(); ++i) {
    if (url[i] != '%') {
      path += url[i];
      continue;
    }
    // A '%' needs two hex digits after it: a "%2" at the end or "%zz" gives nullopt.
    if (i + 2 >= url.size() || hex(url[i + 1]) < 0 || hex(url[i + 2]) < 0) return std::nullopt;
    path += static_cast<char>(hex(url[i + 1]) * 16 + hex(url[i + 2]));
    i += 2;
  }
  // The slash before a drive letter is the address's, not the path's.
  const bool drive = path.size() >= 3 && path[0] == '/' && path[2] == ':' &&
                     ((path[1] >= 'A' && path[1] <= 'Z') || (path[1] >= 'a' && path[1] <= 'z'));
  // "/C:/x" becomes "C:/x", while "/home/x" keeps its slash.
  if (drive) path.erase(0, 1);
  return path;
}

}  // namespace mewlo::host
