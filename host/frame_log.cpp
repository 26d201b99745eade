// The frame log; see frame_log.h.
#include "host/frame_log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/dirty_region.h"

namespace mewlo::host {
namespace {

// The file MEWLO_FRAME_LOG names, opened on first use and kept while the
// variable names it; nullptr when the log is off or cannot be written (said once).
std::FILE* LogFile() {
  static std::string path;
  static std::FILE* file = nullptr;
  const char* wanted = std::getenv("MEWLO_FRAME_LOG");
  if (!wanted) wanted = "";
  if (path == wanted) return file;
  if (file) std::fclose(file);
  path = wanted;
  file = path.empty() ? nullptr : std::fopen(path.c_str(), "w");
  if (!file && !path.empty()) std::fprintf(stderr, "mewlo: cannot write the frame log %s\n", path.c_str());
  return file;
}

double SteadyMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void LogPresent(std::span<const PixelRect> changed, int scale) {
  std::FILE* f = LogFile();
  if (!f || changed.empty()) return;
  PixelRect bounds;
  for (const PixelRect& r : changed) bounds = Union(bounds, r);
  // Flushed per line: a reader follows the file while the program runs.
  const int k = std::max(scale, 1);
  std::fprintf(f, "present %.3f %d %d %d %d\n", SteadyMs(), bounds.x / k, bounds.y / k, bounds.w / k, bounds.h / k);
  std::fflush(f);
}

void LogPress(int x, int y) {
  std::FILE* f = LogFile();
  if (!f) return;
  std::fprintf(f, "press %.3f %d %d\n", SteadyMs(), x, y);
  std::fflush(f);
}

}  // namespace mewlo::host
