// Exempts allocations that libraries make once and never free (fontconfig's
// configuration, D-Bus's connection buffer) from the sanitizer build's leak
// check. Does nothing in ordinary builds.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define MEWLO_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MEWLO_LEAK_CHECK 1
#endif
#endif

#ifdef MEWLO_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace mewlo::host::sdl {

// Allocations made while one of these lives are not reported as leaks.
class LibraryAllocations {
 public:
  LibraryAllocations() {}  // user-provided: a scope guard, not an unused variable
  LibraryAllocations(const LibraryAllocations&) = delete;
  LibraryAllocations& operator=(const LibraryAllocations&) = delete;

 private:
#ifdef MEWLO_LEAK_CHECK
  __lsan::ScopedDisabler disabler_;
#endif
};

}  // namespace mewlo::host::sdl
