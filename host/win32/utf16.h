// UTF-8 (the program's texts) to UTF-16 (every ...W function of Windows) and back.
#pragma once

#include <string>

namespace mewlo::host::win32 {

// Invalid sequences become U+FFFD, as MultiByteToWideChar makes them.
std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);
// A path of ours ('/' separators) as Windows writes it ('\').
std::wstring WidePath(const std::string& utf8);

}  // namespace mewlo::host::win32
