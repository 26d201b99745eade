// The table of external functions: functions of other libraries, or exported by
// the program itself, bound by name on their first call (dlopen/dlsym, or
// LoadLibraryW/GetProcAddress) and kept bound until the process ends. A function
// that cannot be bound is fatal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace mewlo::skin {

struct ExternalFunctionEntry {
  std::string_view library;   // empty: the process itself, then the C library
  std::string_view function;  // "#n" would be an ordinal, which ELF has not: never found
};

enum ExternalFunction : int {
  kCreateWaitableTimerA = 0,
  kSetWaitableTimer = 1,
  kMsgWaitForMultipleObjects = 2,
  kCloseHandle = 3,
  kSkinH_AttachRes = 4,
  kSkinH_SetAero = 5,
  kSetProcessWorkingSetSize = 6,
#ifdef _WIN32
  kCreateWaitableTimerExW = 7,  // the high-resolution timer behind kCreateWaitableTimerA
  kExternalFunctionCount = 8,
#else
  kExternalFunctionCount = 7,
#endif
};

// The program's table, in index order.
std::span<const ExternalFunctionEntry> ExternalFunctionTable();

// The callable address of the table's entry `index`, binding it on first use.
// Returns only with an address; otherwise ReportFatalError(0, ...).
void* BindExternalFunction(int index);

// Binds the entries of any table by the program's search rules and keeps each
// bound entry's library handle until Release (each entry holds its own handle,
// also when several entries share a library).
class ExternalFunctionBinder {
 public:
  explicit ExternalFunctionBinder(std::span<const ExternalFunctionEntry> table);
  ~ExternalFunctionBinder();
  ExternalFunctionBinder(const ExternalFunctionBinder&) = delete;
  ExternalFunctionBinder& operator=(const ExternalFunctionBinder&) = delete;

  void* Bind(std::size_t index);
  bool IsBound(std::size_t index) const { return bound_[index].address != nullptr; }
  // Closes every kept handle; the entries are unbound again.
  void Release();

 private:
  struct Bound {
    void* address = nullptr;
    void* module = nullptr;
  };
  std::span<const ExternalFunctionEntry> table_;
  std::vector<Bound> bound_;
};

// Typed calls of the table's entries (C signatures of the bound functions).
namespace external {

using CreateWaitableTimerAFunction = void* (*)(void* attributes, std::int32_t manual_reset,
                                               const char* name);
using SetWaitableTimerFunction = std::int32_t (*)(void* timer, const std::int64_t* due_time,
                                                  std::int32_t period, void* completion,
                                                  void* argument, std::int32_t resume);
using MsgWaitForMultipleObjectsFunction = std::uint32_t (*)(std::uint32_t count,
                                                            void* const* handles,
                                                            std::int32_t wait_all,
                                                            std::uint32_t milliseconds,
                                                            std::uint32_t wake_mask);
using CloseHandleFunction = std::int32_t (*)(void* handle);
using CreateWaitableTimerExWFunction = void* (*)(void* attributes, const wchar_t* name, std::uint32_t flags,
                                                 std::uint32_t access);
using SkinHAttachResFunction = int (*)(const unsigned char* data, std::int32_t size,
                                       const char* text, std::int32_t first,
                                       std::int32_t second, std::int32_t third);
using SkinHSetAeroFunction = int (*)(std::int32_t on);
using SetProcessWorkingSetSizeFunction = std::int32_t (*)(void* process, std::size_t minimum,
                                                          std::size_t maximum);

void* CreateWaitableTimerA(void* attributes, std::int32_t manual_reset, const char* name);
std::int32_t SetWaitableTimer(void* timer, const std::int64_t* due_time, std::int32_t period,
                              void* completion, void* argument, std::int32_t resume);
std::uint32_t MsgWaitForMultipleObjects(std::uint32_t count, void* const* handles,
                                        std::int32_t wait_all, std::uint32_t milliseconds,
                                        std::uint32_t wake_mask);
std::int32_t CloseHandle(void* handle);
int SkinH_AttachRes(const unsigned char* data, std::int32_t size, const char* text,
                    std::int32_t first, std::int32_t second, std::int32_t third);
int SkinH_SetAero(std::int32_t on);
std::int32_t SetProcessWorkingSetSize(void* process, std::size_t minimum, std::size_t maximum);

}  // namespace external
}  // namespace mewlo::skin
