// The real system libraries: the waits and timers live in kernel32 and user32.
#include <windows.h>

#include <charconv>

#include "skin/library_loader.h"

namespace mewlo::skin {
namespace {

// UTF-8 with '/' (our paths) to what LoadLibraryW wants; the backend's
// helpers are out of this layer's reach.
std::wstring WidePath(const std::string& utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  for (wchar_t& c : wide)
    if (c == L'/') c = L'\\';
  return wide;
}

std::string Narrow(const std::wstring& wide) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                    nullptr);
  std::string utf8(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0)
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
  return utf8;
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
  return Narrow(message);
}

std::span<const char* const> SystemLibraries() {
  static constexpr const char* kLibraries[] = {"kernel32.dll", "user32.dll"};
  return kLibraries;
}

}  // namespace mewlo::skin
