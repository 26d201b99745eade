// The program's entry and the handlers that begin and end its life.
#pragma once

#include "app/main_window.h"

namespace mewlo {

// The program's own page, below the run directory; its address is handed to the
// desktop when the Close button is pressed.
inline constexpr const char* kAboutPage = "about/index.html";

// Initialises the host, loads the main window and never returns while it lives.
int RunProgram(const MainWindowPictures& pictures);

void OnMainWindowCreated();
void OnCloseButton();
[[noreturn]] void OnMainWindowDestroyed();
void ReleasePaths();
void TrimWorkingSet();

}  // namespace mewlo
