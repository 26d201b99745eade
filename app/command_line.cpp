// The command line; see command_line.h.
#include "app/command_line.h"

#include <charconv>

namespace mewlo {

// Parses the whole text as a decimal int and returns 0 unless every character is used and the
// value is in 1..kMaxScale. For example, "3" gives 3, while "3x" stops early and gives 0. "+3" and
// "-1" also give 0, as do "9" (over 8) and an overflowing number.
int ParseScale(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  // Three checks, any of which makes the result 0: the text is empty, from_chars reports an error
  // (not a number, or out of int range), or characters are left after the digits.
  if (text.empty() || error != std::errc() || at != end) return 0;
  return value >= 1 && value <= kMaxScale ? value : 0;
}

// Reads the options left to right. A mistake stops the scan at once, so "--bogus --help" is an
// error while "--help --bogus" asks for help. --version is only recorded, so a later bad argument
// still turns the result into an error. With repeated --scale options, the last one wins.
CommandLine ParseCommandLine(const std::vector<std::string_view>& args) {
  CommandLine result;
  // Returns a copy of `result` after setting the error state, so each failing branch can end with
  // one `return fail(...)`.
  auto fail = [&result](std::string message) {
    result.action = CommandLine::Action::Error;
    result.error = std::move(message);
    return result;
  };
  const std::string bad_scale =
      "--scale needs a whole number from 1 to " + std::to_string(kMaxScale);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      result.action = CommandLine::Action::Help;
      return result;  // asked for help: the rest of the line does not matter
    }
    if (arg == "--version") {
      result.action = CommandLine::Action::Version;
    } else if (arg == "--scale" || arg.starts_with("--scale=")) {
      std::string_view value;
      if (arg == "--scale") {
        // "--scale" is the last argument, with no value after it.
        if (i + 1 == args.size()) return fail(bad_scale);
        // Takes the next argument as the value and skips it, so the loop does not read it again as
        // an option.
        value = args[++i];
      } else {
        // Drops the 8 characters of "--scale=". "--scale=" alone leaves an empty value, which
        // ParseScale turns into 0.
        value = arg.substr(8);
      }
      result.scale = ParseScale(value);
      // ParseScale never returns 0 for a valid value, so 0 here always means the value was
      // rejected.
      if (result.scale == 0) return fail(bad_scale + ", not '" + std::string(value) + "'");
    } else if (arg.starts_with("-")) {
      return fail("unknown option '" + std::string(arg) + "'");
    } else {
      return fail("unexpected argument '" + std::string(arg) + "'");
    }
  }
  return result;
}

// The run directory is placed into the text twice, once for each asset folder, so the help shows
// the actual paths.
std::string UsageText(const std::string& run_directory) {
  return "Usage: mewlo [--scale N]\n"
         "       mewlo --help | --version\n"
         "\n"
         "A desktop cat toy: a cat in a back alley, in a small borderless window.\n"
         "Click one of its spots (ears, eyes, nose, mouth, paws, belly, tail, feet...)\n"
         "and it plays a short animation with a sound; over each spot the pointer\n"
         "turns into a hint. Drag the caption at the bottom to move the window.\n"
         "Esc or the 关闭 button ends it.\n"
         "\n"
         "Options:\n"
         "  --scale N    show the window N times larger (1 to 8), pixels kept sharp\n"
         "  --help       print this and exit\n"
         "  --version    print the version and exit\n"
         "\n"
         "Pictures and sounds are read from the folders animations/ and sounds/\n"
         "beside the program file, here:\n"
         "  " + run_directory + "/animations/\n"
         "  " + run_directory + "/sounds/\n"
         "\n"
         "Environment:\n"
         "  MEWLO_SCALE=N      as --scale N (the option wins)\n"
         "  GDK_SCALE=N        the desktop's scale; also Xft.dpi of 192 and more\n"
         "  DISPLAY, WAYLAND_DISPLAY\n"
         "                     the display to show the window on\n"
         "  SDL_VIDEODRIVER    x11 or wayland, to choose one of the two\n"
         "  SDL_AUDIODRIVER    the sound output (pipewire, pulseaudio, alsa, ...)\n";
}

}  // namespace mewlo
