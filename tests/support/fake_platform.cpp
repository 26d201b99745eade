/*
 * Runs the test platform on one virtual clock. Scripted input sits in script_, sorted by time, and
 * timed actions in calls_; PollEvent hands out only what is due at now_, and WaitForEvent moves
 * now_ to the earliest of the deadline, the next input and the next action, running actions due by
 * then. What the program shows or asks for is recorded rather than performed, and EndProcess
 * throws ProcessEnded so a test can catch the exit code.
 */
#include "support/fake_platform.h"

#include "host/pixel_scale.h"

#include <algorithm>
#include <stdexcept>

#include "host/system_functions.h"

namespace mewlo::test {

#ifdef _WIN32
// Windows binds the system's real timers and waits; the program's own follow
// this platform's virtual clock.
FakePlatform::FakePlatform() { host::SetSystemFunctionLookup(&host::OwnSystemFunction); }
FakePlatform::~FakePlatform() { host::SetSystemFunctionLookup(nullptr); }
#else
FakePlatform::FakePlatform() = default;
FakePlatform::~FakePlatform() = default;
#endif

// upper_bound with t < s.at finds the first entry strictly later than when, so events for the same
// moment keep the order they were added: with entries at 100, 200, 200, a new 200 goes after both.
void FakePlatform::At(host::Millis when, const host::InputEvent& event) {
  auto it = std::upper_bound(script_.begin(), script_.end(), when,
                             [](host::Millis t, const Scripted& s) { return t < s.at; });
  host::InputEvent stamped = event;
  stamped.time = when;
  script_.insert(it, Scripted{when, stamped});
}

// Down and up share one moment; At's ordering makes the down come first.
void FakePlatform::ClickAt(host::Millis when, int window_x, int window_y, int modifiers) {
  host::InputEvent down;
  down.type = host::InputEvent::Type::MouseDown;
  down.x = window_x;
  down.y = window_y;
  down.modifiers = modifiers;
  At(when, down);
  host::InputEvent up = down;
  up.type = host::InputEvent::Type::MouseUp;
  At(when, up);
}

void FakePlatform::KeyAt(host::Millis when, host::Key key) {
  host::InputEvent e;
  e.type = host::InputEvent::Type::KeyDown;
  e.key = key;
  At(when, e);
}

void FakePlatform::CloseAt(host::Millis when) {
  host::InputEvent e;
  e.type = host::InputEvent::Type::Close;
  At(when, e);
}

// The geometry changes through CallAt, so window_geometry() keeps its old value until a wait
// reaches when; the Moved event is queued for the same moment.
void FakePlatform::MoveWindowAt(host::Millis when, int screen_x, int screen_y) {
  CallAt(when, [this, screen_x, screen_y] {
    geometry_.x = screen_x;
    geometry_.y = screen_y;
  });
  host::InputEvent e;
  e.type = host::InputEvent::Type::Moved;
  e.x = screen_x;
  e.y = screen_y;
  At(when, e);
}

void FakePlatform::RescaleAt(host::Millis when, int scale) {
  CallAt(when, [this, scale] { pixel_scale_ = scale; });
  host::InputEvent e;
  e.type = host::InputEvent::Type::Rescaled;
  At(when, e);
}

void FakePlatform::CallAt(host::Millis when, std::function<void()> action) {
  calls_.emplace(when, std::move(action));
}

// Each action is moved out and erased before it runs, so it may add entries through CallAt; any
// due by now_ run in this same loop.
void FakePlatform::RunCallsDue() {
  while (!calls_.empty() && calls_.begin()->first <= now_) {
    auto action = std::move(calls_.begin()->second);
    calls_.erase(calls_.begin());
    action();
  }
}

// Moves every scripted event due at now_ into pending_, then hands out the oldest; polling never
// moves the clock.
bool FakePlatform::PollEvent(host::InputEvent& out) {
  while (!script_.empty() && script_.front().at <= now_) {
    pending_.push_back(script_.front().event);
    script_.pop_front();
  }
  if (pending_.empty()) return false;
  out = pending_.front();
  pending_.pop_front();
  return true;
}

// A Wake consumes exactly one wait. Otherwise it returns at once if input is pending or due, else
// jumps the clock. Example: now 1000, deadline 1500, input at 1200: now becomes 1200, actions due
// by then run, and the next PollEvent returns the input. Past StopAt the clock stops there and
// StopReached is thrown; with no deadline and nothing scheduled it throws instead of hanging.
void FakePlatform::WaitForEvent(host::Millis deadline) {
  ++waits_;
  if (woken_) {
    woken_ = false;
    return;
  }
  if (!pending_.empty() || (!script_.empty() && script_.front().at <= now_)) return;
  host::Millis next = deadline;
  if (!script_.empty()) next = std::min(next, script_.front().at);
  if (!calls_.empty()) next = std::min(next, calls_.begin()->first);
  if (stop_at_ && next > *stop_at_) {
    now_ = std::max(now_, *stop_at_);
    throw StopReached{};
  }
  if (next == host::kNoDeadline) throw std::runtime_error("the program waits for ever with nothing scripted");
  now_ = std::max(now_, next);
  RunCallsDue();
}

bool FakePlatform::WorkArea(host::PixelRect& area) {
  area = work_area_;
  return true;
}

bool FakePlatform::OpenWindow(const host::WindowSpec& spec) {
  // Fails after SetCanShowWindow(false); an opened window starts hidden until ShowWindow.
  if (!can_show_) return false;
  spec_ = spec;
  geometry_ = {spec.x, spec.y, spec.width, spec.height};
  window_open_ = true;
  window_visible_ = false;
  return true;
}

void FakePlatform::SetWindowGeometry(int x, int y, int width, int height) { geometry_ = {x, y, width, height}; }

// Only a canvas that is not kept gets the pixels from width to pitch in each row set to kPadding;
// a kept canvas keeps whatever was written there.
host::Canvas FakePlatform::WindowCanvas(int width, int height) {
  host::Canvas canvas = NullPlatform::WindowCanvas(width, height);
  if (!canvas.kept) {
    const host::PixelView& v = canvas.pixels;
    for (int y = 0; y < v.height; ++y) std::fill(v.row(y) + v.width, v.row(y) + v.pitch, kPadding);
  }
  return canvas;
}

// Copies width pixels per canvas row, dropping padding, into a tightly packed screen_. The probe
// keeps the low 24 bits; a probe outside the frame records 0. With an observer set, presents are
// passed on and not stored.
void FakePlatform::Present(std::span<const host::PixelRect> changed) {
  const host::PixelView view = canvas_.view();
  screen_.width = view.width;
  screen_.height = view.height;
  screen_.pixels.resize(static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height));
  for (int y = 0; y < view.height; ++y)
    std::copy_n(view.row(y), view.width, screen_.pixels.begin() + static_cast<std::ptrdiff_t>(y) * view.width);
  std::uint32_t probe = 0;
  if (probe_x_ < screen_.width && probe_y_ < screen_.height)
    probe = screen_.pixels[static_cast<std::size_t>(probe_y_) * static_cast<std::size_t>(screen_.width) +
                           static_cast<std::size_t>(probe_x_)] & 0xFFFFFFu;
  Presented presented{now_, {changed.begin(), changed.end()}, probe};
  if (observer_)
    observer_(presented);
  else
    presented_.push_back(std::move(presented));
}

