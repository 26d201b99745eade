// A platform for tests: a virtual clock that moves only when the program waits
// (it jumps to the next deadline or scripted input) or when the test advances
// it, scripted input, and a record of everything the program shows or asks for.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/null_platform.h"

namespace mewlo::test {

// Thrown by EndProcess so a test can see the exit code where a process would end.
struct ProcessEnded {
  int code;
};
// Thrown when the virtual clock reaches the moment given to StopAt.
struct StopReached {};

class FakePlatform : public host::NullPlatform {
 public:
  // One present: when, what changed, and the pixel at the probe point (whole
  // frames would pile up over hours of virtual time; screen() has the latest).
  struct Presented {
    host::Millis at;
    std::vector<host::PixelRect> changed;
    std::uint32_t probe;  // 0xRRGGBB
  };
  struct CursorRecord {
    host::Image picture;  // empty for a system cursor
    int hot_x = 0, hot_y = 0;
    std::optional<host::SystemCursor> system;
  };
  struct CursorChange {
    host::Millis at;
    host::CursorHandle cursor;
  };

  FakePlatform();
  ~FakePlatform() override;

  // --- script
  void At(host::Millis when, const host::InputEvent& event);
  void ClickAt(host::Millis when, int window_x, int window_y, int modifiers = 0);
  void KeyAt(host::Millis when, host::Key key);
  void CloseAt(host::Millis when);
  // The window manager moves the window: it lies there from then on, and the
  // program hears of it.
  void MoveWindowAt(host::Millis when, int screen_x, int screen_y);
  void MoveMouseTo(int screen_x, int screen_y) { mouse_x_ = screen_x; mouse_y_ = screen_y; }
  void SetWorkArea(const host::PixelRect& area) { work_area_ = area; }
  void SetCanShowWindow(bool can) { can_show_ = can; }
  void SetPixelScale(int scale) { pixel_scale_ = scale; }
  // The window goes to a screen of another density: the scale is `scale`
  // from then on, and the program hears of it.
  void RescaleAt(host::Millis when, int scale);
  // Throw StopReached when the program waits past this moment.
  void StopAt(host::Millis when) { stop_at_ = when; }
  void Advance(host::Millis ms) { now_ += ms; }
  // Runs at a virtual moment when the program waits past it (after input due then).
  void CallAt(host::Millis when, std::function<void()> action);
  // The window pixel each present records (default (4, 4), on the cat).
  void SetProbe(int x, int y) { probe_x_ = x; probe_y_ = y; }
  // Hands each present to `observer` instead of keeping it (for runs of hours).
  void ObservePresents(std::function<void(const Presented&)> observer) { observer_ = std::move(observer); }

  // --- record
  const std::vector<Presented>& presented() const { return presented_; }
  // The caption areas as last set, and how often they were set.
  const std::vector<host::PixelRect>& drag_areas() const { return drag_areas_; }
  int drag_area_updates() const { return drag_area_updates_; }
  const std::vector<std::string>& urls() const { return urls_; }
  const std::vector<std::pair<std::string, std::string>>& message_boxes() const { return boxes_; }
  const std::vector<CursorChange>& cursor_changes() const { return cursor_changes_; }
  const CursorRecord* Cursor(host::CursorHandle handle) const;
  int live_cursors() const { return static_cast<int>(cursors_.size()); }
  int cursors_created() const { return cursors_created_; }
  bool window_open() const { return window_open_; }
  bool window_visible() const { return window_visible_; }
  host::PixelRect window_geometry() const { return geometry_; }
  const std::string& window_title() const { return spec_.title; }
  const host::WindowSpec& window_spec() const { return spec_; }
  // The whole window as last presented.
  const host::Image& screen() const { return screen_; }
  // Lends the program a canvas with `pixels` unused pixels after each row, as
  // a window surface may have; they hold kPadding until something writes there.
  void SetCanvasRowPadding(int pixels) { canvas_.SetRowPadding(pixels); }
  static constexpr std::uint32_t kPadding = 0x5A5A5A5A;
  // The system made the window's pixels anew (as after a resize): what the
  // program composed is gone.
  void MakeCanvasAnew() { canvas_.Release(); }
  // The canvas as the program left it, padding and all.
  host::PixelView canvas() { return canvas_.view(); }
  host::Canvas WindowCanvas(int width, int height) override;
  int waits() const { return waits_; }
  // Pulls frames from the open audio source, as the device's thread would.
  std::vector<float> PullAudio(int frames);
  bool audio_open() const { return audio_ != nullptr; }
  void SetAudioAvailable(bool available) { audio_available_ = available; }
  int audio_open_attempts() const { return audio_open_attempts_; }

