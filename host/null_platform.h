// A platform that does nothing: no window, no input, no pointer, no sound, a
// clock that stands at 0. Test and fuzz platforms derive from it and override
// only what they watch, so a new platform operation needs one default here
// instead of an edit in every stand-in. The real backends derive from Platform.
#pragma once

#include "host/platform.h"

namespace mewlo::host {

class NullPlatform : public Platform {
 public:
  Millis Now() override { return 0; }
  bool PollEvent(InputEvent&) override { return false; }
  void WaitForEvent(Millis) override {}
  void Wake() override {}

  bool WorkArea(PixelRect&) override { return false; }
  bool OpenWindow(const WindowSpec&) override { return false; }
  void SetWindowGeometry(int, int, int, int) override {}
  void ShowWindow(bool) override {}
  void CloseWindow() override {}
  // The window's pixels in a buffer of its own, which stand-ins can look at.
  Canvas WindowCanvas(int width, int height) override { return canvas_.Get(width, height); }
  void Present(std::span<const PixelRect>) override {}
  Image RenderText(const std::string&, const TextStyle&) override { return {}; }

  CursorHandle CreateCursor(const Image&, int, int) override { return 0; }
  CursorHandle LoadSystemCursor(SystemCursor) override { return 0; }
  void DestroyCursor(CursorHandle) override {}
  void SetCursor(CursorHandle) override {}
  bool MouseScreenPosition(int&, int&) override { return false; }

  bool OpenAudio(AudioSource&, AudioFormat&) override { return false; }
  void CloseAudio() override {}
  // No conversion: the program then leaves the sound out.
  std::vector<float> ConvertAudio(std::span<const float>, AudioFormat, AudioFormat) override { return {}; }

  void ShowMessageBox(const std::string&, const std::string&) override {}
  void OpenUrl(const std::string&) override {}
  // Ends the process at once, as the real backends do.
  [[noreturn]] void EndProcess(int code) override;

 protected:
  CanvasBuffer canvas_;
};

}  // namespace mewlo::host
