// The program's folder and the current folder on Windows: UTF-8 with '/'
// separators inside the program, as every path of ours is built.
#include <windows.h>

#include <algorithm>

#include "host/machine.h"
#include "host/win32/utf16.h"

namespace mewlo::host {

std::string DirectoryOf(const std::string& program_path) {
  const auto slash = program_path.find_last_of('/');
  return slash == std::string::npos ? std::string() : program_path.substr(0, slash);
}

std::string FindRunDirectory() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return ".";  // the current folder is the best guess
    if (n < buffer.size()) {
      buffer.resize(n);
      break;
    }
    buffer.resize(buffer.size() * 2);  // cut short: try a longer buffer
  }
  std::string path = win32::Narrow(buffer);
  std::replace(path.begin(), path.end(), '\\', '/');
  return DirectoryOf(path);
}

bool ChangeDirectory(const std::string& directory) {
  return SetCurrentDirectoryW(win32::WidePath(directory.empty() ? "/" : directory).c_str()) != 0;
}

}  // namespace mewlo::host
