// The program's entry: the real platform, the pictures built into the program,
// and the start-up that never returns while the window lives.
#include <cstdio>
#include <cstring>

#include "app/startup_shutdown.h"
#include "assets/art/art_assets.h"
#include "host/sdl/sdl_platform.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("mewlo %s\n", MEWLO_VERSION);
    return 0;
  }
  static mewlo::host::SdlPlatform platform;
  mewlo::host::SetPlatform(&platform);
  mewlo::MainWindowPictures pictures;
  pictures.background = mewlo::embedded::kBackgroundPicture[0];
  for (std::span<const std::uint8_t> icon : mewlo::embedded::kProgramIcons) pictures.icons.push_back(icon);
  return mewlo::RunProgram(pictures);
}
