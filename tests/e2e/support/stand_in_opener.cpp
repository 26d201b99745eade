/*
 * Writes a shell script named xdg-open into a bin folder of its own; the script appends its
 * arguments, joined by spaces, as one line to a log file. PathVariable puts that folder ahead of
 * the inherited PATH, so a child that runs xdg-open by name reaches the script, and Calls reads
 * the logged lines back once the first one has appeared.
 */
#include "e2e/support/stand_in_opener.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "e2e/support/x11_fixture.h"

namespace mewlo::e2e {

namespace fs = std::filesystem;

StandInOpener::StandInOpener(const std::string& folder) : bin_(folder + "/bin"), log_(folder + "/opened.txt") {
  fs::create_directories(bin_);
  {
    std::ofstream stub(bin_ + "/xdg-open");
    stub << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" << log_ << "'\n";
  }
  // The child's exec through PATH only picks the script if it carries execute bits.
  fs::permissions(bin_ + "/xdg-open", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                          fs::perms::others_read | fs::perms::others_exec);
}

std::pair<std::string, std::string> StandInOpener::PathVariable() const {
  const char* inherited = std::getenv("PATH");
  return {"PATH", bin_ + ":" + (inherited ? inherited : "/usr/bin:/bin")};
}

std::vector<std::string> StandInOpener::Calls(host::Millis timeout) const {
  // The shell creates the log before printf writes to it: wait for a line.
  X11Fixture::WaitUntil([&] { return fs::exists(log_) && fs::file_size(log_) > 0; }, timeout);
  std::vector<std::string> lines;
  std::ifstream log(log_);
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  return lines;
}

}  // namespace mewlo::e2e
