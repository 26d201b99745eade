// The built program's command line: what it prints where, its exit status, and
// that --help and the mistakes never need a display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/support/child_process.h"
#include "support/test_files.h"

namespace mewlo::e2e {
namespace {

struct Case {
  std::vector<std::string> args;
  int status;
  std::string out_starts;  // standard output's start; empty: nothing on it
  std::string err_starts;  // standard error's first line's start; empty: nothing on it
};

TEST(ProgramCommandLineTest, PrintsAndExitsWithoutAWindow) {
  const std::vector<Case> cases = {
      {{"--help"}, 0, "Usage: mewlo", ""},
      {{"-h"}, 0, "Usage: mewlo", ""},
      {{"--version"}, 0, "mewlo " MEWLO_VERSION, ""},
      {{"--bogus"}, 2, "", "mewlo: unknown option '--bogus'"},
      {{"--scale", "zero"}, 2, "", "mewlo: --scale needs a whole number from 1 to 8, not 'zero'"},
      {{"extra"}, 2, "", "mewlo: unexpected argument 'extra'"},
  };
  test::TempFolder work;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    ChildOptions options;
    options.argv = {MEWLO_PROGRAM};
    options.argv.insert(options.argv.end(), c.args.begin(), c.args.end());
    // No display at all: none of these may look for one.
    options.unset = {"DISPLAY", "WAYLAND_DISPLAY"};
    ChildProcess program(options, work.Path("stderr"));
    const std::optional<int> status = program.WaitForExit(10'000);
    ASSERT_TRUE(status.has_value()) << "still running";
    EXPECT_EQ(*status, c.status);

    std::string out;
    for (const std::string& line : program.lines()) out += line + "\n";
    const std::string err = program.ErrorText();
    if (c.out_starts.empty()) {
      EXPECT_EQ(out, "");
    } else {
      EXPECT_EQ(out.rfind(c.out_starts, 0), 0u) << out;
    }
    if (c.err_starts.empty()) {
      EXPECT_EQ(err, "");
    } else {
      EXPECT_EQ(err.rfind(c.err_starts, 0), 0u) << err;
      EXPECT_NE(err.find("\nUsage: mewlo"), std::string::npos) << "the usage follows the error";
    }
  }
}

}  // namespace
}  // namespace mewlo::e2e