host::Image FakePlatform::RenderText(const std::string& utf8, const host::TextStyle& style) {
  // One solid block per byte: enough to see where text lands, no font needed.
  host::Image image;
  // Example: "ab" at pixel size 16 is 2 × 9 = 18 pixels wide and 16 high; the length counts UTF-8
  // bytes, not characters.
  image.width = static_cast<int>(utf8.size()) * (style.pixel_size / 2 + 1);
  image.height = style.pixel_size;
  image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height),
                      style.colour);
  return image;
}

// Handles start at 1 and only count up, so none is reused and 0 stays free to mean no cursor in
// SetCursor. The picture is scaled by the scale in force now; a later rescale leaves it as made.
host::CursorHandle FakePlatform::CreateCursor(const host::Image& picture, int hot_x, int hot_y) {
  const host::CursorHandle handle = next_cursor_++;
  // As the real backends do: the picture grows with the window.
  host::ScaledPointer scaled = host::ScalePointer(picture, hot_x, hot_y, pixel_scale_);
  cursors_[handle] = CursorRecord{std::move(scaled.picture), scaled.hot_x, scaled.hot_y, std::nullopt};
  ++cursors_created_;
  return handle;
}

host::CursorHandle FakePlatform::LoadSystemCursor(host::SystemCursor which) {
  const host::CursorHandle handle = next_cursor_++;
  cursors_[handle] = CursorRecord{{}, 0, 0, which};
  ++cursors_created_;
  return handle;
}

