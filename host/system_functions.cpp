#include "host/system_functions.h"

#include <algorithm>
#include <optional>

#include "host/host.h"
#include "host/machine.h"

namespace {

constexpr std::uint32_t kTimerMagic = 0x57544D52;  // tells our timers from stray pointers

struct WaitableTimer {
  std::uint32_t magic = kTimerMagic;
  std::optional<mewlo::host::Millis> due;  // set and not yet seen by a wait
};

WaitableTimer* AsTimer(void* handle) {
  auto* timer = static_cast<WaitableTimer*>(handle);
  return timer && timer->magic == kTimerMagic ? timer : nullptr;
}

}  // namespace

#ifdef _WIN32
namespace mewlo::host::own {
#else
extern "C" {
#endif

void* CreateWaitableTimerA(void*, std::int32_t, const char*) { return new WaitableTimer; }

std::int32_t SetWaitableTimer(void* handle, const std::int64_t* due_time, std::int32_t, void*, void*,
                              std::int32_t) {
  WaitableTimer* timer = AsTimer(handle);
  if (!timer || !due_time) return 0;
  const std::int64_t relative_ms = *due_time < 0 ? (-*due_time + 9999) / 10000 : 0;  // round up: never early
  timer->due = mewlo::host::NowMs() + relative_ms;
  return 1;
}

std::uint32_t MsgWaitForMultipleObjects(std::uint32_t count, void* const* handles, std::int32_t,
                                        std::uint32_t milliseconds, std::uint32_t) {
  using mewlo::host::Millis;
  if (count > 0 && !handles) return mewlo::host::kWaitFailed;
  for (std::uint32_t i = 0; i < count; ++i)
    if (!AsTimer(handles[i])) return mewlo::host::kWaitFailed;
  const Millis start = mewlo::host::NowMs();
  const Millis limit = milliseconds == mewlo::host::kInfinite ? mewlo::host::kNoDeadline : start + milliseconds;
  for (;;) {
    const Millis now = mewlo::host::NowMs();
    Millis next = limit;
    for (std::uint32_t i = 0; i < count; ++i) {
      WaitableTimer* timer = AsTimer(handles[i]);
      if (timer->due && *timer->due <= now) {
        timer->due.reset();
        return i;
      }
      if (timer->due) next = std::min(next, *timer->due);
    }
    if (mewlo::host::MessagesPending()) return count;
    if (now >= limit) return mewlo::host::kWaitTimeout;
    mewlo::host::WaitForMessages(next);
  }
}

std::int32_t CloseHandle(void* handle) {
  WaitableTimer* timer = AsTimer(handle);
  if (!timer) return 0;
  timer->magic = 0;
  delete timer;
  return 1;
}

std::int32_t SetProcessWorkingSetSize(void*, std::size_t, std::size_t) {
  mewlo::host::TrimHeap();
  return 1;
}

#ifdef _WIN32
void* CreateWaitableTimerExW(void*, const wchar_t*, std::uint32_t, std::uint32_t) { return nullptr; }
#endif
}

void* mewlo::host::OwnSystemFunction(std::string_view name) {
#ifdef _WIN32
  using namespace mewlo::host::own;
#endif
  struct Entry {
    std::string_view name;
    void* address;
  };
  const Entry entries[] = {
      {"CreateWaitableTimerA", reinterpret_cast<void*>(&CreateWaitableTimerA)},
      {"SetWaitableTimer", reinterpret_cast<void*>(&SetWaitableTimer)},
      {"MsgWaitForMultipleObjects", reinterpret_cast<void*>(&MsgWaitForMultipleObjects)},
      {"CloseHandle", reinterpret_cast<void*>(&CloseHandle)},
      {"SetProcessWorkingSetSize", reinterpret_cast<void*>(&SetProcessWorkingSetSize)},
#ifdef _WIN32
      {"CreateWaitableTimerExW", reinterpret_cast<void*>(&CreateWaitableTimerExW)},
#endif
  };
  for (const Entry& e : entries)
    if (e.name == name) return e.address;
  return nullptr;
}
