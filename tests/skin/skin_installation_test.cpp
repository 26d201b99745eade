// Skin installation: the engine file beside the program, the skin handed to the
// engine, and the fatal errors when the engine cannot serve.
#include "skin/skin_installation.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>

#include <climits>
#include <cstring>

#include "host/lifecycle.h"
#include "recording_engine.h"
#include "skin_fixture.h"

namespace mewlo::test {
namespace {

using skin::ApplySkin;
using skin::EnableSkinAero;
using skin::EnsureSkinEngine;

// The engine file the program has always written, and the skin sizes it has
// always passed, skin 1 first.
constexpr std::size_t kEngineFileSize = 88576;
// Indexed by skin number minus one, so skin 13 is expected at 26370 bytes (index 12); the loop in
// ApplySkinPassesAPrivateCopyOfEachSkin checks all 33 in order.
constexpr std::int32_t kSkinSizes[33] = {
    15574, 9533,  19786, 19497, 17699, 41098, 12564, 18930, 13192, 24409, 30738,
    8321,  26370, 15733, 12105, 23603, 20863, 16746, 11676, 17997, 12882, 37461,
    30958, 25715, 34523, 28961, 29447, 15562, 20738, 18765, 31134, 44110, 20275};

// Builds the message-box text the fatal path is expected to show: host::FatalErrorText with 0 as
// its first argument and, quoted inside a fixed message naming SkinH_EL.dll, the function that
// could not be bound.
std::string BindFailure(const std::string& function) {
  return host::FatalErrorText(0, "无法找到指定DLL库文件“SkinH_EL.dll”中的输出命令“" + function + "”");
}

class SkinInstallationTest : public SkinFixture {
 protected:
  // Puts the recording stand-in engine where the program looks for the engine.
  void UseRecordingEngine() { CopyFile(RECORDING_ENGINE, EnginePath()); }