void FakePlatform::DestroyCursor(host::CursorHandle cursor) {
  // Destroying a handle twice, or one never made, throws.
  if (cursors_.erase(cursor) == 0) throw std::logic_error("destroying an unknown cursor");
}

void FakePlatform::SetCursor(host::CursorHandle cursor) {
  if (cursor != 0 && !cursors_.count(cursor)) throw std::logic_error("showing an unknown cursor");
  cursor_changes_.push_back({now_, cursor});
}

const FakePlatform::CursorRecord* FakePlatform::Cursor(host::CursorHandle handle) const {
  auto it = cursors_.find(handle);
  return it == cursors_.end() ? nullptr : &it->second;
}

bool FakePlatform::MouseScreenPosition(int& x, int& y) {
  x = mouse_x_;
  y = mouse_y_;
  return true;
}

// Every attempt is counted, even when audio is unavailable; the format granted is always 48000 Hz
// stereo.
bool FakePlatform::OpenAudio(host::AudioSource& source, host::AudioFormat& got) {
  ++audio_open_attempts_;
  if (!audio_available_) return false;
  audio_ = &source;
  got = {48000, 2};
  return true;
}

std::vector<float> FakePlatform::PullAudio(int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames) * 2, 0.0f);
  // Interleaved stereo frames, left silent when no source is open.
  if (audio_) audio_->Render(out.data(), frames, 2);
  return out;
}

// out_frames is in_frames × to.rate / from.rate, truncated, and output frame f reads source frame
// f × from.rate / to.rate: 4 frames at 48000 to 24000 give 2 frames from sources 0 and 2. Output
// channel c reads min(c, from.channels - 1), so mono gives two equal channels and stereo to mono
// keeps the first. Empty input gives no frames.
std::vector<float> FakePlatform::ConvertAudio(std::span<const float> samples, host::AudioFormat from,
                                              host::AudioFormat to) {
  // Nearest-sample conversion: exact enough to check timing and levels in tests.
  std::vector<float> out;
  if (from.rate <= 0 || from.channels <= 0 || to.rate <= 0 || to.channels <= 0) return out;
  const std::size_t in_frames = samples.size() / static_cast<std::size_t>(from.channels);
  const auto out_frames = static_cast<std::size_t>(static_cast<double>(in_frames) * to.rate / from.rate);
  out.resize(out_frames * static_cast<std::size_t>(to.channels));
  for (std::size_t f = 0; f < out_frames; ++f) {
    const std::size_t src = std::min(in_frames - 1, f * static_cast<std::size_t>(from.rate) / static_cast<std::size_t>(to.rate));
    for (int c = 0; c < to.channels; ++c)
      out[f * static_cast<std::size_t>(to.channels) + static_cast<std::size_t>(c)] =
          samples[src * static_cast<std::size_t>(from.channels) + static_cast<std::size_t>(std::min(c, from.channels - 1))];
  }
  return out;
}

void FakePlatform::ShowMessageBox(const std::string& caption, const std::string& text) {
  boxes_.emplace_back(caption, text);
}

// Throws instead of ending, so code after the call never runs and the test catches ProcessEnded
// with the code.
void FakePlatform::EndProcess(int code) { throw ProcessEnded{code}; }

}  // namespace mewlo::test
