// The libFuzzer entry of one target; the build compiles this file once per
// reader with MEWLO_FUZZ_RUN naming its run function from reader_runs.h.
#include <cstddef>
#include <cstdint>

#include "fuzz/reader_runs.h"

#ifdef MEWLO_FUZZ_JPEG_MESSAGES
#include <turbojpeg.h>

#include <string_view>

// The JPEG library is not instrumented, so libFuzzer cannot see which of its
// checks an input reached. The library's last message on this thread (which
// marker was bogus, which warning it gave) stands in: each message, up to its
// first digit, sets one of these counters, which libFuzzer reads as coverage.
__attribute__((used, section("__libfuzzer_extra_counters"))) std::uint8_t jpeg_message_seen[1024];

namespace {
void NoteJpegMessage() {
  const std::string_view message = tjGetErrorStr2(nullptr);
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (char c : message.substr(0, message.find_first_of("0123456789")))
    hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
  jpeg_message_seen[hash % sizeof jpeg_message_seen] = 1;
}
}  // namespace
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  mewlo::fuzz::MEWLO_FUZZ_RUN({data, size});
#ifdef MEWLO_FUZZ_JPEG_MESSAGES
  NoteJpegMessage();
#endif
  return 0;
}
