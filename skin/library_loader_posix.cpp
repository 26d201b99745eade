// The Windows system libraries that an empty library name stands for have no
// counterpart here: the process itself (where the program exports its own
// implementations) and the C library do.
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/texts.h"
#include "skin/library_loader.h"

namespace mewlo::skin {
namespace {

constexpr unsigned char kNativeClass = __ELF_NATIVE_CLASS == 64 ? ELFCLASS64 : ELFCLASS32;


// Why a library file cannot be mapped whole, or empty. The loader maps the
// segments a library's headers name without reading them, so a file cut short
// (a full disk, a copy that stopped) would end the process with SIGBUS at the
// first touch instead of failing to load.
std::string CutShort(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {};
  std::string why;
  struct stat st {};
  ElfW(Ehdr) header{};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      ::pread(fd, &header, sizeof header, 0) == static_cast<ssize_t>(sizeof header) &&
      std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == kNativeClass &&
      header.e_phentsize == sizeof(ElfW(Phdr))) {
    // Anything else the loader refuses with a message of its own, without mapping.
    std::uint64_t needed = header.e_phoff + std::uint64_t{header.e_phnum} * sizeof(ElfW(Phdr));
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    const auto bytes = static_cast<ssize_t>(segments.size() * sizeof(ElfW(Phdr)));
    if (needed <= static_cast<std::uint64_t>(st.st_size) &&
        ::pread(fd, segments.data(), static_cast<std::size_t>(bytes), static_cast<off_t>(header.e_phoff)) == bytes) {
      for (const ElfW(Phdr)& segment : segments)
        if (segment.p_type == PT_LOAD) needed = std::max<std::uint64_t>(needed, segment.p_offset + segment.p_filesz);
    }
    if (needed > static_cast<std::uint64_t>(st.st_size))
      why = host::ConcatText("it is cut short: ", std::to_string(st.st_size), " of at least ", std::to_string(needed),
                             " bytes");
  }
  ::close(fd);
  return why;
}

thread_local std::string last_error;

}  // namespace

void* OpenLibrary(const std::string& path) {
  last_error.clear();
  if (path.find('/') != std::string::npos) {
    if (std::string short_by = CutShort(path.c_str()); !short_by.empty()) {
      last_error = std::move(short_by);
      return nullptr;
    }
  }
  void* module = dlopen(path.empty() ? nullptr : path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* error = dlerror();
    last_error = error ? error : "";
  }
  return module;
}

void* FindFunction(void* library, const std::string& function) {
  // ELF has no ordinals: "#n" is never found.
  if (library == nullptr || function.starts_with('#')) return nullptr;
  return dlsym(library, function.c_str());
}

void CloseLibrary(void* library) {
  if (library != nullptr) dlclose(library);
}

std::string LastLoadError() { return last_error; }

std::span<const char* const> SystemLibraries() {
  static constexpr const char* kLibraries[] = {"", "libc.so.6"};
  return kLibraries;
}

}  // namespace mewlo::skin
