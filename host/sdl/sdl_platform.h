// The program's platform: the host's narrow interface on SDL2 (window, input,
// pointer, sound), SDL2_ttf and fontconfig (text) and xdg-open (web page).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "host/platform.h"
#include "host/sdl/audio_output.h"
#include "host/sdl/cursors.h"
#include "host/sdl/event_translation.h"
#include "host/sdl/native_window.h"
#include "host/sdl/text_renderer.h"

namespace mewlo::host {

class SdlPlatform : public Platform {
 public:
  SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;
  ~SdlPlatform() override;

  Millis Now() override;
  bool PollEvent(InputEvent& out) override;
  void WaitForEvent(Millis deadline) override;
  void Wake() override;

  bool WorkArea(PixelRect& area) override;
  bool OpenWindow(const WindowSpec& spec) override;
  void SetWindowGeometry(int x, int y, int width, int height) override;
  void ShowWindow(bool visible) override;
  void CloseWindow() override;
  int PixelScale() override { return window_.scale(); }
  Canvas WindowCanvas(int width, int height) override { return window_.CanvasOf(width, height); }
  void Present(std::span<const PixelRect> changed) override { window_.Present(changed); }
  void SetDragAreas(std::span<const PixelRect> areas) override { window_.SetDragAreas(areas); }
  // --scale N from the command line; before the window opens.
  void SetScaleOption(int scale) { window_.SetScaleOption(scale); }
  Image RenderText(const std::string& utf8, const TextStyle& style) override;

  CursorHandle CreateCursor(const Image& picture, int hot_x, int hot_y) override;
  CursorHandle LoadSystemCursor(SystemCursor which) override;
  void DestroyCursor(CursorHandle cursor) override;
  void SetCursor(CursorHandle cursor) override;
  bool MouseScreenPosition(int& x, int& y) override;

  bool OpenAudio(AudioSource& source, AudioFormat& got) override;
  void CloseAudio() override;
  std::vector<float> ConvertAudio(std::span<const float> samples, AudioFormat from,
                                  AudioFormat to) override;

  void ShowMessageBox(const std::string& caption, const std::string& text) override;
  void OpenUrl(const std::string& address) override;
  [[noreturn]] void EndProcess(int code) override;

 private:
  void Shutdown();

  bool events_started_ = false;
  std::uint32_t wake_type_ = 0;
  std::uint64_t pumped_at_ = ~std::uint64_t{0};  // SDL's clock at the last read of the display
  sdl::EventTranslator translator_;
  sdl::NativeWindow window_;
  sdl::Cursors cursors_;
  sdl::TextRenderer text_;
  sdl::AudioOutput audio_;

  // Waiting without a window, where SDL could only poll: Wake() ends it.
  std::mutex wake_mutex_;
  std::condition_variable wake_signal_;
  bool woken_ = false;
};

}  // namespace mewlo::host
