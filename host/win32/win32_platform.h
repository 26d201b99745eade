// The program's platform on Windows: the host's narrow interface on plain
// Win32 (window and input, GDI text, pointers, waveOut sound, message box,
// ShellExecuteW), one file per concern beside this one.
#pragma once

#include <windows.h>

#include <atomic>
#include <thread>

#include "host/platform.h"
#include "host/win32/audio_output.h"
#include "host/win32/cursors.h"
#include "host/win32/native_window.h"
#include "host/win32/text_renderer.h"

namespace mewlo::host {

class Win32Platform : public Platform {
 public:
  Win32Platform();
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;
  ~Win32Platform() override;

  Millis Now() override;
  bool PollEvent(InputEvent& out) override;
  void WaitForEvent(Millis deadline) override;
  void Wake() override;
  void WakeAt(Millis when) override;

  bool WorkArea(PixelRect& area) override;
  bool OpenWindow(const WindowSpec& spec) override;
  void SetWindowGeometry(int x, int y, int width, int height) override;
  void ShowWindow(bool visible) override;
  void CloseWindow() override;
  void SetDragAreas(std::span<const PixelRect> areas) override { window_.SetDragAreas(areas); }
  int PixelScale() override { return window_.scale(); }
  Canvas WindowCanvas(int width, int height) override { return window_.CanvasOf(width, height); }
  void Present(std::span<const PixelRect> changed) override { window_.Present(changed); }
  Image RenderText(const std::string& utf8, const TextStyle& style) override;

  CursorHandle CreateCursor(const Image& picture, int hot_x, int hot_y) override;
  CursorHandle LoadSystemCursor(SystemCursor which) override;
  void DestroyCursor(CursorHandle cursor) override;
  void SetCursor(CursorHandle cursor) override;
  bool MouseScreenPosition(int& x, int& y) override;

  bool OpenAudio(AudioSource& source, AudioFormat& got) override;
  void CloseAudio() override;
  std::vector<float> ConvertAudio(std::span<const float> samples, AudioFormat from, AudioFormat to) override;

  void ShowMessageBox(const std::string& caption, const std::string& text) override;
  void OpenUrl(const std::string& address) override;
  [[noreturn]] void EndProcess(int code) override;

  // --scale N from the command line; before the window opens.
  void SetScaleOption(int scale) { window_.SetScaleOption(scale); }

 private:
  void Shutdown();
  void Alarm();
  // A timer that waits to the millisecond where the system has one.
  static HANDLE MakeTimer();
  static void Arm(HANDLE timer, Millis from_now);

  DWORD ui_thread_ = 0;
  bool com_ = false;  // this thread's COM is ours to end
  LARGE_INTEGER frequency_{};
  LARGE_INTEGER start_{};
  HANDLE wait_timer_ = nullptr;   // WaitForEvent's own deadline
  HANDLE alarm_timer_ = nullptr;  // WakeAt's deadline, watched by alarm_thread_
  HANDLE alarm_stop_ = nullptr;
  std::thread alarm_thread_;
  win32::NativeWindow window_;
  win32::Cursors cursors_;
  win32::TextRenderer text_;
  win32::AudioOutput audio_;
};

}  // namespace mewlo::host
