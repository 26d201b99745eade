// UTF-8 (the program's texts) to UTF-16 (every ...W function of Windows) and back.
#pragma once

#include <string>

namespace mewlo::host::win32 {

// Ill-formed pieces become U+FFFD (see host/utf16.h).
std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);
// A path of ours ('/' separators) as Windows writes it ('\').
std::wstring WidePath(const std::string& utf8);

}  // namespace mewlo::host::win32
