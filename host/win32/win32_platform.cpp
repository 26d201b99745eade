// Win32Platform: the pieces of host/win32/ put behind the platform interface,
// and the waits: MsgWaitForMultipleObjects on a high-resolution waitable timer.
#include "host/win32/win32_platform.h"

#include <objbase.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "host/jpeg_decoder.h"
#include "host/outside.h"
#include "host/pixel_scale.h"
#include "host/win32/utf16.h"

namespace mewlo::host {
namespace {

// Ends a wait; carries nothing. Posted to the thread, so it needs no window.
constexpr UINT kWakeMessage = WM_APP + 1;
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

}  // namespace

HANDLE Win32Platform::MakeTimer() {
  // Windows 10 1803 and later: a timer that is not bound to the 15.6 ms tick.
  HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
  return timer ? timer : CreateWaitableTimerW(nullptr, FALSE, nullptr);
}

void Win32Platform::Arm(HANDLE timer, Millis from_now) {
  LARGE_INTEGER due;
  due.QuadPart = -std::max<Millis>(from_now, 0) * 10000;  // relative, 100 ns units
  SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE);
}

Win32Platform::Win32Platform() : ui_thread_(GetCurrentThreadId()) {
  // COM for the interface thread's whole life (pictures decode here); a
  // failure leaves each decode to initialise it for itself.
  com_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
  QueryPerformanceFrequency(&frequency_);
  QueryPerformanceCounter(&start_);
  MSG msg;
  PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // the thread's queue exists from now on
  wait_timer_ = MakeTimer();
  alarm_timer_ = MakeTimer();
  alarm_stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (alarm_timer_ && alarm_stop_) alarm_thread_ = std::thread([this] { Alarm(); });
}

Win32Platform::~Win32Platform() { Shutdown(); }

void Win32Platform::Shutdown() {
  audio_.Close();
  if (alarm_thread_.joinable()) {
    SetEvent(alarm_stop_);
    alarm_thread_.join();
  }
  for (HANDLE* h : {&wait_timer_, &alarm_timer_, &alarm_stop_}) {
    if (*h) CloseHandle(*h);
    *h = nullptr;
  }
  text_.Shutdown();
  window_.Close();
  cursors_.DestroyAll();
  if (com_) {
    ReleaseJpegDecoder();  // every WIC object goes before COM does
    CoUninitialize();
  }
  com_ = false;
}

// The host's own timers tick inside waits that the system runs (the frame
// player waits on its timer with MsgWaitForMultipleObjects): a message at the
// next tick ends such a wait as it would end ours.
void Win32Platform::Alarm() {
  const HANDLE handles[] = {alarm_stop_, alarm_timer_};
  while (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0 + 1)
    PostThreadMessageW(ui_thread_, kWakeMessage, 0, 0);
}

void Win32Platform::WakeAt(Millis when) {
  if (alarm_timer_ && when != kNoDeadline) Arm(alarm_timer_, when - Now());
}

Millis Win32Platform::Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  const std::int64_t ticks = now.QuadPart - start_.QuadPart;
  const std::int64_t hz = frequency_.QuadPart > 0 ? frequency_.QuadPart : 1000;
  return static_cast<Millis>(ticks / hz * 1000 + ticks % hz * 1000 / hz);
}

bool Win32Platform::PollEvent(InputEvent& out) {
  auto& events = window_.events();
  MSG msg;
  while (events.empty() && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == kWakeMessage && msg.hwnd == nullptr) continue;
    const std::size_t before = events.size();
    TranslateMessage(&msg);
    DispatchMessageW(&msg);  // the window procedure queues the input
    // The message's time is on the tick count's clock: as far back from now.
    const Millis now = Now();
    const Millis age = std::clamp<Millis>(static_cast<DWORD>(GetTickCount() - static_cast<DWORD>(msg.time)), 0, now);
    for (std::size_t i = before; i < events.size(); ++i) events[i].time = now - age;
  }
  if (events.empty()) return false;
  out = events.front();
  events.pop_front();
  if (out.time == 0) out.time = Now();  // sent straight to the window (a move, say): just now
  return true;
}

