// SdlPlatform: the pieces of host/sdl/ put behind the platform interface.
#include "host/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "host/machine.h"
#include "host/pixel_scale.h"
#include "host/sdl/leak_check.h"
#include "host/sdl/message_box.h"

namespace mewlo::host {

namespace {

std::uint32_t RegisterWakeEvent() {
  const Uint32 registered = SDL_RegisterEvents(1);
  return registered != static_cast<Uint32>(-1) ? registered : Uint32{SDL_USEREVENT};
}

}  // namespace

SdlPlatform::SdlPlatform() : wake_type_(RegisterWakeEvent()), translator_(wake_type_) {
  // The name a desktop's volume mixer lists the sound under (the user's own
  // SDL_APP_NAME still wins: a hint from the environment outranks this one).
  SDL_SetHint(SDL_HINT_APP_NAME, "Mewlo");
  {
    // SDL connects to D-Bus here; libdbus keeps a read buffer until its own
    // shutdown, which a library must not call.
    sdl::LibraryAllocations once;
    events_started_ = SDL_Init(SDL_INIT_EVENTS) == 0;
  }
  // Events the host never reads would only end waits for nothing.
  for (Uint32 ignored : {SDL_TEXTINPUT, SDL_TEXTEDITING, SDL_MOUSEWHEEL}) {
    SDL_EventState(ignored, SDL_IGNORE);
  }
}

SdlPlatform::~SdlPlatform() { Shutdown(); }

void SdlPlatform::Shutdown() {
  audio_.Close();
  text_.Release();
  cursors_.DestroyAll();
  window_.Shutdown();
  if (events_started_) SDL_Quit();
  events_started_ = false;
}

Millis SdlPlatform::Now() { return static_cast<Millis>(SDL_GetTicks64()); }

bool SdlPlatform::PollEvent(InputEvent& out) {
  // Each pump reads the display connection several times over, and one turn
  // of the host's loop asks for input many times: once per millisecond is
  // enough, since every wait reads the display anyway before it sleeps.
  if (const Uint64 now = SDL_GetTicks64(); now != pumped_at_) {
    SDL_PumpEvents();
    pumped_at_ = now;
  }
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    if (!translator_.Translate(event, out)) continue;
    // Window and screen positions in window pixels, as everything the host sees.
    if (out.type == InputEvent::Type::MouseMove || out.type == InputEvent::Type::MouseDown ||
        out.type == InputEvent::Type::MouseUp || out.type == InputEvent::Type::Moved) {
      out.x = FloorDiv(out.x, window_.scale());
      out.y = FloorDiv(out.y, window_.scale());
    }
    return true;
  }
  return false;
}

void SdlPlatform::WaitForEvent(Millis deadline) {
  // Whatever was drawn before this sleep is on screen and its lines are kept by
  // the host: the fonts go, and the heap they freed goes back to the system.
  if (text_.Holding()) {
    text_.Release();
    TrimHeap();
  }
  if (!window_.handle()) {
    // Without a window SDL can only wait by polling; a plain condition serves.
    std::unique_lock lock(wake_mutex_);
    if (deadline == kNoDeadline) {
      wake_signal_.wait(lock, [this] { return woken_; });
    } else {
      const auto until = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(std::max<Millis>(deadline - Now(), 0));
      wake_signal_.wait_until(lock, until, [this] { return woken_; });
    }
    woken_ = false;
    return;
  }
  if (deadline == kNoDeadline) {
    SDL_WaitEvent(nullptr);  // blocks on the display connection; leaves the event queued
  } else {
    const Millis left = deadline - Now();
    if (left <= 0) return;
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<Millis>(left, INT_MAX)));
  }
  // SDL read the display as it woke: the next poll need not read it again.
  pumped_at_ = SDL_GetTicks64();
}

void SdlPlatform::Wake() {
  {
    std::lock_guard lock(wake_mutex_);
    woken_ = true;
  }
  wake_signal_.notify_all();
  // Thread-safe; ends SDL's wait. PollEvent drops it.
  SDL_Event event{};
  event.type = wake_type_;
  SDL_PushEvent(&event);
}

bool SdlPlatform::WorkArea(PixelRect& area) { return window_.WorkArea(area); }

bool SdlPlatform::OpenWindow(const WindowSpec& spec) { return window_.Open(spec); }

void SdlPlatform::SetWindowGeometry(int x, int y, int width, int height) {
  window_.SetGeometry(x, y, width, height);
}

void SdlPlatform::ShowWindow(bool visible) { window_.Show(visible); }

void SdlPlatform::CloseWindow() { window_.Close(); }

Image SdlPlatform::RenderText(const std::string& utf8, const TextStyle& style) {
  return text_.Render(utf8, style);
}

CursorHandle SdlPlatform::CreateCursor(const Image& picture, int hot_x, int hot_y) {
  if (!window_.StartVideo()) return 0;  // SDL makes pointers only with video running
  // Pointer pictures grow with the window, hot spot and all.
  const ScaledPointer scaled = ScalePointer(picture, hot_x, hot_y, window_.scale());
  return cursors_.Create(scaled.picture, scaled.hot_x, scaled.hot_y);
}

CursorHandle SdlPlatform::LoadSystemCursor(SystemCursor which) {
  if (!window_.StartVideo()) return 0;
  return cursors_.LoadSystem(which);
}

void SdlPlatform::DestroyCursor(CursorHandle cursor) { cursors_.Destroy(cursor); }

void SdlPlatform::SetCursor(CursorHandle cursor) { cursors_.Set(cursor); }

bool SdlPlatform::MouseScreenPosition(int& x, int& y) {
  return window_.MouseScreenPosition(x, y);
}

bool SdlPlatform::OpenAudio(AudioSource& source, AudioFormat& got) {
  return audio_.Open(source, got);
}

void SdlPlatform::CloseAudio() { audio_.Close(); }

std::vector<float> SdlPlatform::ConvertAudio(std::span<const float> samples, AudioFormat from,
                                             AudioFormat to) {
  return sdl::ConvertSamples(samples, from, to);
}

void SdlPlatform::ShowMessageBox(const std::string& caption, const std::string& text) {
  // Without a display there is no box; the host has already written the text on stderr.
  if (!window_.StartVideo()) return;
  sdl::RunMessageBox(
      caption, text, [this](const std::string& line, const TextStyle& style) { return text_.Render(line, style); },
      window_.handle());
}

void SdlPlatform::OpenUrl(const std::string& address) {
  // A missing xdg-open means no browser to ask: nothing else to do.
  LaunchDetached({"xdg-open", address});
}

void SdlPlatform::EndProcess(int code) {
  Shutdown();
  // Only the output streams: flushing all would wait for any thread reading stdin.
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(code);
}

}  // namespace mewlo::host
