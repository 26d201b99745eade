// The end of the process: the ordered shutdown, the exit callback and the fatal
// error box. Modules that own something to release register their step here, so
// this file stays ignorant of windows, libraries and sounds.
#pragma once

#include <functional>
#include <string>

namespace mewlo::host {

// Shutdown runs these in this order, each at most once, then the exit callback
// sits between DestroyWindows and ReleaseLibraries.
enum class ShutdownStep { SuspendEvents, DestroyWindows, ReleaseLibraries, StopSounds, Count };

void SetShutdownStep(ShutdownStep step, std::function<void()> action);
void SetExitCallback(std::function<void()> callback);

// Runs the shutdown, then ends the process with `code` (255 is what a POSIX
// parent sees of -1).
[[noreturn]] void ExitProgram(int code);

// "运行时出错!" box (caption "错误"), the text also on stderr; then the shutdown
// without the exit callback and exit code -1.
[[noreturn]] void ReportFatalError(int code, const std::string& message);
// The box text, built as the box shows it (CR LF line breaks).
std::string FatalErrorText(int code, const std::string& message);

}  // namespace mewlo::host
