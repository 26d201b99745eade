// The libFuzzer entry of one target; the build compiles this file once per
// reader with MEWLO_FUZZ_RUN naming its run function from reader_runs.h.
#include <cstddef>
#include <cstdint>

#include "fuzz/reader_runs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  mewlo::fuzz::MEWLO_FUZZ_RUN({data, size});
  return 0;
}
