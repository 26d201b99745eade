// The mouse position on the screen, the web page and the clock-seeded random
// numbers: the utilities that reach outside the program through the platform.
#pragma once

#include <optional>
#include <string>

namespace mewlo::host {

// Screen pixels. Two separate calls, so the values may come from different instants.
int MouseScreenX();
int MouseScreenY();
// Hands the address to the desktop's opener; never waits, never reports.
void OpenWebPage(const std::string& address);
// The file:// address of an absolute path: every byte but letters, digits,
// "-._~:" and the separators percent-encoded, so that spaces, "#", "?", "%"
// and UTF-8 names survive; backslashes become slashes (C:\x is file:///C:/x).
std::string FileUrl(const std::string& path);
// The path of a file:// address, its escapes decoded (file:///C:/x is C:/x);
// nullopt for any other address or a broken escape.
std::optional<std::string> PathFromFileUrl(const std::string& url);

}  // namespace mewlo::host
