/*
 * Runs the ordered shutdown from steps kept in the context. ExitProgram takes each registered step
 * at most once, calls the exit callback between destroying windows and releasing libraries, clears
 * the context and ends the process. ReportFatalError shows the error text first and drops the exit
 * callback, so the shutdown skips it.
 */
#include "host/lifecycle.h"

#include <cstdio>
#include <cstdlib>

#include "host/host_context.h"
#include "host/platform.h"
#include "host/texts.h"

namespace mewlo::host {
namespace {

std::function<void()>& Step(ShutdownStep step) {
  return Context().shutdown_steps[static_cast<std::size_t>(step)];
}

void RunStep(ShutdownStep step) {
  // Taken out before running: a step runs once even if it ends up here again.
  auto action = std::move(Step(step));
  // A moved-from std::function is valid but unspecified, so the slot is emptied explicitly.
  Step(step) = nullptr;
  if (action) action();
}

}  // namespace

void SetShutdownStep(ShutdownStep step, std::function<void()> action) { Step(step) = std::move(action); }

void SetExitCallback(std::function<void()> callback) { Context().exit_callback = std::move(callback); }

void ExitProgram(int code) {
  RunStep(ShutdownStep::SuspendEvents);
  RunStep(ShutdownStep::DestroyWindows);
  // The callback is taken out and its slot emptied the same way, so a nested ExitProgram does not
  // call it twice.
  if (auto callback = std::move(Context().exit_callback)) {
    Context().exit_callback = nullptr;
    callback();
  }
  RunStep(ShutdownStep::ReleaseLibraries);
  RunStep(ShutdownStep::StopSounds);
  ClearHostContext();
  // Flushes every open C output stream before the process ends.
  std::fflush(nullptr);
  CurrentPlatform().EndProcess(code);
  std::abort();  // EndProcess does not return
}

std::string FatalErrorText(int code, const std::string& message) {
  std::string text = "运行时出错!\r\n\r\n";
  // A zero code leaves out the code line and an empty message leaves out the message line; code 5
  // with no message gives the header and the code line.
  if (code != 0) text += ConcatText("错误代码：", IntToText(code), "\r\n\r\n");
  if (!message.empty()) text += ConcatText("错误信息：", message, "\r\n");
  return text;
}

void ReportFatalError(int code, const std::string& message) {
  // This step runs before the box is shown, and because it is taken out when it runs, ExitProgram
  // does not run it again.
  RunStep(ShutdownStep::SuspendEvents);
  const std::string text = FatalErrorText(code, message);
  std::fprintf(stderr, "mewlo: %s\n", text.c_str());
  CurrentPlatform().ShowMessageBox("错误", text);
  Context().exit_callback = nullptr;
  ExitProgram(-1);
}

}  // namespace mewlo::host
