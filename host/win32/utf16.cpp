// The ...W functions' strings from ours and back, through the one conversion
// every layer uses (host/utf16.h); wchar_t is UTF-16 on Windows.
#include "host/win32/utf16.h"

#include <algorithm>

#include "host/utf16.h"

namespace mewlo::host::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring Widen(const std::string& utf8) {
  const std::u16string utf16 = Utf8ToUtf16(utf8);
  return {utf16.begin(), utf16.end()};
}

std::string Narrow(const std::wstring& utf16) { return Utf16ToUtf8(std::u16string(utf16.begin(), utf16.end())); }

std::wstring WidePath(const std::string& utf8) {
  std::wstring path = Widen(utf8);
  std::replace(path.begin(), path.end(), L'/', L'\\');
  return path;
}

}  // namespace mewlo::host::win32
