// Giving freed heap memory back to the system: the C runtime's heap keeps it
// otherwise.
#include <malloc.h>

#include "host/machine.h"

namespace mewlo::host {

void TrimHeap() { _heapmin(); }

// The Windows heap already gives large blocks back when they are freed.
void ReturnLargeBlocksWhenFreed() {}

// Left to the system, which trims a working set under pressure by itself.
bool ReleaseEmbeddedBytes(std::span<const std::uint8_t>) { return false; }

}  // namespace mewlo::host
