#include "host/pointers.h"

#include <algorithm>
#include <array>

#include "host/cursor_file.h"
#include "host/host_context.h"
#include "host/machine.h"
#include "host/texts.h"

namespace mewlo::host {
namespace {

constexpr std::int32_t kHandId = 32649;

// Code 0..14 -> system identifier, in code order.
constexpr std::array<std::int32_t, 15> kCodeIds = {0,     32512, 32515, 32513, 32514, 32651, 32650, 32648,
                                                   32646, 32643, 32645, 32642, 32644, 32516, kHandId};
constexpr std::array<SystemCursor, 14> kCodeCursors = {
    SystemCursor::Arrow,    SystemCursor::Cross,  SystemCursor::IBeam,    SystemCursor::Wait,
    SystemCursor::Help,     SystemCursor::AppStarting, SystemCursor::No,  SystemCursor::SizeAll,
    SystemCursor::SizeNESW, SystemCursor::SizeNS, SystemCursor::SizeNWSE, SystemCursor::SizeWE,
    SystemCursor::UpArrow,  SystemCursor::Hand};

std::int32_t FirstWord(ByteView v) {
  std::uint32_t u = 0;
  for (std::size_t i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(v[i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

CursorHandle FromFile(ByteView value, ByteView file) {
  auto& file_cursors = Context().file_cursors;
  const std::uint64_t fingerprint = Fingerprint(value);
  for (const HostContext::FileCursor& c : file_cursors)
    if (c.size == value.size() && c.fingerprint == fingerprint) return c.handle;
  const std::optional<CursorPicture> picture = ReadCursorFile(file);
  CursorHandle handle = 0;
  if (picture) handle = CurrentPlatform().CreateCursor(picture->image, picture->hot_x, picture->hot_y);
  // A value that makes no pointer is remembered too, so it is not parsed again.
  file_cursors.push_back({value.size(), fingerprint, handle});
  return handle;
}

CursorHandle FromId(std::int32_t id) {
  for (std::size_t code = 1; code < kCodeIds.size(); ++code)
    if (kCodeIds[code] == id) {
      const SystemCursor which = kCodeCursors[code - 1];
      auto& system_cursors = Context().system_cursors;
      auto it = system_cursors.find(which);
      if (it == system_cursors.end())
        it = system_cursors.emplace(which, CurrentPlatform().LoadSystemCursor(which)).first;
      return it->second;
    }
  return 0;  // 0 and unknown identifiers: no pointer of its own
}

CursorHandle BuildCursor(ByteView value) {
  if (value.empty()) return 0;
  if (value.size() < 4) return FromId(value[0] < kCodeIds.size() ? kCodeIds[value[0]] : value[0]);
  const std::int32_t word = FirstWord(value);
  if (value.size() > 10 && word != -1) {
    if (CursorHandle h = FromFile(value, value)) return h;
  } else if (word == -1) {
    return FromFile(value, value.subspan(4));
  }
  return FromId(word);
}

}  // namespace

void WritePointer(ControlState& control, ByteView value) {
  // The same bytes of the program's own read-only data as last time (the hover
  // timer writes its pointer every tick): they cannot have changed, so neither
  // has the pointer, and they are not read again.
  if (control.pointer_source != nullptr && value.data() == control.pointer_source &&
      value.size() == control.pointer_value.size()) {
    UpdateShownCursor();
    return;
  }
  Bytes stored(value.begin(), value.end());
  // The copy serves from now on.
  control.pointer_source = ReleaseEmbeddedBytes(value) ? value.data() : nullptr;
  if (stored.size() >= 4) {
    const std::int32_t code = FirstWord(stored);
    if (code >= 0 && code < static_cast<std::int32_t>(kCodeIds.size())) {
      const auto id = IntToBytes(kCodeIds[static_cast<std::size_t>(code)]);
      std::copy(id.begin(), id.end(), stored.begin());
    }
  }
  control.pointer_value = std::move(stored);
  control.cursor = BuildCursor(control.pointer_value);
  UpdateShownCursor();
}

void UpdateShownCursor() {
  HostState& s = State();
  WindowState* w = LiveWindow();
  if (!w) return;
  CursorHandle wanted = 0;
  if (s.mouse_inside) {
    // The last control in creation order that holds the point is the one on top.
    wanted = w->self.cursor;
    for (const ControlState& c : w->controls)
      if (c.visible && c.design->kind != ControlKind::Timer &&
          c.design->kind != ControlKind::AnimationObject && s.mouse_x >= c.left &&
          s.mouse_x < c.left + c.width && s.mouse_y >= c.top && s.mouse_y < c.top + c.height)
        wanted = c.cursor;
  }
  if (s.cursor_known && wanted == s.shown_cursor) return;
  CurrentPlatform().SetCursor(wanted);
  s.shown_cursor = wanted;
  s.cursor_known = true;
}

void RemakePicturePointers() {
  WindowState* w = LiveWindow();
  if (!w) return;
  auto& file_cursors = Context().file_cursors;
  const std::vector<HostContext::FileCursor> old = std::move(file_cursors);
  file_cursors.clear();
  w->self.cursor = BuildCursor(w->self.pointer_value);
  for (ControlState& c : w->controls) c.cursor = BuildCursor(c.pointer_value);
  State().cursor_known = false;
  UpdateShownCursor();  // before the old ones go: the shown one may be among them
  for (const HostContext::FileCursor& c : old)
    if (c.handle) CurrentPlatform().DestroyCursor(c.handle);
}

void ReleaseCursors() {
  Platform& platform = CurrentPlatform();
  HostContext& context = Context();
  for (const HostContext::FileCursor& c : context.file_cursors)
    if (c.handle) platform.DestroyCursor(c.handle);
  for (const auto& [which, handle] : context.system_cursors)
    if (handle) platform.DestroyCursor(handle);
  context.file_cursors.clear();
  context.system_cursors.clear();
  State().cursor_known = false;
  State().shown_cursor = 0;
}

}  // namespace mewlo::host
