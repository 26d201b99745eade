#include "host/lifecycle.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "host/host_context.h"
#include "host/platform.h"
#include "host/texts.h"

namespace mewlo::host {
namespace {

std::array<std::function<void()>, static_cast<std::size_t>(ShutdownStep::Count)> steps;
std::function<void()> exit_callback;

void RunStep(ShutdownStep step) {
  // Taken out before running: a step runs once even if it ends up here again.
  auto action = std::move(steps[static_cast<std::size_t>(step)]);
  steps[static_cast<std::size_t>(step)] = nullptr;
  if (action) action();
}

}  // namespace

void SetShutdownStep(ShutdownStep step, std::function<void()> action) {
  steps[static_cast<std::size_t>(step)] = std::move(action);
}

void SetExitCallback(std::function<void()> callback) { exit_callback = std::move(callback); }

void ExitProgram(int code) {
  RunStep(ShutdownStep::SuspendEvents);
  RunStep(ShutdownStep::DestroyWindows);
  if (auto callback = std::move(exit_callback)) {
    exit_callback = nullptr;
    callback();
  }
  RunStep(ShutdownStep::ReleaseLibraries);
  RunStep(ShutdownStep::StopSounds);
  ClearHostContext();
  std::fflush(nullptr);
  CurrentPlatform().EndProcess(code);
  std::abort();  // EndProcess does not return
}

std::string FatalErrorText(int code, const std::string& message) {
  std::string text = "运行时出错!\r\n\r\n";
  if (code != 0) text += ConcatText("错误代码：", IntToText(code), "\r\n\r\n");
  if (!message.empty()) text += ConcatText("错误信息：", message, "\r\n");
  return text;
}

void ReportFatalError(int code, const std::string& message) {
  RunStep(ShutdownStep::SuspendEvents);
  const std::string text = FatalErrorText(code, message);
  std::fprintf(stderr, "mewlo: %s\n", text.c_str());
  CurrentPlatform().ShowMessageBox("错误", text);
  exit_callback = nullptr;
  ExitProgram(-1);
}

}  // namespace mewlo::host
