// Windows forms of the file utilities: UTF-16 paths, so a run directory with
// any characters works.
#include "host/files.h"

#include <windows.h>

#include <new>

#include "host/win32/utf16.h"

namespace mewlo::host {
namespace {

// Closes the wrapped handle when it leaves scope, unless it is INVALID_HANDLE_VALUE; release hands
// ownership back so the caller can check CloseHandle's own result.
class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (h_ != INVALID_HANDLE_VALUE) ::CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return h_; }
  HANDLE release() { HANDLE h = h_; h_ = INVALID_HANDLE_VALUE; return h; }

 private:
  HANDLE h_;
};

DWORD Attributes(const std::string& path) {
  // An empty path counts as missing without calling the system.
  return path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(win32::WidePath(path).c_str());
}

}  // namespace

Bytes ReadFileBytes(const std::string& path) {
  if (path.empty()) return {};
  Handle file(CreateFileW(win32::WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) return {};
  LARGE_INTEGER size{};
  // Empty files, failed size queries and anything that is not a disk file, such as a pipe or
  // device, give no bytes.
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0 || GetFileType(file.get()) != FILE_TYPE_DISK)
    return {};
  Bytes bytes;
  try {
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
  } catch (const std::bad_alloc&) {
    return {};
  }
  std::size_t got = 0;
  while (got < bytes.size()) {
    // Reads at most 1 GiB per call, because ReadFile takes a DWORD count.
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - got, 1u << 30));
    DWORD n = 0;
    if (!ReadFile(file.get(), bytes.data() + got, want, &n, nullptr) || n == 0) break;  // shrank: keep what is there
    got += n;
  }
  // Trimmed to what was read when the file shrank after its size was taken.
  bytes.resize(got);
  return bytes;
}

namespace {

// Writes every buffer in order, in chunks; a failed or zero-byte write stops at once and returns
// false, leaving a partial file.
bool WriteAll(HANDLE file, std::initializer_list<ByteView> buffers) {
  for (ByteView buffer : buffers) {
    std::size_t done = 0;
    while (done < buffer.size()) {
      const DWORD want = static_cast<DWORD>(std::min<std::size_t>(buffer.size() - done, 1u << 30));
      DWORD n = 0;
      if (!WriteFile(file, buffer.data() + done, want, &n, nullptr) || n == 0) return false;
      done += n;
    }
  }
  return true;
}

}  // namespace

int WriteFileBytes(const std::string& path, std::initializer_list<ByteView> buffers) {
  if (path.empty()) return 0;
  // CREATE_ALWAYS truncates an existing file, and a failure partway through leaves the cut-short
  // file in place.
  Handle file(CreateFileW(win32::WidePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) return 0;
  if (!WriteAll(file.get(), buffers)) return 0;
  // The close result decides success, so a failed close is reported as 0.
  return ::CloseHandle(file.release()) ? 1 : 0;
}

int WriteNewFileBytes(const std::string& path, std::initializer_list<ByteView> buffers) {
  if (path.empty()) return 0;
  // Named after this process: two starts at once never share one.
  const std::size_t slash = path.rfind('/');
  // For "dir/a.txt" the temporary is "dir/.a.txt.1234.tmp", where 1234 is the process id; a path
  // without a slash puts it in the current folder.
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::wstring temporary =
      win32::WidePath(folder + "." + name + "." + std::to_string(GetCurrentProcessId()) + ".tmp");
  bool written = false;
  {
    // CREATE_NEW fails when a temporary of that name already exists instead of overwriting it.
    Handle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                            nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) return 0;
    // On disk before it gets its name, so that not even a power cut leaves a part.
    written = WriteAll(file.get(), buffers) && FlushFileBuffers(file.get()) && ::CloseHandle(file.release());
  }
  // Without MOVEFILE_REPLACE_EXISTING the move fails while anything has the name.
  if (written && MoveFileExW(temporary.c_str(), win32::WidePath(path).c_str(), MOVEFILE_WRITE_THROUGH)) return 1;
  // On any failure after the temporary was created it is removed, so none is left behind.
  DeleteFileW(temporary.c_str());
  return 0;
}

int FileExists(const std::string& path) { return Attributes(path) != INVALID_FILE_ATTRIBUTES ? 1 : 0; }

int ChangeFileAttributes(const std::string& path, std::uint32_t bits) {
  if (Attributes(path) == INVALID_FILE_ATTRIBUTES) return 0;
  // Only the bits the attribute call knows; normal alone when none is set.
  constexpr std::uint32_t kKnown = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                   FILE_ATTRIBUTE_ARCHIVE;
  // For example, bits 0x21 (read-only and archive) stay 0x21, and bits holding none of the four
  // become FILE_ATTRIBUTE_NORMAL.
  const DWORD wanted = (bits & kKnown) ? (bits & kKnown) : FILE_ATTRIBUTE_NORMAL;
  return SetFileAttributesW(win32::WidePath(path).c_str(), wanted) ? 1 : 0;
}


}  // namespace mewlo::host