void Win32Platform::WaitForEvent(Millis deadline) {
  if (!window_.events().empty()) return;
  DWORD count = 0;
  DWORD limit = INFINITE;
  if (deadline != kNoDeadline) {
    const Millis left = deadline - Now();
    if (left <= 0) return;
    if (wait_timer_) {
      Arm(wait_timer_, left);
      count = 1;
    } else {
      limit = static_cast<DWORD>(std::min<Millis>(left, INFINITE - 1));
    }
  }
  // MWMO_INPUTAVAILABLE: input already in the queue ends the wait too, even
  // when an earlier look at the queue has seen it.
  MsgWaitForMultipleObjectsEx(count, &wait_timer_, limit, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  if (count) CancelWaitableTimer(wait_timer_);
}

void Win32Platform::Wake() { PostThreadMessageW(ui_thread_, kWakeMessage, 0, 0); }

bool Win32Platform::WorkArea(PixelRect& area) {
  RECT r{};
  if (!win32::NativeWindow::WorkArea(r)) return false;
  // In window pixels: the host places the window with them.
  area = WindowArea({r.left, r.top, r.right - r.left, r.bottom - r.top}, window_.scale());
  return true;
}

bool Win32Platform::OpenWindow(const WindowSpec& spec) { return window_.Open(spec); }

void Win32Platform::SetWindowGeometry(int x, int y, int width, int height) { window_.SetGeometry(x, y, width, height); }

void Win32Platform::ShowWindow(bool visible) { window_.Show(visible); }

void Win32Platform::CloseWindow() { window_.Close(); }

Image Win32Platform::RenderText(const std::string& utf8, const TextStyle& style) { return text_.Render(utf8, style); }

CursorHandle Win32Platform::CreateCursor(const Image& picture, int hot_x, int hot_y) {
  // Pointer pictures grow with the window, hot spot and all.
  const ScaledPointer scaled = ScalePointer(picture, hot_x, hot_y, window_.scale());
  return cursors_.Create(scaled.picture, scaled.hot_x, scaled.hot_y);
}

CursorHandle Win32Platform::LoadSystemCursor(SystemCursor which) { return win32::Cursors::LoadSystem(which); }

void Win32Platform::DestroyCursor(CursorHandle cursor) { cursors_.Destroy(cursor); }

void Win32Platform::SetCursor(CursorHandle cursor) { window_.SetCursor(reinterpret_cast<HCURSOR>(cursor)); }

bool Win32Platform::MouseScreenPosition(int& x, int& y) {
  POINT p{};
  if (!GetCursorPos(&p)) return false;
  window_.scale();  // chosen, should nothing have asked yet
  p = window_.ToWindowPixels(p);
  x = p.x;
  y = p.y;
  return true;
}

bool Win32Platform::OpenAudio(AudioSource& source, AudioFormat& got) { return audio_.Open(source, got); }

void Win32Platform::CloseAudio() { audio_.Close(); }

std::vector<float> Win32Platform::ConvertAudio(std::span<const float> samples, AudioFormat from, AudioFormat to) {
  return win32::ConvertSamples(samples, from, to);
}

void Win32Platform::ShowMessageBox(const std::string& caption, const std::string& text) {
  // No owner window: the box stands on its own, as the error it reports may
  // have come before any window.
  MessageBoxW(nullptr, win32::Widen(text).c_str(), win32::Widen(caption).c_str(), MB_ICONHAND | MB_OK);
}

void Win32Platform::OpenUrl(const std::string& address) {
  // The shell starts the user's browser for the address. A page of our own
  // goes as its path: the shell reads each %-escape of a file:// address as a
  // character of its own, so a UTF-8 folder name (C:\Users\李雷) is not found.
  std::string target = address;
  if (const std::optional<std::string> path = PathFromFileUrl(address)) {
    target = *path;
    std::replace(target.begin(), target.end(), '/', '\\');
  }
  ShellExecuteW(nullptr, L"open", win32::Widen(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void Win32Platform::EndProcess(int code) {
  Shutdown();
  std::fflush(stdout);
  std::fflush(stderr);
  // No static destructors after this: the end is the host's shutdown, as on Linux.
  ExitProcess(static_cast<UINT>(code));
}

}  // namespace mewlo::host
