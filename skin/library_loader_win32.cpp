// The real system libraries: the waits and timers live in kernel32 and user32.
#include <windows.h>

#include <algorithm>
#include <charconv>

#include "host/utf16.h"
#include "skin/library_loader.h"

namespace mewlo::skin {
namespace {

// UTF-8 with '/' (our paths) to what LoadLibraryW wants; wchar_t is UTF-16
// on Windows.
std::wstring WidePath(const std::string& utf8) {
  const std::u16string utf16 = host::Utf8ToUtf16(utf8);
  std::wstring wide(utf16.begin(), utf16.end());
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  return wide;
}

}  // namespace

void* OpenLibrary(const std::string& path) {
  if (path.empty()) return GetModuleHandleW(nullptr);  // the program's own exports; never freed
  // No error box for a library that is missing or damaged: the caller reports it.
  const UINT old_mode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  HMODULE module = LoadLibraryW(WidePath(path).c_str());
  SetErrorMode(old_mode);
  return module;
}

void* FindFunction(void* library, const std::string& function) {
  if (library == nullptr || function.empty()) return nullptr;
  const auto module = static_cast<HMODULE>(library);
  if (function.starts_with('#')) {
    unsigned ordinal = 0;
    const auto [end, ec] = std::from_chars(function.data() + 1, function.data() + function.size(), ordinal);
    if (ec != std::errc() || end != function.data() + function.size() || ordinal == 0 || ordinal > 0xFFFF)
      return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(ordinal)));
  }
  return reinterpret_cast<void*>(GetProcAddress(module, function.c_str()));
}

void CloseLibrary(void* library) {
  if (library != nullptr && library != GetModuleHandleW(nullptr)) FreeLibrary(static_cast<HMODULE>(library));
}

std::string LastLoadError() {
  const DWORD code = GetLastError();
  if (code == 0) return {};
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                     FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = n && text ? std::wstring(text, n) : L"error " + std::to_wstring(code);
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) message.pop_back();
  return host::Utf16ToUtf8(std::u16string(message.begin(), message.end()));
}

std::span<const char* const> SystemLibraries() {
  static constexpr const char* kLibraries[] = {"kernel32.dll", "user32.dll"};
  return kLibraries;
}

}  // namespace mewlo::skin
