// /proc readers; see process_stats.h.
#include "process_stats.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace mewlo::bench {

std::optional<double> CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(in, text)) return std::nullopt;
  // The name in parentheses may hold spaces; the fields count from after it.
  const auto close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  // From "state" (field 3) on: utime is field 14, stime field 15.
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number == 3 && field == "Z") return std::nullopt;  // ended, not yet reaped
    if (number == 14) utime = std::stoull(field);
    if (number == 15) stime = std::stoull(field);
  }
  if (!fields) return std::nullopt;
  return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

std::optional<Memory> ResidentMemory(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  Memory memory;
  bool rss = false, hwm = false;
  std::string key;
  long kib = 0;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    if (!(words >> key >> kib)) continue;
    if (key == "VmRSS:") memory.rss_kib = kib, rss = true;
    if (key == "VmHWM:") memory.hwm_kib = kib, hwm = true;
  }
  if (!rss || !hwm) return std::nullopt;
  return memory;
}

}  // namespace mewlo::bench
