// Giving freed heap memory back to the system: glibc keeps it otherwise.
#include <malloc.h>

#include "host/machine.h"

namespace mewlo::host {

void TrimHeap() { ::malloc_trim(0); }

}  // namespace mewlo::host
