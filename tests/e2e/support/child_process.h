// A program started by a test: its own process group, a pipe to its standard
// input, its standard output read line by line, its standard error in a file.
// Everything it started is ended by id when the object goes away.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/platform.h"

namespace mewlo::e2e {

using host::Millis;

// The test's own steady clock, in ms; and in seconds, for measurements finer
// than a millisecond, with a sleep to a moment on it.
Millis NowMs();
double Now();
void SleepUntil(double time);

// The full path of a program found on PATH, or empty.
std::string FindOnPath(const std::string& name);

struct ChildOptions {
  std::vector<std::string> argv = {};  // argv[0]: a path, or a name looked up on PATH
  std::vector<std::pair<std::string, std::string>> env = {};  // set on top of the inherited ones
  std::vector<std::string> unset = {};                        // removed from them
  std::string directory = {};  // working directory; empty: ours
};

class ChildProcess {
 public:
  // Throws std::runtime_error when the program cannot be started.
  ChildProcess(const ChildOptions& options, const std::string& stderr_path);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  pid_t pid() const { return pid_; }

  // The next output line (after the last one returned) that starts with
  // `prefix`; lines passed over are skipped for good. nullopt at the timeout
  // or when the output ends.
  std::optional<std::string> WaitForLine(std::string_view prefix, Millis timeout);
  // Every output line read so far.
  const std::vector<std::string>& lines() const { return lines_; }
  // Writes one line (a newline is added) to its standard input.
  bool SendLine(std::string_view line);
  // Its standard error so far.
  std::string ErrorText() const;

  // The exit code (128 + signal when a signal ended it), or nullopt when it is
  // still running at the timeout.
  std::optional<int> WaitForExit(Millis timeout);
  // SIGTERM to its process group, SIGKILL after two seconds; reaps it.
  void Stop();

 private:
  bool ReadOutput();  // false once the output has ended
  bool Reap(bool block);

  pid_t pid_ = -1;
  int stdin_fd_ = -1;
  int stdout_fd_ = -1;
  int exit_fd_ = -1;  // pidfd: readable when the child ends
  std::string stderr_path_;
  std::string partial_;
  std::vector<std::string> lines_;
  std::size_t next_line_ = 0;
  std::optional<int> status_;
};

}  // namespace mewlo::e2e
