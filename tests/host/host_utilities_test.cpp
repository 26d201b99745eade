/*
 * Tests host helpers: reading, writing, checking and re-marking files, finding the program's
 * folder, converting paths to file URLs and back, turning numbers into text, and the seeded random
 * generator. Each file test gets its own new folder under /tmp from the TempDir fixture, which
 * restores the folder's permissions and deletes it afterwards. The random tests share one global
 * generator, so each seeds it before drawing and the expected draws follow from the seed by hand
 * arithmetic. The clock-seeding test uses a fake platform so that both seedings see the same time.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <optional>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "host/files.h"
#include "host/outside.h"
#include "host/random.h"
#include "host/run_directory.h"
#include "host/texts.h"
#include "support/fake_platform.h"
#include "support/test_files.h"

namespace mewlo::host {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh, empty folder that is removed after the test, even when the test has
// locked parts of it.
class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable array. It returns
    // nullptr on failure, which stops the test.
    char pattern[] = "/tmp/mewlo-files-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    // Owner permissions are restored first so that remove_all can enter a folder a test made
    // read-only. The error_code overloads keep a failure here from throwing out of TearDown.
    fs::permissions(dir_, fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

using Files = TempDir;

// An empty path, a missing file, a folder and a zero-length file all give the same empty result.
TEST_F(Files, ReadGivesEmptyForEveryKindOfNothing) {
  std::ofstream(Path("empty")).close();
  fs::create_directory(Path("folder"));
  for (const std::string& path : {std::string(), Path("missing"), Path("folder"), Path("empty")}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(ReadFileBytes(path).empty());
  }
}

// Each read runs on its own thread with a five-second limit, so a read that blocks on the FIFO or
// never ends on /dev/zero fails the test rather than hanging it.
TEST_F(Files, ReadTakesOnlyRegularFilesAndNeverWaits) {
  const Bytes frame{0xFF, 0xD8, 0xFF};
  test::WriteFile(Path("frame.jpg"), frame);
  fs::create_symlink(Path("frame.jpg"), Path("link.jpg"));
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  fs::create_symlink(Path("fifo"), Path("link-to-fifo"));
  struct Case {
    std::string path;
    Bytes expected;
  };
  const Case cases[] = {{Path("frame.jpg"), frame},
                        {Path("link.jpg"), frame},
                        {Path("fifo"), {}},  // nobody ever writes to it
                        {Path("link-to-fifo"), {}},
                        {"/dev/null", {}},
                        {"/dev/zero", {}}};  // a device that never ends
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // launch::async forces a separate thread so wait_for can time out. The lambda holds `c` by
    // reference, which stays valid because get() waits for the read before the loop moves on.
    auto read = std::async(std::launch::async, [&] { return ReadFileBytes(c.path); });
    if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      ADD_FAILURE() << "the read is still waiting";
      // Let it go: a writer that comes and goes ends a read of the FIFO.
      const int writer = ::open(Path("fifo").c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
    }
    EXPECT_EQ(read.get(), c.expected);
  }
}

TEST_F(Files, WriteThenReadGivesTheBuffersInOrder) {
  const Bytes a{1, 2, 3};
  const Bytes none;
  const Bytes b{0, 255};
  // The empty buffer in the middle adds nothing. Success is 1 and failure 0.
  ASSERT_EQ(WriteFileBytes(Path("f"), {a, none, b}), 1);
  EXPECT_EQ(ReadFileBytes(Path("f")), (Bytes{1, 2, 3, 0, 255}));
  // Truncates an existing file.
  ASSERT_EQ(WriteFileBytes(Path("f"), {b}), 1);
  EXPECT_EQ(ReadFileBytes(Path("f")), b);
}

// A failed write returns 0 and creates neither the file nor a missing parent folder.
TEST_F(Files, WriteFailsWithoutCreatingAnything) {
  const Bytes a{1};
  EXPECT_EQ(WriteFileBytes("", {a}), 0);
  EXPECT_EQ(WriteFileBytes(Path("no-such-folder/f"), {a}), 0);
  EXPECT_FALSE(fs::exists(Path("no-such-folder")));
  if (::geteuid() != 0) {  // root writes through permission bits
    fs::create_directory(Path("locked"));
    fs::permissions(Path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(WriteFileBytes(Path("locked/f"), {a}), 0);
    EXPECT_FALSE(fs::exists(Path("locked/f")));
  }
}

// A path that already exists, whether file or folder, makes it return 0 and leaves it as it was.
TEST_F(Files, WriteNewGivesTheWholeFileOrLeavesEverythingAsItWas) {
  const Bytes a{1, 2, 3};
  const Bytes old{9};
  test::WriteFile(Path("taken"), old);
  fs::create_directory(Path("folder"));
  struct Case {
    std::string path;
    int result;
    std::optional<Bytes> after;  // the file at `path` afterwards; none: no file
  };
  const Case cases[] = {
      {Path("new"), 1, a},
      {Path("taken"), 0, old},  // never replaced
      {Path("folder"), 0, std::nullopt},
      {Path("no-such-folder/f"), 0, std::nullopt},
      {"", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(WriteNewFileBytes(c.path, {a}), c.result);
    // Cases with no file expected afterwards are not read back. The folder listing below covers
    // them.
    if (c.after) {
      EXPECT_EQ(ReadFileBytes(c.path), *c.after);
    }
  }
  std::set<std::string> left;  // no temporary file stays behind
  // The folder must end up holding exactly the three names set up or created here.
  for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) left.insert(entry.path().filename());
  EXPECT_EQ(left, (std::set<std::string>{"new", "taken", "folder"}));
}

// Folders count as existing too, and the empty path does not.
TEST_F(Files, ExistsCountsFilesAndFolders) {
  std::ofstream(Path("file")).close();
  fs::create_directory(Path("folder"));
  EXPECT_EQ(FileExists(Path("file")), 1);
  EXPECT_EQ(FileExists(Path("folder")), 1);
  EXPECT_EQ(FileExists(Path("missing")), 0);
  EXPECT_EQ(FileExists(""), 0);
}

// Attribute 1 clears owner write permission. Setting attributes without 1 gives it back, and a
// missing file gives 0.
TEST_F(Files, AttributesKeepOnlyReadOnlyAsWritePermission) {
  const Bytes a{1};
  ASSERT_EQ(WriteFileBytes(Path("f"), {a}), 1);
  ASSERT_EQ(ChangeFileAttributes(Path("f"), 1 | 2), 1);
  EXPECT_EQ(fs::status(Path("f")).permissions() & fs::perms::owner_write, fs::perms::none);
  ASSERT_EQ(ChangeFileAttributes(Path("f"), 2), 1);  // hidden alone clears read-only
  EXPECT_NE(fs::status(Path("f")).permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_EQ(ChangeFileAttributes(Path("missing"), 2), 0);
}

// DirectoryOf drops the last separator and the name after it, so a program at the root gives "".
// FindRunDirectory is checked against the parent folder of /proc/self/exe.
TEST(RunDirectory, IsTheFolderOfTheProgramWithoutTrailingSeparator) {
  EXPECT_EQ(DirectoryOf("/opt/mewlo/mewlo"), "/opt/mewlo");
  EXPECT_EQ(DirectoryOf("/mewlo"), "");  // root: "" + "/animations/" is still right
  const std::string found = FindRunDirectory();
  EXPECT_EQ(fs::path(found), fs::canonical("/proc/self/exe").parent_path());
  EXPECT_NE(found.back(), '/');
}

// Space, '#', '?', '%' and each byte of a UTF-8 character become upper-case %XX escapes.
// Backslashes become '/', so a drive path comes back with forward slashes rather than as it was
// given.
TEST(Outside, FileUrlsKeepEveryPathIntactAndGiveItBack) {
  struct Case {
    std::string path, url, back;  // back: the path read from the url
  };
  const Case cases[] = {
      {"/opt/mewlo/about/index.html", "file:///opt/mewlo/about/index.html", "/opt/mewlo/about/index.html"},
      {"/home/a b/#1?x%/about/index.html", "file:///home/a%20b/%231%3Fx%25/about/index.html",
       "/home/a b/#1?x%/about/index.html"},
      {"/home/用户/mewlo", "file:///home/%E7%94%A8%E6%88%B7/mewlo", "/home/用户/mewlo"},
      {"C:\\Games\\Mewlo\\about/index.html", "file:///C:/Games/Mewlo/about/index.html",
       "C:/Games/Mewlo/about/index.html"},
      {"Z:/tmp/李雷/Mewlo", "file:///Z:/tmp/%E6%9D%8E%E9%9B%B7/Mewlo", "Z:/tmp/李雷/Mewlo"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileUrl(c.path), c.url) << c.path;
    EXPECT_EQ(PathFromFileUrl(c.url), c.back) << c.url;
  }
}

TEST(Outside, OnlyAWellFormedFileUrlGivesAPath) {
  // Rejected in turn: another scheme, file: with a single slash, an escape cut short by the end,
  // an escape with only one digit, and an escape with non-hex digits.
  for (const char* url : {"https://example.org/x", "file:/x", "file:///a%2", "file:///a%", "file:///a%zz/b"})
    EXPECT_EQ(PathFromFileUrl(url), std::nullopt) << url;
  EXPECT_EQ(PathFromFileUrl("file:///a%2f%2F"), "/a//");  // either case of hex digit
}

// INT_MIN is written as -2147483647 - 1 because 2147483648 does not fit in an int. IntToBytes
// gives the four bytes low byte first, so -1 is all 0xFF.
TEST(Texts, NumbersAndConcatenation) {
  EXPECT_EQ(IntToText(-7), "-7");
  EXPECT_EQ(IntToText(0), "0");
  EXPECT_EQ(IntToText(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(RealToText(8.0), "8");
  EXPECT_EQ(RealToText(0.0), "0");
  EXPECT_EQ(RealToText(0.1), "0.1");
  EXPECT_EQ(RealToText(1.0 / 3.0), "0.3333333333333");  // 13 significant digits
  EXPECT_EQ(RealToText(1e20), "1e+20");
  EXPECT_EQ(ConcatText("a", "", "b"), "ab");
  EXPECT_EQ(ConcatText(std::string("/run"), "/animations/"), "/run/animations/");
  EXPECT_EQ(IntToBytes(14), (std::array<std::uint8_t, 4>{0x0E, 0, 0, 0}));
  EXPECT_EQ(IntToBytes(-1), (std::array<std::uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF}));
}

// Draws worked out by hand from state = state * 214013 + 2531011 (mod 2^32),
// draw = bits 16..30. Seed 1: 1*214013 + 2531011 = 2745024 = 41 * 65536 + 58048.
TEST(Random, FirstDrawsFollowTheGenerator) {
  // Draws and RandomState work on one shared state, so seeding first makes the sequence known.
  SeedRandom(1);
  EXPECT_EQ(DrawRandom(), 41);
  EXPECT_EQ(RandomState(), 2745024u);
  // 2745024 * 214013 + 2531011 = 587473352323 -> mod 2^32 = 3357800067;
  // >> 16 = 51235, whose bit 15 (state bit 31) is dropped: 51235 - 32768 = 18467.
  EXPECT_EQ(DrawRandom(), 18467);
  EXPECT_EQ(RandomState(), 3357800067u);
  // Seed 0 gives state 2531011, and 2531011 / 65536 = 38 with a remainder, so the draw is 38.
  SeedRandom(0);
  EXPECT_EQ(DrawRandom(), 38);  // 2531011 >> 16 = 38
  // Bit 31 never shows: a state with it set still draws 0..32767.
  SeedRandom(0x80000000u);
  // 214013 is odd, so 0x80000000 * 214013 mod 2^32 is 0x80000000 again. Adding 2531011 leaves bit
  // 31 set in the new state.
  EXPECT_LE(DrawRandom(), 32767);
}

TEST(Random, RangeRules) {
  SeedRandom(1);
  EXPECT_EQ(RandomInRange(0, 99), 41);   // 41 % 100
  // The second draw is 18467. The swapped bounds give two values, so 18467 % 2 = 1 picks 10.
  EXPECT_EQ(RandomInRange(10, 9), 9 + 18467 % 2);  // swapped: 9..10
  EXPECT_EQ(RandomInRange(5, 5), 5);
  EXPECT_EQ(RandomInRange(-3, -1), 0);  // both negative: both 0
  struct Case {
    int min, max;
    std::set<int> allowed;
  };
  // With {-5, 2} the negative minimum is raised to 0, giving 0..2. Two hundred draws from seed
  // 12345 reach every allowed value and no other.
  const Case cases[] = {{1, 2, {1, 2}}, {3, 1, {1, 2, 3}}, {-5, 2, {0, 1, 2}}, {1, 3, {1, 2, 3}}};
  for (const Case& c : cases) {
    std::set<int> seen;
    SeedRandom(12345);
    for (int i = 0; i < 200; ++i) seen.insert(RandomInRange(c.min, c.max));
    EXPECT_EQ(seen, c.allowed) << c.min << ".." << c.max;
  }
  SeedRandom(7);
  const std::int32_t wide = RandomInRange();  // 0..2147483647, but draws are 15 bits
  EXPECT_GE(wide, 0);
  EXPECT_LE(wide, 32767);
}

// The fake platform holds the clock still, so only the growing offset can make the two seeds
// differ.
TEST(Random, SeedingFromTheClockDiffersWithinOneTick) {
  test::ScopedFakePlatform fake;
  SeedRandom();
  const std::uint32_t first = RandomState();
  SeedRandom();  // same tick
  const std::uint32_t second = RandomState();
  EXPECT_NE(first, second);
  // seed = t + s; s grows by ((t + s) & 0xFF) + 100.
  const auto t = static_cast<std::uint32_t>(fake->Now());
  // first = t + s, and the offset then grew by (first & 0xFF) + 100, so second - t is first - t
  // plus that growth. The unsigned arithmetic wraps the same way on both sides.
  EXPECT_EQ(second - t, first - t + ((first) & 0xFFu) + 100u);
}

}  // namespace
}  // namespace mewlo::host
