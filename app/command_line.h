// The program's command line: --help, --version and --scale N. Plain code, so
// that every option and every mistake is tested without starting the toy.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mewlo {

inline constexpr int kMaxScale = 8;

struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  int scale = 0;       // --scale N; 0: not given, the desktop decides
  std::string error;   // one line, for Action::Error
};

// `args` without the program name.
CommandLine ParseCommandLine(const std::vector<std::string_view>& args);

// A whole number from 1 to kMaxScale, or 0 when `text` is anything else.
int ParseScale(std::string_view text);

// What --help prints; `run_directory` is where the pictures and sounds are looked for.
std::string UsageText(const std::string& run_directory);

}  // namespace mewlo
