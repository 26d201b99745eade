// What the host asks of the operating system besides the window and its input:
// the program's own folder, the current folder, starting another program and
// giving freed memory back. With files.h, the machine side of the platform;
// one implementation per system, host/posix/ here (host/win32/ on Windows).
#pragma once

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

}  // namespace mewlo::host
