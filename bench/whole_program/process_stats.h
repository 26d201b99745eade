// What the kernel tells about a running process: the CPU time it has used and
// its resident memory, read from /proc/<pid>/stat and /proc/<pid>/status.
#pragma once

#include <sys/types.h>

#include <optional>

namespace mewlo::bench {

// User plus system time in seconds (utime + stime); nullopt when the process is gone.
std::optional<double> CpuSeconds(pid_t pid);

struct Memory {
  long rss_kib = 0;  // VmRSS: resident now
  long hwm_kib = 0;  // VmHWM: the most it has been resident
};
std::optional<Memory> ResidentMemory(pid_t pid);

}  // namespace mewlo::bench
