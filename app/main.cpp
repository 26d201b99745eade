// The program's entry: the command line, the real platform, the pictures built
// into the program, and the start-up that never returns while the window lives.
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/startup_shutdown.h"
#include "assets/art/art_assets.h"
#include "host/run_directory.h"
#ifdef _WIN32
#include "host/win32/win32_platform.h"
using ProgramPlatform = mewlo::host::Win32Platform;
#else
#include "host/sdl/sdl_platform.h"
using ProgramPlatform = mewlo::host::SdlPlatform;
#endif

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const mewlo::CommandLine command = mewlo::ParseCommandLine(args);
  switch (command.action) {
    case mewlo::CommandLine::Action::Help:
      std::fputs(mewlo::UsageText(mewlo::host::GetRunDirectory()).c_str(), stdout);
      return 0;
    case mewlo::CommandLine::Action::Version:
      std::printf("mewlo %s\n", MEWLO_VERSION);
      return 0;
    case mewlo::CommandLine::Action::Error:
      std::fprintf(stderr, "mewlo: %s\n\n%s", command.error.c_str(),
                   mewlo::UsageText(mewlo::host::GetRunDirectory()).c_str());
      return 2;
    case mewlo::CommandLine::Action::Run:
      break;
  }
  // Not static: the program ends through the platform's EndProcess, which tears
  // the backend down once and in order; a static's destructor would do it again
  // at exit, on a closed (or, after a lost display, dead) connection.
  ProgramPlatform platform;
  platform.SetScaleOption(command.scale);
  mewlo::host::SetPlatform(&platform);
  mewlo::MainWindowPictures pictures;
  pictures.background = mewlo::embedded::kBackgroundPicture[0];
  for (std::span<const std::uint8_t> icon : mewlo::embedded::kProgramIcons) pictures.icons.push_back(icon);
  return mewlo::RunProgram(pictures);
}
