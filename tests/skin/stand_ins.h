// Stand-ins for the program's own exported system functions, defined in the test
// executable (exports enabled) so the external-function table binds to them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct StandInCall {
  std::string function;
  std::vector<std::uintptr_t> arguments;  // in order, pointers and numbers alike
};

// Calls since the last clear.
std::vector<StandInCall>& StandInCalls();

extern "C" {
void* CreateWaitableTimerA(void* attributes, std::int32_t manual_reset, const char* name);
std::int32_t SetWaitableTimer(void* timer, const std::int64_t* due_time, std::int32_t period,
                              void* completion, void* argument, std::int32_t resume);
std::uint32_t MsgWaitForMultipleObjects(std::uint32_t count, void* const* handles, std::int32_t wait_all,
                                        std::uint32_t milliseconds, std::uint32_t wake_mask);
std::int32_t CloseHandle(void* handle);
std::int32_t SetProcessWorkingSetSize(void* process, std::size_t minimum, std::size_t maximum);
// Only in this process: for finding the process's own symbols.
int SkinTest_ProcessOnly();
}
