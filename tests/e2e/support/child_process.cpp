// Starting, talking to and ending a test's child program; see child_process.h.
#include "e2e/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

// Declared by hand for BuildEnvironment, which copies the test process's environment.
extern char** environ;

namespace mewlo::e2e {
namespace {


// Returns the milliseconds left, clamped to 0 to 60 s; 0 means the deadline has passed. Callers
// loop, so the cap only shortens one poll.
int PollMs(Millis deadline) {
  const Millis left = deadline - NowMs();
  return left <= 0 ? 0 : static_cast<int>(std::min<Millis>(left, 60'000));
}

// Entries without '=' are dropped. Removals run before overrides, so a name in both `unset` and
// `env` ends up set. The map also sorts the result by name.
std::vector<std::string> BuildEnvironment(const ChildOptions& options) {
  std::map<std::string, std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const auto eq = entry.find('=');
    if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  for (const std::string& name : options.unset) env.erase(name);
  for (const auto& [name, value] : options.env) env[name] = value;
  std::vector<std::string> out;
  for (const auto& [name, value] : env) out.push_back(name + "=" + value);
  return out;
}

// The pointers aim into the strings' buffers, so the strings must outlive the vector and stay
// unchanged. The trailing null ends the list as posix_spawn requires.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// Setting -1 makes a second close of the same descriptor a no-op.
void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

ChildProcess::ChildProcess(const ChildOptions& options, const std::string& stderr_path)
    : stderr_path_(stderr_path) {
  if (options.argv.empty()) throw std::runtime_error("ChildProcess: empty argv");
  // A child that dies while we write to it must not take the test down.
  std::signal(SIGPIPE, SIG_IGN);

  int in[2], out[2];
  // O_CLOEXEC keeps the parent's pipe ends out of the child. dup2 gives the child its own stdin
  // and stdout copies without the flag.
  if (::pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  if (::pipe2(out, O_CLOEXEC) != 0) {
    ::close(in[0]);
    ::close(in[1]);
    throw std::runtime_error("pipe2 failed");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  // Standard error goes to a file truncated at start, which ErrorText reads back whole.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderr_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!options.directory.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, options.directory.c_str());
  }
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Its own process group, so that whatever it starts can be ended with it;
  // default signal handling and mask whatever the test process has.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF |
                                      POSIX_SPAWN_SETSIGMASK);
  // Group 0 makes the child lead a group numbered by its pid, so kill(-pid_) reaches it and its
  // descendants.
  posix_spawnattr_setpgroup(&attr, 0);
  sigset_t defaults, mask;
  sigemptyset(&defaults);
  // These signals get default handling in the child, including SIGPIPE, which the test process
  // ignores.
  for (int s : {SIGPIPE, SIGTERM, SIGINT, SIGCHLD}) sigaddset(&defaults, s);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  sigemptyset(&mask);
  posix_spawnattr_setsigmask(&attr, &mask);

  std::vector<std::string> args = options.argv;
  std::vector<std::string> env = BuildEnvironment(options);
  std::vector<char*> argp = Pointers(args);
  std::vector<char*> envp = Pointers(env);
  // posix_spawnp searches PATH when argv[0] has no slash. It returns an error number instead of
  // setting errno.
  const int rc = ::posix_spawnp(&pid_, argp[0], &actions, &attr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  ::close(in[0]);
  ::close(out[1]);
  if (rc != 0) {
    ::close(in[1]);
    ::close(out[0]);
    pid_ = -1;
    throw std::runtime_error("cannot start " + options.argv[0] + ": " + std::strerror(rc));
  }
  stdin_fd_ = in[1];
  stdout_fd_ = out[0];
  ::fcntl(stdout_fd_, F_SETFL, ::fcntl(stdout_fd_, F_GETFL) | O_NONBLOCK);
  // The pidfd becomes readable when the child ends; WaitForExit polls on it.
  exit_fd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));  // -1 on old kernels
}

ChildProcess::~ChildProcess() { Stop(); }

// Drains the pipe into complete lines. Returns true while more output may come (EAGAIN), and false
// after end of output or an error, once the descriptor is closed.
bool ChildProcess::ReadOutput() {
  if (stdout_fd_ < 0) return false;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(stdout_fd_, buffer, sizeof buffer);
    if (n > 0) {
      partial_.append(buffer, static_cast<std::size_t>(n));
      std::size_t newline;
      while ((newline = partial_.find('\n')) != std::string::npos) {
        lines_.push_back(partial_.substr(0, newline));
        partial_.erase(0, newline + 1);
      }
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return true;
    // End of output: keep an unterminated last line.
    if (!partial_.empty()) lines_.push_back(std::move(partial_));
    partial_.clear();
    CloseFd(stdout_fd_);
    return false;
  }
}

// Lines are consumed through next_line_: those without the prefix are skipped for good. Returns
// nothing at end of output or at the deadline.
std::optional<std::string> ChildProcess::WaitForLine(std::string_view prefix, Millis timeout) {
  const Millis deadline = NowMs() + timeout;
  for (;;) {
    while (next_line_ < lines_.size()) {
      const std::string& line = lines_[next_line_++];
      if (line.starts_with(prefix)) return line;
    }
    if (stdout_fd_ < 0) return std::nullopt;
    const int wait = PollMs(deadline);
    if (wait == 0) return std::nullopt;
    pollfd p{stdout_fd_, POLLIN, 0};
    ::poll(&p, 1, wait);
    ReadOutput();
  }
}

// Partial writes are resumed. With SIGPIPE ignored, writing to a child that has gone fails here
// and returns false instead of killing the test.
bool ChildProcess::SendLine(std::string_view line) {
  if (stdin_fd_ < 0) return false;
  std::string text(line);
  text += '\n';
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(stdin_fd_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string ChildProcess::ErrorText() const {
  std::ifstream in(stderr_path_, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The status is cached once reaped: an exit code, or 128 plus the signal, so SIGKILL (9) gives
// 137.
bool ChildProcess::Reap(bool block) {
  if (status_) return true;
  if (pid_ <= 0) return false;
  int status = 0;
  pid_t got;
  do {
    got = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (got < 0 && errno == EINTR);
  if (got != pid_) return false;
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  CloseFd(exit_fd_);
  return true;
}

// Returns the cached status without waiting if the child was already reaped.
std::optional<int> ChildProcess::WaitForExit(Millis timeout) {
  const Millis deadline = NowMs() + timeout;
  for (;;) {
    if (Reap(false)) {
      // What it wrote just before it ended may still wait in the pipe.
      ReadOutput();
      return status_;
    }
    const int wait = PollMs(deadline);
    if (wait == 0) return std::nullopt;
    // Keep reading its output meanwhile, so a chatty child never blocks on a full pipe.
    pollfd p[2];
    nfds_t n = 0;
    if (exit_fd_ >= 0) p[n++] = {exit_fd_, POLLIN, 0};
    if (stdout_fd_ >= 0) p[n++] = {stdout_fd_, POLLIN, 0};
    // Without a pidfd nothing signals the end: look again every 10 ms.
    ::poll(p, n, exit_fd_ >= 0 ? wait : std::min(wait, 10));
    ReadOutput();
  }
}

// Closing stdin first lets a child reading its input see the end. SIGTERM then goes to the whole
// group, and SIGKILL follows after 2 s without an exit.
void ChildProcess::Stop() {
  CloseFd(stdin_fd_);
  if (pid_ > 0) {
    if (!status_) {
      ::kill(-pid_, SIGTERM);
      if (!WaitForExit(2000)) {
        ::kill(-pid_, SIGKILL);
        Reap(true);
      }
    }
    // Anything it left behind in its group (a launched helper, say).
    ::kill(-pid_, SIGKILL);
  }
  // Output still buffered in the pipe is kept before the descriptor closes.
  ReadOutput();
  CloseFd(stdout_fd_);
  CloseFd(exit_fd_);
  pid_ = -1;
}

// Both clocks use steady_clock, so times from Now and NowMs share one origin and ignore wall-clock
// changes.
Millis NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A time already past returns at once.
void SleepUntil(double time) {
  const double left = time - Now();
  if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

// Empty PATH entries are skipped. The first executable match wins, and an empty string means none
// was found.
std::string FindOnPath(const std::string& name) {
  std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
  for (std::string folder; std::getline(path, folder, ':');) {
    const std::string candidate = folder + "/" + name;
    if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

}  // namespace mewlo::e2e
