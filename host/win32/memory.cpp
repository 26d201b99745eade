// Giving freed heap memory back to the system: the C runtime's heap keeps it
// otherwise.
#include <malloc.h>

#include "host/machine.h"

namespace mewlo::host {

void TrimHeap() { _heapmin(); }

}  // namespace mewlo::host
