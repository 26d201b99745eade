// Our own implementations of the system functions the program binds by name at
// run time: the one-shot waitable timer and the wait for it or for messages,
// and the working-set trim. On Linux the program exports them with C linkage;
// on Windows the system's own are bound, and tests bind these through the
// lookup below so that their waits follow the fake platform's clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#ifdef _WIN32
namespace mewlo::host::own {
#else
extern "C" {
#endif

// An unnamed timer that, once set, is signalled when its due time passes and
// unsignalled again by the wait that sees it (a synchronisation timer).
void* CreateWaitableTimerA(void* attributes, std::int32_t manual_reset, const char* name);
// due_time < 0: relative, in 100 ns units; >= 0: already due. 1 on success.
std::int32_t SetWaitableTimer(void* timer, const std::int64_t* due_time, std::int32_t period,
                              void* completion, void* argument, std::int32_t resume);
// 0..count-1: that timer is signalled; count: messages are waiting to be
// dispatched; 0x102: the time ran out; 0xFFFFFFFF: bad arguments.
std::uint32_t MsgWaitForMultipleObjects(std::uint32_t count, void* const* handles,
                                        std::int32_t wait_all, std::uint32_t milliseconds,
                                        std::uint32_t wake_mask);
std::int32_t CloseHandle(void* handle);
// Gives freed heap memory back to the system. 1.
std::int32_t SetProcessWorkingSetSize(void* process, std::size_t minimum, std::size_t maximum);
#ifdef _WIN32
// The high-resolution form: none here, so callers fall back to the plain timer.
void* CreateWaitableTimerExW(void* attributes, const wchar_t* name, std::uint32_t flags, std::uint32_t access);
#endif
}

namespace mewlo::host {
// One of the functions above by its system name; nullptr for any other name.
void* OwnSystemFunction(std::string_view name);
// Where the external-function table looks first for the system's functions;
// nullptr (the default): in the system itself.
using SystemFunctionLookup = void* (*)(std::string_view name);
void SetSystemFunctionLookup(SystemFunctionLookup lookup);
SystemFunctionLookup CurrentSystemFunctionLookup();
}  // namespace mewlo::host

namespace mewlo::host {
constexpr std::uint32_t kWaitTimeout = 0x102;
constexpr std::uint32_t kWaitFailed = 0xFFFFFFFF;
constexpr std::uint32_t kInfinite = 0xFFFFFFFF;
}  // namespace mewlo::host
