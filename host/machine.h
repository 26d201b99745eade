// What the host asks of the operating system besides the window and its input:
// the program's own folder, the current folder, starting another program and
// giving memory back. With files.h, the machine side of the platform;
// one implementation per system, host/posix/ here (host/win32/ on Windows).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace mewlo::host {

// The folder that holds the real program file, without a trailing separator
// (empty for a program at the root); "." when the system cannot tell.
std::string FindRunDirectory();
// Splits a program path at its last separator: the folder part.
std::string DirectoryOf(const std::string& program_path);
// Makes `directory` (empty: the root) the current folder. False when it cannot.
bool ChangeDirectory(const std::string& directory);

// Starts argv[0] (looked up on the search path) with the given arguments,
// detached: the caller never blocks and the child is reaped in the background.
// False when it could not be started (a missing program, say).
bool LaunchDetached(const std::vector<std::string>& argv);

// Gives the heap's freed memory back to the system.
void TrimHeap();

// Large blocks (a decoded picture) come from the system and go back to it when
// freed, instead of staying in the heap for the next one of their size.
void ReturnLargeBlocksWhenFreed();

// The build places each embedded file on pages of its own: its start on a
// boundary of this many bytes, its end padded up to the next one.
inline constexpr std::size_t kEmbeddedPageSize = 4096;

// Hands back the memory pages of embedded bytes the program has finished with:
// they stay in the program file and are read again if ever touched. Pages past
// the span's end up to the padding's boundary go too. Only bytes in a
// read-only part of a loaded program file qualify; anything else (a buffer on
// the heap, say) is left alone. True when the bytes qualified: they never
// change while the program runs. No effect on Windows (false).
bool ReleaseEmbeddedBytes(std::span<const std::uint8_t> bytes);

}  // namespace mewlo::host
