// The command line parser: every option, the scale's bounds and the mistakes.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace mewlo {
namespace {

using Action = CommandLine::Action;

// One parse: the arguments, the expected action, the expected scale (0 when none is given) and a
// part the error must contain.
struct Case {
  std::vector<std::string_view> args;
  Action action;
  int scale;
  std::string error_has;  // part of the one-line error; empty: no error
};

TEST(CommandLineTest, OptionsAndMistakes) {
  // The first unknown option wins over a later --help. --scale takes 1 to 8 either as a separate
  // argument or after '=', a later --scale overrides an earlier one, and the scale is still read
  // when --help follows.
  const std::vector<Case> cases = {
      {{}, Action::Run, 0, ""},
      {{"--help"}, Action::Help, 0, ""},
      {{"-h"}, Action::Help, 0, ""},
      {{"--bogus", "--help"}, Action::Error, 0, "unknown option '--bogus'"},
      {{"--scale", "3", "--help"}, Action::Help, 3, ""},
      {{"--version"}, Action::Version, 0, ""},
      {{"--scale", "2"}, Action::Run, 2, ""},
      {{"--scale=8"}, Action::Run, 8, ""},
      {{"--scale=1", "--scale", "4"}, Action::Run, 4, ""},
      {{"--scale"}, Action::Error, 0, "--scale needs a whole number from 1 to 8"},
      {{"--scale", "0"}, Action::Error, 0, "not '0'"},
      {{"--scale", "9"}, Action::Error, 0, "not '9'"},
      {{"--scale", "1.5"}, Action::Error, 0, "not '1.5'"},
      {{"--scale="}, Action::Error, 0, "not ''"},
      {{"--scale", "-2"}, Action::Error, 0, "not '-2'"},
      {{"--Help"}, Action::Error, 0, "unknown option '--Help'"},
      {{"-x"}, Action::Error, 0, "unknown option '-x'"},
      {{"cat.jpg"}, Action::Error, 0, "unexpected argument 'cat.jpg'"},
  };
  for (const Case& c : cases) {
    std::string line;
    // Joins the arguments so a failure names the case that failed.
    for (std::string_view a : c.args) line += std::string(a) + " ";
    SCOPED_TRACE(line);
    const CommandLine got = ParseCommandLine(c.args);
    EXPECT_EQ(got.action, c.action);
    // Scale is compared only for non-error results; error cases list 0 without it being checked.
    if (c.action != Action::Error) {
      EXPECT_EQ(got.scale, c.scale);
    }
    if (c.error_has.empty()) {
      EXPECT_TRUE(got.error.empty()) << got.error;
    } else {
      EXPECT_NE(got.error.find(c.error_has), std::string::npos) << got.error;
      // Every error must fit on a single line.
      EXPECT_EQ(got.error.find('\n'), std::string::npos) << "one line";
    }
  }
}

TEST(CommandLineTest, UsageNamesTheFoldersKeysAndEnvironment) {
  // Usage built for a given install folder must name its asset folders, the Esc key, the scale
  // option, and each listed environment variable and X resource.
  const std::string usage = UsageText("/opt/toys/lib/mewlo");
  for (const char* part : {"/opt/toys/lib/mewlo/animations/", "/opt/toys/lib/mewlo/sounds/", "Esc",
                           "--scale N", "MEWLO_SCALE", "GDK_SCALE", "Xft.dpi", "SDL_VIDEODRIVER",
                           "WAYLAND_DISPLAY"}) {
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace mewlo
