// Binding external functions by name: an empty library name stands for the
// system's own libraries (see library_loader_*.cpp for what they are here).
#include "skin/external_functions.h"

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
#include "host/system_functions.h"
#include "host/texts.h"
#include "skin/library_loader.h"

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
#ifdef _WIN32
    {"", "CreateWaitableTimerExW"},
#endif
}};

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
    if (const host::SystemFunctionLookup lookup = host::CurrentSystemFunctionLookup()) address = lookup(function);
    for (const char* system_library : SystemLibraries()) {
      if (address != nullptr) break;
      module = OpenLibrary(system_library);
      address = FindFunction(module, function);
      if (address != nullptr) break;
      CloseLibrary(module);
      module = nullptr;
    }
  } else {
    if (library.find('/') != std::string::npos) {
      module = OpenLibrary(library);
    } else {
      beside = host::ConcatText(host::GetRunDirectory(), "/", library);
      module = OpenLibrary(beside);
      if (module == nullptr) {
        reason = LastLoadError();
        module = OpenLibrary(library);  // the system's search
      }
    }
    address = FindFunction(module, function);
  }

  if (address == nullptr) {
    CloseLibrary(module);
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
    CloseLibrary(entry.module);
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
#ifdef _WIN32
  // Windows' default tick (15.6 ms) would turn a 50 ms wait into 47 to 62 ms.
  // A high-resolution timer (Windows 10 1803 on) keeps it to a millisecond or
  // so; older systems refuse the flag and get the plain timer.
  constexpr std::uint32_t kHighResolution = 0x2;    // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
  constexpr std::uint32_t kManualReset = 0x1;       // CREATE_WAITABLE_TIMER_MANUAL_RESET
  constexpr std::uint32_t kTimerAllAccess = 0x1F0003;
  if (name == nullptr) {
    const std::uint32_t flags = kHighResolution | (manual_reset ? kManualReset : 0);
    if (void* timer = Bound<CreateWaitableTimerExWFunction>(kCreateWaitableTimerExW)(attributes, nullptr, flags,
                                                                                      kTimerAllAccess))
      return timer;
  }
#endif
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
