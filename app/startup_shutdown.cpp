/*
 * Starts and ends the program's life around the main window. RunProgram hands the window
 * description to the host, registers ReleasePaths to run at exit, loads the window and enters the
 * message loop. When the window is created, OnMainWindowCreated sets the folders that pictures and
 * sounds are read from, creates the cat sprite, narrows the window, applies the skin and gives
 * memory back. Pressing Close asks for the window to be destroyed and opens the about page. The
 * destruction then runs OnMainWindowDestroyed, which ends the process.
 */
#include "app/startup_shutdown.h"

#include "behaviour/program_values.h"
#include "host/host.h"
#include "host/lifecycle.h"
#include "host/outside.h"
#include "host/run_directory.h"
#include "host/sprites.h"
#include "host/texts.h"
#include "skin/external_functions.h"
#include "skin/skin_installation.h"

namespace mewlo {

int RunProgram(const MainWindowPictures& pictures) {
  // The description must exist before the window can be loaded, so the host is initialised first.
  host::InitialiseHost({MainWindowDescription(pictures)});
  // Registered before the loop runs, so the path strings are released whenever the program exits.
  host::SetExitCallback(ReleasePaths);
  host::LoadStartupWindow(kMainWindowId);
  host::RunMessageLoop();
  host::ExitProgram(0);
}

void OnMainWindowCreated() {
  ProgramValues& p = Program();
  // Both folders are kept with a trailing slash, so file names can be appended to them directly.
  p.animation_dir = host::ConcatText(host::GetRunDirectory(), "/animations/");
  p.sound_dir = host::ConcatText(host::GetRunDirectory(), "/sounds/");
  // The sprite is made from the hidden template control and placed inside the animation box at its
  // origin.
  p.cat_object = host::CreateSprite(kAnimationBox, kSpriteTemplate, 0, 0);
  host::WriteProperty(kMainWindow, host::kHeight, 547);
  host::WriteProperty(kMainWindow, host::kWidth, 317);  // 3 pixels narrower than the picture
  // The skin is applied after the window has its final size.
  skin::ApplySkin(13);
  skin::EnableSkinAero();
  TrimWorkingSet();
}

void OnCloseButton() {
  host::RequestWindowDestroy(kMainWindow);
  host::OpenWebPage(host::FileUrl(host::ConcatText(host::GetRunDirectory(), "/", kAboutPage)));
}

void OnMainWindowDestroyed() { host::ExitProgram(0); }

// Calling clear alone would keep the buffers. Calling shrink_to_fit afterwards also asks for their
// memory back.
void ReleasePaths() {
  Program().animation_dir.clear();
  Program().animation_dir.shrink_to_fit();
  Program().sound_dir.clear();
  Program().sound_dir.shrink_to_fit();
}

void TrimWorkingSet() {
  // The current process (-1), and -1 for both sizes: give back every page it can.
  skin::external::SetProcessWorkingSetSize(reinterpret_cast<void*>(-1), static_cast<std::size_t>(-1),
                                          static_cast<std::size_t>(-1));
}

}  // namespace mewlo
