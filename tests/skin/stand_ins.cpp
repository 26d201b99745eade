// The stand-ins record their arguments and return values a test can recognise.
#include "stand_ins.h"

namespace {
// Both overloads turn an argument into an unsigned word so pointers and numbers share one list; a
// negative std::int64_t wraps modulo the word size, so -1 becomes the all-ones value.
std::uintptr_t U(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }
std::uintptr_t U(std::int64_t v) { return static_cast<std::uintptr_t>(v); }
}  // namespace

// A function-local static is built on first use, so recording works even for calls made before
// main; entries stay until a test clears them.
std::vector<StandInCall>& StandInCalls() {
  static std::vector<StandInCall> calls;
  return calls;
}

extern "C" {

void* CreateWaitableTimerA(void* attributes, std::int32_t manual_reset, const char* name) {
  StandInCalls().push_back({"CreateWaitableTimerA", {U(attributes), U(manual_reset), U(name)}});
  return reinterpret_cast<void*>(0x7100);
}

std::int32_t SetWaitableTimer(void* timer, const std::int64_t* due_time, std::int32_t period,
                              void* completion, void* argument, std::int32_t resume) {
  // due_time is dereferenced, so callers must pass a real pointer.
  StandInCalls().push_back({"SetWaitableTimer",
                            {U(timer), U(*due_time), U(period), U(completion), U(argument), U(resume)}});
  return 71;
}

std::uint32_t MsgWaitForMultipleObjects(std::uint32_t count, void* const* handles, std::int32_t wait_all,
                                        std::uint32_t milliseconds, std::uint32_t wake_mask) {
  // Only the first handle is recorded, and it is always read, so callers must pass at least one
  // handle.
  StandInCalls().push_back(
      {"MsgWaitForMultipleObjects", {U(count), U(handles[0]), U(wait_all), U(milliseconds), U(wake_mask)}});
  return 72;
}

std::int32_t CloseHandle(void* handle) {
  StandInCalls().push_back({"CloseHandle", {U(handle)}});
  return 73;
}

std::int32_t SetProcessWorkingSetSize(void* process, std::size_t minimum, std::size_t maximum) {
  StandInCalls().push_back({"SetProcessWorkingSetSize", {U(process), minimum, maximum}});
  return 74;
}

int SkinTest_ProcessOnly() { return 75; }

}  // extern "C"
