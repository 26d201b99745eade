// The program's folder and the current folder on POSIX.
#include <unistd.h>

#include <vector>

#include "host/machine.h"

namespace mewlo::host {

std::string DirectoryOf(const std::string& program_path) {
  const auto slash = program_path.find_last_of('/');
  return slash == std::string::npos ? std::string() : program_path.substr(0, slash);
}

std::string FindRunDirectory() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return ".";  // no /proc: the current folder is the best guess
    if (static_cast<std::size_t>(n) < buffer.size())
      return DirectoryOf(std::string(buffer.data(), static_cast<std::size_t>(n)));
    buffer.resize(buffer.size() * 2);
  }
}

bool ChangeDirectory(const std::string& directory) {
  return ::chdir(directory.empty() ? "/" : directory.c_str()) == 0;
}

}  // namespace mewlo::host
