// Giving memory back to the system: glibc keeps freed heap memory otherwise,
// and pages of the program file, once touched, stay mapped.
#include <link.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "host/machine.h"

// Where the build's embedded files lie: the section cmake/embed.cpp puts them
// in, whose bounds the linker names. Null in a program without any.
extern "C" const std::uint8_t __start_mewlo_embedded[] __attribute__((weak));
extern "C" const std::uint8_t __stop_mewlo_embedded[] __attribute__((weak));

namespace mewlo::host {
namespace {

// A first touch of a file's page maps the pages of the file already in memory
// around it along with it: the kernel's fault-around, 64 kB by default.
constexpr std::uintptr_t kFaultAround = 64 * 1024;

struct ReadOnlySearch {
  std::uintptr_t begin = 0, end = 0;  // the bytes asked about
  std::uintptr_t segment_end = 0;     // where the segment that holds them ends
  bool found = false;
};

// True (stops the walk) when the bytes lie inside one loaded segment that is
// never writable: a private mapping of the file, so its pages can be dropped
// and read back. Writable data, the heap and stacks are never such a segment.
int InReadOnlySegment(dl_phdr_info* info, std::size_t, void* data) {
  auto& search = *static_cast<ReadOnlySearch*>(data);
  for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) != 0) continue;
    const std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
    if (search.begin >= begin && search.end <= begin + segment.p_memsz) {
      search.found = true;
      search.segment_end = begin + segment.p_memsz;
      return 1;
    }
  }
  return 0;
}

}  // namespace

void TrimHeap() { ::malloc_trim(0); }

void ReturnLargeBlocksWhenFreed() {
  // A fixed threshold (glibc's own starting value) turns off glibc's habit of
  // raising it to the size of the last large block freed, after which a
  // 600 kB picture freed stays in the heap for good.
  ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

bool ReleaseEmbeddedBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return false;
  ReadOnlySearch search;
  search.begin = reinterpret_cast<std::uintptr_t>(bytes.data());
  search.end = search.begin + bytes.size();
  if (::dl_iterate_phdr(InReadOnlySegment, &search) == 0 || !search.found) return false;
  // The padding is the file's own; a partial first page may hold other data,
  // and nothing past the segment's own pages is touched.
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto round_up = [](std::uintptr_t at, std::uintptr_t unit) { return (at + unit - 1) / unit * unit; };
  const std::uintptr_t padded_end =
      std::min(round_up(search.end, kEmbeddedPageSize), round_up(search.segment_end, page));
  std::uintptr_t first = round_up(search.begin, page);
  std::uintptr_t last = padded_end / page * page;
  // The other embedded files that came in with these bytes go too: none is
  // read for long, and whichever is needed again is read back.
  const auto files_begin = reinterpret_cast<std::uintptr_t>(__start_mewlo_embedded);
  const auto files_end = reinterpret_cast<std::uintptr_t>(__stop_mewlo_embedded);
  if (files_begin != 0 && search.begin >= files_begin && search.end <= files_end) {
    first = std::max(first / kFaultAround * kFaultAround, round_up(files_begin, page));
    last = std::min(round_up(last, kFaultAround), files_end / page * page);
  }
  if (first < last) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
  return true;
}

}  // namespace mewlo::host
