// The platform the fuzz targets and their regression test play sounds on: no
// window, no input, an audio output that is always there and never pulls, and
// the SDL backend's own sample conversion, checked on every call.
#pragma once

#include "host/platform.h"

namespace mewlo::fuzz {

class FuzzPlatform final : public host::Platform {
 public:
  static constexpr host::AudioFormat kDevice = {48000, 2};  // what SDL opens on most machines

  host::Millis Now() override { return 0; }
  bool PollEvent(host::InputEvent&) override { return false; }
  void WaitForEvent(host::Millis) override {}
  void Wake() override {}
  bool WorkArea(host::PixelRect&) override { return false; }
  bool OpenWindow(const host::WindowSpec&) override { return false; }
  void SetWindowGeometry(int, int, int, int) override {}
  void ShowWindow(bool) override {}
  void CloseWindow() override {}
  void Present(const host::Image&, std::span<const host::PixelRect>) override {}
  host::Image RenderText(const std::string&, const host::TextStyle&) override { return {}; }
  host::CursorHandle CreateCursor(const host::Image&, int, int) override { return 0; }
  host::CursorHandle LoadSystemCursor(host::SystemCursor) override { return 0; }
  void DestroyCursor(host::CursorHandle) override {}
  void SetCursor(host::CursorHandle) override {}
  bool MouseScreenPosition(int&, int&) override { return false; }
  bool OpenAudio(host::AudioSource&, host::AudioFormat& got) override {
    got = kDevice;
    return true;
  }
  void CloseAudio() override {}
  // sdl::ConvertSamples, then aborts unless the result is whole frames of finite
  // samples no longer than the input's duration at the new rate.
  std::vector<float> ConvertAudio(std::span<const float> samples, host::AudioFormat from,
                                  host::AudioFormat to) override;
  void ShowMessageBox(const std::string&, const std::string&) override {}
  void OpenUrl(const std::string&) override {}
  [[noreturn]] void EndProcess(int code) override;
};

}  // namespace mewlo::fuzz
