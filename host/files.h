// Whole-file reading and writing and the few file-system queries the program needs.
// Nothing here reports or throws: a failure gives the empty result. One
// implementation per system (host/posix/files.cpp).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "host/bytes.h"

namespace mewlo::host {

// The whole file; empty when the path is empty, missing, a folder, unreadable or empty.
Bytes ReadFileBytes(const std::string& path);
// Creates or truncates the file and writes the non-empty buffers in order.
// Folders are not created. 1 on success, else 0.
int WriteFileBytes(const std::string& path, std::initializer_list<ByteView> buffers);
// Puts a new file at `path` that never exists half-written: the buffers go to a
// temporary file in the same folder, which takes the name only once complete
// and only while nothing has that name; on any failure it is removed. 1 when
// `path` now holds the bytes, else 0 (an existing entry is left as it is).
int WriteNewFileBytes(const std::string& path, std::initializer_list<ByteView> buffers);
// 1 when any directory entry has this path (a folder counts), else 0.
int FileExists(const std::string& path);
// Attribute bits: 1 read-only, 2 hidden, 4 system, 0x20 archive. Only read-only
// exists on this platform; it becomes the file's write permission. 1 on success.
int ChangeFileAttributes(const std::string& path, std::uint32_t bits);

}  // namespace mewlo::host
