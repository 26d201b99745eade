// Loading libraries and finding functions in them by name, one implementation
// per system (dlopen on Linux, LoadLibraryW on Windows).
#pragma once

#include <span>
#include <string>

namespace mewlo::skin {

// `path` is a full path with '/' separators, or a bare name for the system's
// search. nullptr when it does not load.
void* OpenLibrary(const std::string& path);
// nullptr when absent. "#n" asks for an ordinal, where the system has them.
void* FindFunction(void* library, const std::string& function);
void CloseLibrary(void* library);
// Why the last OpenLibrary on this thread failed, in the system's words.
std::string LastLoadError();
// Where a function without a library name is looked for, in order; an empty
// name stands for the process itself.
std::span<const char* const> SystemLibraries();

}  // namespace mewlo::skin
