// Binding external functions by name. The six Windows system libraries that an
// empty library name stands for have no counterpart here: the process itself
// (where the program exports its own implementations) and the C library do.
#include "skin/external_functions.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "host/files.h"
#include "host/lifecycle.h"
#include "host/run_directory.h"
#include "host/texts.h"

namespace mewlo::skin {
namespace {

constexpr std::array<ExternalFunctionEntry, kExternalFunctionCount> kTable = {{
    {"", "CreateWaitableTimerA"},
    {"", "SetWaitableTimer"},
    {"", "MsgWaitForMultipleObjects"},
    {"", "CloseHandle"},
    {"SkinH_EL.dll", "SkinH_AttachRes"},
    {"SkinH_EL.dll", "SkinH_SetAero"},
    {"", "SetProcessWorkingSetSize"},
}};

constexpr const char* kSystemStandIns[] = {nullptr, "libc.so.6"};  // nullptr: the process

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

// `why`, when given, receives the reason a library of that path did not load.
void* Open(const char* path, std::string* why = nullptr) {
  if (path != nullptr && std::strchr(path, '/') != nullptr) {
    if (std::string short_by = CutShort(path); !short_by.empty()) {
      if (why) *why = std::move(short_by);
      return nullptr;
    }
  }
  void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr && why != nullptr) {
    const char* error = dlerror();
    *why = error ? error : "";
  }
  return module;
}

// Looks `function` up in `module`; an ordinal ("#n") is never found.
void* Find(void* module, const std::string& function) {
  if (module == nullptr || function.starts_with('#')) return nullptr;
  return dlsym(module, function.c_str());
}

ExternalFunctionBinder& ProgramBinder() {
  // Never destroyed: the handles are released by the shutdown, not at exit.
  static auto* binder = new ExternalFunctionBinder(kTable);
  return *binder;
}

template <typename Function>
Function Bound(ExternalFunction index) {
  return reinterpret_cast<Function>(BindExternalFunction(index));
}

}  // namespace

ExternalFunctionBinder::ExternalFunctionBinder(std::span<const ExternalFunctionEntry> table)
    : table_(table), bound_(table.size()) {}

ExternalFunctionBinder::~ExternalFunctionBinder() { Release(); }

void* ExternalFunctionBinder::Bind(std::size_t index) {
  assert(index < table_.size() && "external function index out of the table");
  Bound& entry = bound_[index];
  if (entry.address != nullptr) return entry.address;

  const std::string library(table_[index].library);
  const std::string function(table_[index].function);
  void* module = nullptr;
  void* address = nullptr;
  std::string beside;  // the library's path in the run directory, when looked for there
  std::string reason;  // why that one did not load
  if (library.empty()) {
    for (const char* stand_in : kSystemStandIns) {
      module = Open(stand_in);
      address = Find(module, function);
      if (address != nullptr) break;
      if (module != nullptr) dlclose(module);
      module = nullptr;
    }
  } else {
    if (library.find('/') != std::string::npos) {
      module = Open(library.c_str());
    } else {
      beside = host::ConcatText(host::GetRunDirectory(), "/", library);
      module = Open(beside.c_str(), &reason);
      if (module == nullptr) module = Open(library.c_str());  // the system's search
    }
    address = Find(module, function);
  }

  if (address == nullptr) {
    if (module != nullptr) dlclose(module);
    if (!beside.empty() && host::FileExists(beside)) {
      // The box speaks of the library by name only; say which file and the way out.
      if (reason.empty()) reason = host::ConcatText("it has no function ", function);
      std::fprintf(stderr,
                   "mewlo: %s cannot be used (%s); delete it and the program writes its own again at the "
                   "next start\n",
                   beside.c_str(), reason.c_str());
    }
    // A library that does not load and one without the function read the same.
    host::ReportFatalError(
        0, library.empty()
               ? host::ConcatText("无法找到指定DLL库文件中的输出命令“", function, "”")
               : host::ConcatText("无法找到指定DLL库文件“", library, "”中的输出命令“", function, "”"));
  }
  entry = {address, module};
  return address;
}

void ExternalFunctionBinder::Release() {
  for (Bound& entry : bound_) {
    if (entry.module != nullptr) dlclose(entry.module);
    entry = {};
  }
}

std::span<const ExternalFunctionEntry> ExternalFunctionTable() { return kTable; }

void* BindExternalFunction(int index) {
  assert(index >= 0 && index < kExternalFunctionCount && "external function index out of the table");
  ExternalFunctionBinder& binder = ProgramBinder();
  const auto entry = static_cast<std::size_t>(index);
  if (binder.IsBound(entry)) return binder.Bind(entry);
  void* address = binder.Bind(entry);
  // The kept handles go with the host's shutdown; set again after each new
  // binding because a shutdown step runs once.
  host::SetShutdownStep(host::ShutdownStep::ReleaseLibraries, [] { ProgramBinder().Release(); });
  return address;
}

namespace external {

void* CreateWaitableTimerA(void* attributes, std::int32_t manual_reset, const char* name) {
  return Bound<CreateWaitableTimerAFunction>(kCreateWaitableTimerA)(attributes, manual_reset, name);
}

std::int32_t SetWaitableTimer(void* timer, const std::int64_t* due_time, std::int32_t period,
                              void* completion, void* argument, std::int32_t resume) {
  return Bound<SetWaitableTimerFunction>(kSetWaitableTimer)(timer, due_time, period, completion,
                                                            argument, resume);
}

std::uint32_t MsgWaitForMultipleObjects(std::uint32_t count, void* const* handles,
                                        std::int32_t wait_all, std::uint32_t milliseconds,
                                        std::uint32_t wake_mask) {
  return Bound<MsgWaitForMultipleObjectsFunction>(kMsgWaitForMultipleObjects)(
      count, handles, wait_all, milliseconds, wake_mask);
}

std::int32_t CloseHandle(void* handle) {
  return Bound<CloseHandleFunction>(kCloseHandle)(handle);
}

int SkinH_AttachRes(const unsigned char* data, std::int32_t size, const char* text,
                    std::int32_t first, std::int32_t second, std::int32_t third) {
  return Bound<SkinHAttachResFunction>(kSkinH_AttachRes)(data, size, text, first, second, third);
}

int SkinH_SetAero(std::int32_t on) { return Bound<SkinHSetAeroFunction>(kSkinH_SetAero)(on); }

std::int32_t SetProcessWorkingSetSize(void* process, std::size_t minimum, std::size_t maximum) {
  return Bound<SetProcessWorkingSetSizeFunction>(kSetProcessWorkingSetSize)(process, minimum,
                                                                            maximum);
}

}  // namespace external
}  // namespace mewlo::skin