  // RTLD_NOLOAD only finds a library already in the process, so this never loads the engine
  // itself; if it is absent the test aborts rather than call through a null symbol. The dlclose
  // drops only the reference this dlopen added. The record returned lives inside the loaded engine
  // and accumulates over every call the program has made to it.
  RecordedSkinCalls& Recorded() {
    void* handle = dlopen(EnginePath().c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(handle, nullptr) << "the engine was not loaded";
    if (handle == nullptr) std::abort();
    auto calls = reinterpret_cast<RecordedSkinCallsFunction>(dlsym(handle, kRecordedSkinCalls));
    dlclose(handle);  // the program keeps its own handles
    return *calls();
  }
};

// The file must match the embedded image byte for byte, have the fixed size and start with the ELF
// magic, so a different image or a short write fails here.
TEST_F(SkinInstallationTest, EnsureWritesTheEngineImageIntoAnEmptyRunDirectory) {
  EnsureSkinEngine();

  const std::vector<std::uint8_t> written = ReadFile(EnginePath());
  const std::span<const std::uint8_t> image = skin::SkinEngineImage();
  EXPECT_EQ(written.size(), kEngineFileSize);
  ASSERT_EQ(written.size(), image.size());
  EXPECT_TRUE(std::equal(written.begin(), written.end(), image.begin()));
  EXPECT_EQ(std::memcmp(written.data(), "\x7f" "ELF", 4), 0);
  // Hidden alone: the read-only bit is cleared with every other one.
  struct stat st {};
  ASSERT_EQ(stat(EnginePath().c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IWUSR, 0u);
}

// Each case puts something at the engine path and backdates it; EnsureSkinEngine must leave it
// alone, so the same inode (no replacement by rename), modification second, mode and bytes are all
// required afterwards.
TEST_F(SkinInstallationTest, EnsureNeverTouchesWhatIsAlreadyThere) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
  };
  const Case cases[] = {
      {"the engine of an earlier run", [](const std::string&) { EnsureSkinEngine(); }},
      {"a foreign file", [](const std::string& p) { WriteFile(p, {'M', 'Z', 1, 2, 3}); }},
      {"an empty file", [](const std::string& p) { WriteFile(p, {}); }},
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(EnginePath());
    c.make(EnginePath());
    // Access and modification times go to a fixed past second, so any write by EnsureSkinEngine
    // would move st_mtim forward and fail the check below.
    const timespec old_times[2] = {{978307200, 0}, {978307200, 0}};  // 2001-01-01
    ASSERT_EQ(utimensat(AT_FDCWD, EnginePath().c_str(), old_times, 0), 0);
    struct stat before {};
    ASSERT_EQ(stat(EnginePath().c_str(), &before), 0);
    const std::vector<std::uint8_t> content = ReadFile(EnginePath());

    EnsureSkinEngine();

    struct stat after {};
    ASSERT_EQ(stat(EnginePath().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(ReadFile(EnginePath()), content);
  }
}

// Every skin is attached with an empty text and zeros for the three numbers.
void ExpectNoExtraArguments(const RecordedSkinCalls& seen) {
  // text_null separates a null text pointer from an empty string, which the check on text alone
  // could not tell apart.
  EXPECT_FALSE(seen.text_null);
  EXPECT_EQ(seen.text, "");
  EXPECT_EQ(seen.first, 0);
  EXPECT_EQ(seen.second, 0);
  EXPECT_EQ(seen.third, 0);
}

TEST_F(SkinInstallationTest, ApplySkinPassesAPrivateCopyOfEachSkin) {
  UseRecordingEngine();
  for (std::int32_t number = 1; number <= 33; ++number) {
    SCOPED_TRACE(number);
    ApplySkin(number);
    const RecordedSkinCalls& seen = Recorded();
    EXPECT_EQ(seen.attach_calls, number);
    EXPECT_EQ(seen.size, kSkinSizes[number - 1]);
    ASSERT_EQ(seen.bytes.size(), static_cast<std::size_t>(kSkinSizes[number - 1]));
    EXPECT_EQ(std::memcmp(seen.bytes.data(), ".SHE", 4), 0);
    const std::span<const std::uint8_t> stored = skin::SkinCatalogue(number);
    EXPECT_TRUE(std::equal(seen.bytes.begin(), seen.bytes.end(), stored.begin(), stored.end()));
    EXPECT_NE(seen.data, stored.data()) << "the engine must get a copy, not the program's own bytes";
    ExpectNoExtraArguments(seen);
  }
}

// Zero, one past the last skin, a negative number and both int32 extremes must each attach a null
// pointer with size 0 rather than fail.
TEST_F(SkinInstallationTest, NumbersOutsideTheCatalogueAttachAnEmptySkin) {
  UseRecordingEngine();
  for (std::int32_t number : {0, 34, -1, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(number);
    ApplySkin(number);
    const RecordedSkinCalls& seen = Recorded();
    EXPECT_EQ(seen.data, nullptr);
    EXPECT_EQ(seen.size, 0);
    ExpectNoExtraArguments(seen);
  }
}

// No recording engine is copied in, so this checks that ApplySkin writes the full engine file even
// when it has no skin to attach.
TEST_F(SkinInstallationTest, EmptySkinStillEnsuresTheEngine) {
  ApplySkin(0);
  EXPECT_EQ(ReadFile(EnginePath()).size(), kEngineFileSize);
}

TEST_F(SkinInstallationTest, EnableSkinAeroSwitchesTheGlassOn) {
  UseRecordingEngine();
  ApplySkin(13);
  EnableSkinAero();
  EXPECT_EQ(Recorded().aero_calls, 1);
  EXPECT_EQ(Recorded().aero, 1);
}

// Each case leaves the engine path unusable in another way; the program must show one box naming
// the function that failed to bind and end with code -1, while stderr gives the file and the
// advice. The last case fails only at SkinH_SetAero, so ApplySkin got through first.
TEST_F(SkinInstallationTest, EngineThatCannotServeIsFatal) {
  // The box is the same for all; stderr says which file it was and what to do.
  const std::string in_use = EnginePath() + " cannot be used";
  const std::string way_out = "delete it and the program writes its own again";
  struct Case {
    const char* what;
    std::function<void(const std::string& run_directory)> prepare;
    const char* function;
    std::vector<std::string> told;  // on stderr
  };
  const Case cases[] = {
      {"a foreign file of that name",
       [](const std::string& d) { WriteFile(d + "/SkinH_EL.dll", {'M', 'Z', 0x90, 0, 3, 0, 0, 0}); },
       "SkinH_AttachRes", {in_use, way_out}},
      {"a folder of that name",
       [](const std::string& d) { std::filesystem::create_directory(d + "/SkinH_EL.dll"); },
       "SkinH_AttachRes", {in_use, way_out}},
      {"a run directory that cannot be written",
       [](const std::string& d) { host::SetRunDirectory(d + "/missing"); }, "SkinH_AttachRes",
       {"cannot write the skin engine " + dir_ + "/missing/SkinH_EL.dll"}},
      {"the engine cut short by a full disk, by an earlier version",
       [](const std::string& d) {
         const std::span<const std::uint8_t> image = skin::SkinEngineImage();
         WriteFile(d + "/SkinH_EL.dll", {image.begin(), image.begin() + 8192});
       },
       "SkinH_AttachRes", {in_use, "cut short: 8192 of", way_out}},
      {"an engine without the glass",
       [](const std::string& d) { CopyFile(ENGINE_WITHOUT_AERO, d + "/SkinH_EL.dll"); }, "SkinH_SetAero",
       {in_use, "no function SkinH_SetAero", way_out}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Counted before each case, so each case must add exactly one box, not one per failing call.
    const std::size_t boxes = platform_->message_boxes().size();
    std::filesystem::remove_all(EnginePath());
    // Reset first, since the third case points the run directory at a missing folder.
    host::SetRunDirectory(dir_);
    c.prepare(dir_);

    ::testing::internal::CaptureStderr();
    // Both calls run inside EndProcess; whichever step fails must end the process, and its exit
    // code comes back here.
    const std::optional<int> code = EndProcess([] {
      ApplySkin(13);
      EnableSkinAero();
    });
    const std::string errors = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(code, -1);
    ASSERT_EQ(platform_->message_boxes().size(), boxes + 1);
    EXPECT_EQ(platform_->message_boxes().back().first, "错误");
    EXPECT_EQ(platform_->message_boxes().back().second, BindFailure(c.function));
    for (const std::string& told : c.told) EXPECT_NE(errors.find(told), std::string::npos) << told << "\n" << errors;
    // A single message means the run directory itself could not be written; there is no file to
    // delete, so the deletion advice must be absent.
    if (c.told.size() == 1) {
      EXPECT_EQ(errors.find(way_out), std::string::npos) << errors;
    }
  }
}

// A disk that fills up part-way through the engine: the size limit makes the
// write fail at 0 or 8 KB, as a full disk would.
TEST_F(SkinInstallationTest, AFullDiskLeavesNoPartOfTheEngineAndTheNextStartWritesItWhole) {
  // Exceeding RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process; the previous
  // action is kept in before and put back at the end.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before {};
  ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &before), 0);  // the write fails instead
  rlimit original {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
  // A limit of 0 fails the first byte; 8192 lets the first 8 KB through and fails the rest. Either
  // way the directory must end up empty: no partial engine and no temporary file.
  for (const rlim_t room : {rlim_t{0}, rlim_t{8192}}) {
    SCOPED_TRACE(room);
    std::filesystem::remove_all(EnginePath());
    rlimit limited = original;
    limited.rlim_cur = room;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    EnsureSkinEngine();
    // Restored before any check, so the test framework and the next EnsureSkinEngine can write
    // freely.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &original), 0);
    EXPECT_TRUE(std::filesystem::is_empty(dir_)) << "left behind: "
                                                 << std::filesystem::directory_iterator(dir_)->path();

    EnsureSkinEngine();  // the next start, with room
    const std::vector<std::uint8_t> written = ReadFile(EnginePath());
    EXPECT_EQ(written.size(), kEngineFileSize);
    EXPECT_TRUE(std::equal(written.begin(), written.end(), skin::SkinEngineImage().begin(),
                           skin::SkinEngineImage().end()));
    // Exactly one entry: the whole engine, with nothing else left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
  }
  sigaction(SIGXFSZ, &before, nullptr);
}

// With the engine loaded by a skin and the glass, ExitProgram(0) must end with code 0 and leave
// the engine unloaded; Loaded checks by path.
TEST_F(SkinInstallationTest, EngineIsReleasedAtShutdown) {
  UseRecordingEngine();
  ApplySkin(13);
  EnableSkinAero();
  ASSERT_TRUE(Loaded(EnginePath()));

  EXPECT_EQ(EndProcess([] { host::ExitProgram(0); }), 0);

  EXPECT_FALSE(Loaded(EnginePath()));
}

}  // namespace
}  // namespace mewlo::test
