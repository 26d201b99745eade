// Binding external functions: where each kind of entry is looked for, what a
// failure says, and that the kept libraries go at shutdown.
#include "skin/external_functions.h"

#include <dlfcn.h>

#include "host/lifecycle.h"
#include "skin_fixture.h"
#include "stand_ins.h"

namespace mewlo::test {
namespace {

using skin::ExternalFunctionBinder;
using skin::ExternalFunctionEntry;

std::uintptr_t U(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// Asks the dynamic loader which loaded file holds an address. When dladdr finds nothing or gives
// no file name the result is an empty string, so a comparison against a path then fails instead of
// reading a null name.
std::string LibraryOf(void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return "";
  return info.dli_fname;
}

// Adds one helper to the skin fixture: running an action that is expected to end the process with
// a fatal message box.
class ExternalFunctionsTest : public SkinFixture {
 protected:
  // The fatal message box text of an action, empty when it did not end the process.
  std::string FatalText(const std::function<void()>& action) {
    // The count is taken before the action so the check below can demand exactly one new box from
    // it.
    const std::size_t boxes = platform_->message_boxes().size();
    const std::optional<int> code = EndProcess(action);
    // An action that returns normally gives an empty string, which never equals the expected fatal
    // text, so the test fails there.
    if (!code) return "";
    // A fatal end must use exit code -1 and a box with the fixed error title; only the box body is
    // returned for the caller to compare.
    EXPECT_EQ(*code, -1);
    EXPECT_EQ(platform_->message_boxes().size(), boxes + 1);
    EXPECT_EQ(platform_->message_boxes().back().first, "错误");
    return platform_->message_boxes().back().second;
  }
};

TEST_F(ExternalFunctionsTest, ProgramFunctionsBindToTheProcessesOwn) {
  struct Case {
    skin::ExternalFunction index;
    void* own;
    std::function<std::uintptr_t()> call;
    StandInCall expected;
    std::uintptr_t result;
  };
  // These are static so the captureless lambdas in the cases can use them without capturing
  // anything.
  static const std::int64_t due = -500000;
  static void* const handles[] = {reinterpret_cast<void*>(0x4242)};
  static const char name[] = "timer";
  const Case cases[] = {
      {skin::kCreateWaitableTimerA, reinterpret_cast<void*>(&::CreateWaitableTimerA),
       [] { return U(skin::external::CreateWaitableTimerA(nullptr, 1, name)); },
       {"CreateWaitableTimerA", {0, 1, U(name)}}, 0x7100},
      {skin::kSetWaitableTimer, reinterpret_cast<void*>(&::SetWaitableTimer),
       [] { return std::uintptr_t(skin::external::SetWaitableTimer(handles[0], &due, 0, nullptr, nullptr, 0)); },
       {"SetWaitableTimer", {0x4242, std::uintptr_t(due), 0, 0, 0, 0}}, 71},
      {skin::kMsgWaitForMultipleObjects, reinterpret_cast<void*>(&::MsgWaitForMultipleObjects),
       [] { return std::uintptr_t(skin::external::MsgWaitForMultipleObjects(1, handles, 0, 0xFFFFFFFF, 0x4FF)); },
       {"MsgWaitForMultipleObjects", {1, 0x4242, 0, 0xFFFFFFFF, 0x4FF}}, 72},
      {skin::kCloseHandle, reinterpret_cast<void*>(&::CloseHandle),
       [] { return std::uintptr_t(skin::external::CloseHandle(handles[0])); }, {"CloseHandle", {0x4242}}, 73},
      {skin::kSetProcessWorkingSetSize, reinterpret_cast<void*>(&::SetProcessWorkingSetSize),
       [] {
         // A pointer of -1 is recorded as UINTPTR_MAX, as the expected argument list shows.
         return std::uintptr_t(skin::external::SetProcessWorkingSetSize(reinterpret_cast<void*>(-1), SIZE_MAX, SIZE_MAX));
       },
       {"SetProcessWorkingSetSize", {UINTPTR_MAX, SIZE_MAX, SIZE_MAX}}, 74},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.function);
    // The record is shared by all calls, so clearing it before each case lets the size check see
    // this call alone.
    StandInCalls().clear();
    EXPECT_EQ(c.call(), c.result);
    ASSERT_EQ(StandInCalls().size(), 1u);
    EXPECT_EQ(StandInCalls()[0].function, c.expected.function);
    EXPECT_EQ(StandInCalls()[0].arguments, c.expected.arguments);
    // The lookup is compared with the address taken directly from the process's own symbol.
    EXPECT_EQ(skin::BindExternalFunction(c.index), c.own);
  }
}

// An empty library name sends the lookup to the process itself. A symbol defined in the test
// binary resolves, and so does a C library function, which resolves to whatever dlsym finds with
// RTLD_DEFAULT.
TEST_F(ExternalFunctionsTest, EmptyLibraryMeansTheProcessItself) {
  const ExternalFunctionEntry table[] = {{"", "SkinTest_ProcessOnly"}, {"", "malloc_trim"}};
  ExternalFunctionBinder binder(table);
  EXPECT_EQ(binder.Bind(0), reinterpret_cast<void*>(&SkinTest_ProcessOnly));
  EXPECT_EQ(binder.Bind(1), dlsym(RTLD_DEFAULT, "malloc_trim"));
}

// Each failing entry makes Bind end the process with a box that names the function and, when one
// is given, the library. This holds for plain names and for names starting with #, and whether or
// not the library file exists.
TEST_F(ExternalFunctionsTest, FailuresNameWhatWasLookedFor) {
  struct Case {
    const char* what;
    ExternalFunctionEntry entry;
    bool probe_in_run_directory;  // a library without the function, beside the program
    const char* message;
  };
  const Case cases[] = {
      {"a function nowhere in the process", {"", "SkinTest_Nowhere"}, false,
       "无法找到指定DLL库文件中的输出命令“SkinTest_Nowhere”"},
      {"an ordinal for the process", {"", "#5"}, false, "无法找到指定DLL库文件中的输出命令“#5”"},
      {"a missing library", {"probe.so", "SkinH_Missing"}, false,
       "无法找到指定DLL库文件“probe.so”中的输出命令“SkinH_Missing”"},
      {"a library without the function", {"probe.so", "SkinH_Missing"}, true,
       "无法找到指定DLL库文件“probe.so”中的输出命令“SkinH_Missing”"},
      {"an ordinal in a library", {"probe.so", "#1"}, true,
       "无法找到指定DLL库文件“probe.so”中的输出命令“#1”"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The copy is removed before every case so a previous case's copy cannot let a missing-library
    // case find one.
    std::filesystem::remove(InRunDirectory("probe.so"));
    // The copied engine exports SkinH_AttachRes but no SkinH_Missing, so the library loads and
    // only the function lookup fails.
    if (c.probe_in_run_directory) CopyFile(RECORDING_ENGINE, InRunDirectory("probe.so"));
    // This builds a one-row table from the case's own entry, so index 0 is the only valid row.
    ExternalFunctionBinder binder(std::span(&c.entry, 1));

    // The expected text is built by host::FatalErrorText from the case's message, so this case
    // pins down only the message.
    EXPECT_EQ(FatalText([&] { binder.Bind(0); }), host::FatalErrorText(0, c.message));
    // A library that served nothing is not kept.
    EXPECT_FALSE(Loaded(InRunDirectory("probe.so")));
  }
}

// A bare name is looked for in the run directory first. Even libdl.so.2, which the system also
// provides, resolves to the copy beside the program. A name not found there goes to the system
// search, and an absolute path is loaded as given.
TEST_F(ExternalFunctionsTest, NamedLibrariesAreLookedForInTheRunDirectoryThenBySystemSearch) {
  CopyFile(RECORDING_ENGINE, InRunDirectory("probe.so"));
  CopyFile(RECORDING_ENGINE, InRunDirectory("libdl.so.2"));
  const std::string absolute = RECORDING_ENGINE;
  const ExternalFunctionEntry table[] = {
      {"probe.so", "SkinH_AttachRes"},    // beside the program
      {"libdl.so.2", "SkinH_AttachRes"},  // beside the program, before the system's of that name
      {"libm.so.6", "cos"},               // not there: the system's search
      {absolute, "SkinH_AttachRes"},      // a path: used as it is
  };
  ExternalFunctionBinder binder(table);
  // LibraryOf reports the file that actually serves the address, which shows which copy won.
  EXPECT_EQ(LibraryOf(binder.Bind(0)), InRunDirectory("probe.so"));
  EXPECT_EQ(LibraryOf(binder.Bind(1)), InRunDirectory("libdl.so.2"));
  EXPECT_EQ(binder.Bind(2), dlsym(RTLD_DEFAULT, "cos"));
  EXPECT_EQ(LibraryOf(binder.Bind(3)), absolute);
}

// Binding two entries from one library and then binding the first again returns the same address
// and keeps the library loaded. Release unloads it.
TEST_F(ExternalFunctionsTest, EachBoundEntryKeepsItsLibraryUntilRelease) {
  CopyFile(RECORDING_ENGINE, InRunDirectory("probe.so"));
  const ExternalFunctionEntry table[] = {{"probe.so", "SkinH_AttachRes"}, {"probe.so", "SkinH_SetAero"}};
  ExternalFunctionBinder binder(table);
  void* first = binder.Bind(0);
  binder.Bind(1);
  EXPECT_EQ(binder.Bind(0), first);
  EXPECT_TRUE(Loaded(InRunDirectory("probe.so")));

  binder.Release();
  EXPECT_FALSE(Loaded(InRunDirectory("probe.so")));
}

}  // namespace
}  // namespace mewlo::test
