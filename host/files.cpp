// POSIX forms of the file utilities.
#include "host/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

namespace mewlo::host {
namespace {

// Owns one descriptor and closes it on destruction when it is non-negative; release() hands it out
// and leaves -1, so the destructor then closes nothing.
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

}  // namespace

Bytes ReadFileBytes(const std::string& path) {
  if (path.empty()) return {};
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return {};
  struct stat st {};
  // Only regular files with a positive reported size are read, so an empty file gives the empty
  // result like a missing one.
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return {};
  Bytes bytes;
  try {
    // A size too large to allocate gives the empty result instead of throwing.
    bytes.resize(static_cast<std::size_t>(st.st_size));
  } catch (const std::bad_alloc&) {
    return {};
  }
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
    // A read interrupted by a signal is retried.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the file shrank under us: keep what is there
    got += static_cast<std::size_t>(n);
  }
  // Only st_size bytes are ever asked for, so bytes added during the read are not returned, and a
  // file that shrank gives fewer.
  bytes.resize(got);
  return bytes;
}

int WriteFileBytes(const std::string& path, std::initializer_list<ByteView> buffers) {
  if (path.empty()) return 0;
  // Mode 0644 applies only to a newly created file (less the umask); an existing file keeps its
  // mode and is truncated.
  Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0) return 0;
  for (ByteView buffer : buffers) {
    std::size_t done = 0;
    while (done < buffer.size()) {
      const ssize_t n = ::write(fd.get(), buffer.data() + done, buffer.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return 0;
      done += static_cast<std::size_t>(n);
    }
  }
  // The descriptor is released so it is closed exactly once, here, and a failing close (which can
  // report a delayed write error) makes the result 0.
  return ::close(fd.release()) == 0 ? 1 : 0;
}

int FileExists(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links, so a link whose target is missing gives 0.
  return !path.empty() && ::stat(path.c_str(), &st) == 0 ? 1 : 0;
}

int ChangeFileAttributes(const std::string& path, std::uint32_t bits) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return 0;
  constexpr std::uint32_t kReadOnly = 1;
  // Only the permission, setuid, setgid and sticky bits are kept, not the file type.
  mode_t mode = st.st_mode & 07777;
  // Read-only clears every write bit, and otherwise only the owner's is added: 0664 becomes 0444,
  // and 0444 becomes 0644. Bits other than 1 are ignored.
  if (bits & kReadOnly)
    mode &= static_cast<mode_t>(~(S_IWUSR | S_IWGRP | S_IWOTH));
  else
    mode |= S_IWUSR;
  // No chmod call is made when the mode would not change.
  if (mode == (st.st_mode & 07777)) return 1;
  return ::chmod(path.c_str(), mode) == 0 ? 1 : 0;
}

}  // namespace mewlo::host
