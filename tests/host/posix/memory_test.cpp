// Giving memory back: pages of embedded bytes leave memory and read back right,
// a buffer anywhere else is never touched; a large block freed leaves the heap.
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "host/machine.h"

namespace mewlo::host {
namespace {

// As the build embeds a file: on pages of its own, padded with zeros.
constexpr std::size_t kBlobSize = 3 * kEmbeddedPageSize + 100;
constexpr std::size_t kPaddedSize = 4 * kEmbeddedPageSize;
using Blob = std::array<std::uint8_t, kPaddedSize>;

constexpr Blob Pattern() {
  Blob blob{};
  for (std::size_t i = 0; i < kBlobSize; ++i) blob[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return blob;
}

// Three files side by side, in the section the build's embedded files go to.
struct EmbeddedFiles {
  Blob before, bytes, after;
};
alignas(kEmbeddedPageSize) __attribute__((section("mewlo_embedded"))) const EmbeddedFiles kFiles{
    Pattern(), Pattern(), Pattern()};
alignas(kEmbeddedPageSize) const Blob kReadOnly = Pattern();  // other read-only data of this program file
alignas(kEmbeddedPageSize) Blob writable_data = Pattern();    // its writable data

// The kernel's fault-around: how far a first touch maps a file's pages.
constexpr std::uintptr_t kFaultAround = 64 * 1024;

// How many of the pages that hold [bytes, bytes + size) are in this process's
// memory. (mincore would answer for the file's cache, not for this process.)
int PagesInMemory(const std::uint8_t* bytes, std::size_t size) {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const int fd = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  int present = 0;
  const auto first = reinterpret_cast<std::uintptr_t>(bytes) / page;
  const auto last = (reinterpret_cast<std::uintptr_t>(bytes) + size - 1) / page;
  for (std::uintptr_t p = first; p <= last; ++p) {
    std::uint64_t entry = 0;
    if (::pread(fd, &entry, sizeof entry, static_cast<off_t>(p * sizeof entry)) != sizeof entry) present = -1000;
    if ((entry >> 63) != 0) ++present;
  }
  ::close(fd);
  return present;
}

bool HoldsPattern(const std::uint8_t* bytes) {
  const Blob expected = Pattern();
  return std::memcmp(bytes, expected.data(), kBlobSize) == 0;
}

// The bytes are read first, so every page of them is in memory before the call.
TEST(ReleaseEmbeddedBytes, HandsBackOnlyPagesOfReadOnlyProgramData) {
  const Blob pattern = Pattern();
  const std::vector<std::uint8_t> heap(pattern.begin(), pattern.end());
  Blob stack = pattern;
  struct Case {
    const char* name;
    const std::uint8_t* bytes;
    bool handed_back;
  };
  const Case cases[] = {{"embedded bytes", kFiles.bytes.data(), true},
                        {"other read-only data", kReadOnly.data(), true},
                        {"a heap buffer", heap.data(), false},
                        {"writable data of the program", writable_data.data(), false},
                        {"a buffer on the stack", stack.data(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(HoldsPattern(c.bytes));
    const int before = PagesInMemory(c.bytes, kPaddedSize);
    ASSERT_GE(before, 4);  // the padding's page is read with the rest
    EXPECT_EQ(ReleaseEmbeddedBytes({c.bytes, kBlobSize}), c.handed_back);
    EXPECT_EQ(PagesInMemory(c.bytes, kPaddedSize), c.handed_back ? 0 : before);
    EXPECT_TRUE(HoldsPattern(c.bytes));  // back from the file, or never gone
  }
}

// Outside the embedded files, only whole pages of the span and its padding: a
// span that starts inside a page leaves that page, which may hold other data.
TEST(ReleaseEmbeddedBytes, KeepsAPageTheSpanOnlyPartlyCovers) {
  ASSERT_TRUE(HoldsPattern(kReadOnly.data()));
  const std::size_t offset = kEmbeddedPageSize + 10;
  ReleaseEmbeddedBytes({kReadOnly.data() + offset, kBlobSize - offset});
  EXPECT_EQ(PagesInMemory(kReadOnly.data(), 2 * kEmbeddedPageSize), 2);
  EXPECT_EQ(PagesInMemory(kReadOnly.data() + 2 * kEmbeddedPageSize, 2 * kEmbeddedPageSize), 0);
  EXPECT_TRUE(HoldsPattern(kReadOnly.data()));
}

// The first touch of embedded bytes maps the neighbouring files' pages within
// the fault-around's reach too: those go with them, and nothing outside the
// embedded files does.
TEST(ReleaseEmbeddedBytes, TakesTheNeighbouringFilesThatCameInWithThem) {
  for (const Blob* blob : {&kFiles.before, &kFiles.bytes, &kFiles.after, &kReadOnly})
    ASSERT_TRUE(HoldsPattern(blob->data()));
  ReleaseEmbeddedBytes({kFiles.bytes.data(), kBlobSize});
  const auto at = [](const Blob& blob) { return reinterpret_cast<std::uintptr_t>(blob.data()); };
  const std::uintptr_t reach_begin = at(kFiles.bytes) / kFaultAround * kFaultAround;
  const std::uintptr_t reach_end = (at(kFiles.bytes) + kPaddedSize + kFaultAround - 1) / kFaultAround * kFaultAround;
  int gone = 0;
  for (const Blob* blob : {&kFiles.before, &kFiles.after}) {
    int outside = 0;
    for (std::uintptr_t page = at(*blob); page < at(*blob) + kPaddedSize; page += kEmbeddedPageSize)
      if (page < reach_begin || page >= reach_end) ++outside;
    EXPECT_EQ(PagesInMemory(blob->data(), kPaddedSize), outside);
    gone += 4 - outside;
  }
  EXPECT_GE(gone, 4);  // 64 kB around 16 kB always reach 16 kB of the neighbours
  EXPECT_EQ(PagesInMemory(kReadOnly.data(), kPaddedSize), 4);
  for (const Blob* blob : {&kFiles.before, &kFiles.bytes, &kFiles.after}) EXPECT_TRUE(HoldsPattern(blob->data()));
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;  // the sanitizer's allocator answers, not glibc's
#else
constexpr bool kOwnAllocator = false;
#endif

// A picture decoded, freed, and another of its size decoded later (a blink's
// frames): glibc would otherwise keep the freed block in its heap from the
// second round on.
TEST(ReturnLargeBlocksWhenFreed, APictureSizedBlockFreedLeavesTheHeap) {
  if (kOwnAllocator) GTEST_SKIP() << "glibc's allocator is not the one in use";
  ReturnLargeBlocksWhenFreed();
  constexpr std::size_t kPicture = 320 * 480 * 4;
  const std::size_t heap_before = ::mallinfo2().arena;
  for (int round = 0; round < 3; ++round) {
    void* block = std::malloc(kPicture);
    ASSERT_NE(block, nullptr);
    std::memset(block, round + 1, kPicture);
    asm volatile("" : : "r"(block) : "memory");  // kept: the block is used
    std::free(block);
  }
  EXPECT_LT(::mallinfo2().arena, heap_before + kPicture / 2);
}

}  // namespace
}  // namespace mewlo::host
