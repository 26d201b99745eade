// The file utilities on POSIX.
#include "host/files.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>

namespace mewlo::host {
namespace {

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() { int fd = fd_; fd_ = -1; return fd; }

 private:
  int fd_;
};

bool WriteAll(int fd, std::initializer_list<ByteView> buffers) {
  for (ByteView buffer : buffers) {
    std::size_t done = 0;
    while (done < buffer.size()) {
      const ssize_t n = ::write(fd, buffer.data() + done, buffer.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
  }
  return true;
}

// Gives `from` the name `to` unless something already has it.
bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without that flag: a hard link fails on an existing name too.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  if (errno != EPERM && errno != ENOTSUP) return false;
  // Nor hard links (FAT, say): check, then rename; the gap is the file system's.
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0 || errno != ENOENT) return false;
  return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

Bytes ReadFileBytes(const std::string& path) {
  if (path.empty()) return {};
  // Regular files only. Opening a FIFO waits for a writer and reading one waits
  // for data, for good if none comes; opening a device may act on it. So such
  // a file is not even opened, and O_NONBLOCK covers one swapped in after the check.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) return {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return {};
  Bytes bytes;
  try {
    bytes.resize(static_cast<std::size_t>(st.st_size));
  } catch (const std::bad_alloc&) {
    return {};
  }
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the file shrank under us: keep what is there
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}


int WriteFileBytes(const std::string& path, std::initializer_list<ByteView> buffers) {
  if (path.empty()) return 0;
  Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0 || !WriteAll(fd.get(), buffers)) return 0;
  return ::close(fd.release()) == 0 ? 1 : 0;
}

int WriteNewFileBytes(const std::string& path, std::initializer_list<ByteView> buffers) {
  if (path.empty()) return 0;
  // Hidden, and named after this process: two starts at once never share one.
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string temporary = folder + "." + name + "." + std::to_string(::getpid()) + ".tmp";
  Fd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (fd.get() < 0) return 0;
  // On disk before it gets its name, so that not even a power cut leaves a part.
  const bool written = WriteAll(fd.get(), buffers) && ::fsync(fd.get()) == 0 && ::close(fd.release()) == 0;
  if (written && RenameWithoutReplacing(temporary, path)) return 1;
  ::unlink(temporary.c_str());
  return 0;
}

int FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 ? 1 : 0;
}

int ChangeFileAttributes(const std::string& path, std::uint32_t bits) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return 0;
  constexpr std::uint32_t kReadOnly = 1;
  mode_t mode = st.st_mode & 07777;
  if (bits & kReadOnly)
    mode &= static_cast<mode_t>(~(S_IWUSR | S_IWGRP | S_IWOTH));
  else
    mode |= S_IWUSR;
  if (mode == (st.st_mode & 07777)) return 1;
  return ::chmod(path.c_str(), mode) == 0 ? 1 : 0;
}

}  // namespace mewlo::host