  // --- host::Platform
  host::Millis Now() override { return now_; }
  bool PollEvent(host::InputEvent& out) override;
  void WaitForEvent(host::Millis deadline) override;
  void Wake() override { woken_ = true; }
  bool WorkArea(host::PixelRect& area) override;
  bool OpenWindow(const host::WindowSpec& spec) override;
  void SetWindowGeometry(int x, int y, int width, int height) override;
  void ShowWindow(bool visible) override { window_visible_ = visible; }
  void CloseWindow() override { window_open_ = window_visible_ = false; }
  int PixelScale() override { return pixel_scale_; }
  void Present(std::span<const host::PixelRect> changed) override;
  void SetDragAreas(std::span<const host::PixelRect> areas) override {
    drag_areas_.assign(areas.begin(), areas.end());
    ++drag_area_updates_;
  }
  host::Image RenderText(const std::string& utf8, const host::TextStyle& style) override;
  host::CursorHandle CreateCursor(const host::Image& picture, int hot_x, int hot_y) override;
  host::CursorHandle LoadSystemCursor(host::SystemCursor which) override;
  void DestroyCursor(host::CursorHandle cursor) override;
  void SetCursor(host::CursorHandle cursor) override;
  bool MouseScreenPosition(int& x, int& y) override;
  bool OpenAudio(host::AudioSource& source, host::AudioFormat& got) override;
  void CloseAudio() override { audio_ = nullptr; }
  std::vector<float> ConvertAudio(std::span<const float> samples, host::AudioFormat from,
                                  host::AudioFormat to) override;
  void ShowMessageBox(const std::string& caption, const std::string& text) override;
  void OpenUrl(const std::string& address) override { urls_.push_back(address); }
  [[noreturn]] void EndProcess(int code) override;

 private:
  struct Scripted {
    host::Millis at;
    host::InputEvent event;
  };
  void RunCallsDue();

  host::Millis now_ = 1000;  // a tick count that is not 0, as on a real machine
  std::optional<host::Millis> stop_at_;
  std::deque<Scripted> script_;  // sorted by time
  std::multimap<host::Millis, std::function<void()>> calls_;
  std::deque<host::InputEvent> pending_;
  bool woken_ = false;
  int waits_ = 0;
  host::PixelRect work_area_ = {0, 0, 1024, 768};
  bool can_show_ = true;
  bool window_open_ = false, window_visible_ = false;
  host::WindowSpec spec_;
  host::PixelRect geometry_;
  host::Image screen_;
  int probe_x_ = 4, probe_y_ = 4;
  std::function<void(const Presented&)> observer_;
  std::vector<Presented> presented_;
  int pixel_scale_ = 1;
  std::vector<host::PixelRect> drag_areas_;
  int drag_area_updates_ = 0;
  std::vector<std::string> urls_;
  std::vector<std::pair<std::string, std::string>> boxes_;
  std::map<host::CursorHandle, CursorRecord> cursors_;
  host::CursorHandle next_cursor_ = 1;
  int cursors_created_ = 0;
  std::vector<CursorChange> cursor_changes_;
  int mouse_x_ = -10000, mouse_y_ = -10000;
  host::AudioSource* audio_ = nullptr;
  bool audio_available_ = true;
  int audio_open_attempts_ = 0;
};

// Installs a FakePlatform as the current platform for the life of a test.
class ScopedFakePlatform {
 public:
  ScopedFakePlatform() { host::SetPlatform(&fake_); }
  ~ScopedFakePlatform() { host::SetPlatform(nullptr); }
  FakePlatform* operator->() { return &fake_; }
  FakePlatform& operator*() { return fake_; }

 private:
  FakePlatform fake_;
};

}  // namespace mewlo::test
