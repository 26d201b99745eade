#include "host/run_directory.h"

#include <unistd.h>

#include <optional>
#include <vector>

namespace mewlo::host {
namespace {
std::optional<std::string> run_directory;
}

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

std::string GetRunDirectory() {
  if (!run_directory) run_directory = FindRunDirectory();
  return *run_directory;
}

void SetRunDirectory(std::string directory) { run_directory = std::move(directory); }

}  // namespace mewlo::host
