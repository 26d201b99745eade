/*
 * Keeps track of the pointers made from pictures so that they can be destroyed, while system
 * pointers are handed out untracked. Create records each handle it makes in own_. Destroy and
 * DestroyAll free only handles found in that set, so a shared system cursor passed to Destroy is
 * left alone.
 */
#include "host/win32/cursors.h"

#include "host/win32/native_window.h"

namespace mewlo::host::win32 {

CursorHandle Cursors::Create(const Image& picture, int hot_x, int hot_y) {
  HICON cursor = MakeIcon(picture, false, hot_x, hot_y);
  // Returns 0 when the icon cannot be built, and nothing is recorded.
  if (!cursor) return 0;
  const auto handle = reinterpret_cast<CursorHandle>(cursor);
  own_.insert(handle);
  return handle;
}

CursorHandle Cursors::LoadSystem(SystemCursor which) {
  // Arrow stays the default for any value the switch does not list.
  const wchar_t* id = IDC_ARROW;
  switch (which) {
    case SystemCursor::Arrow: id = IDC_ARROW; break;
    case SystemCursor::Cross: id = IDC_CROSS; break;
    case SystemCursor::IBeam: id = IDC_IBEAM; break;
    case SystemCursor::Wait: id = IDC_WAIT; break;
    case SystemCursor::Help: id = IDC_HELP; break;
    case SystemCursor::AppStarting: id = IDC_APPSTARTING; break;
    case SystemCursor::No: id = IDC_NO; break;
    case SystemCursor::SizeAll: id = IDC_SIZEALL; break;
    case SystemCursor::SizeNESW: id = IDC_SIZENESW; break;
    case SystemCursor::SizeNS: id = IDC_SIZENS; break;
    case SystemCursor::SizeNWSE: id = IDC_SIZENWSE; break;
    case SystemCursor::SizeWE: id = IDC_SIZEWE; break;
    case SystemCursor::UpArrow: id = IDC_UPARROW; break;
    case SystemCursor::Hand: id = IDC_HAND; break;
  }
  return reinterpret_cast<CursorHandle>(LoadCursorW(nullptr, id));
}

void Cursors::Destroy(CursorHandle cursor) {
  // Shared system pointers are not ours to destroy.
  if (own_.erase(cursor) != 0) DestroyCursor(reinterpret_cast<HCURSOR>(cursor));
}

void Cursors::DestroyAll() {
  for (CursorHandle c : own_) DestroyCursor(reinterpret_cast<HCURSOR>(c));
  own_.clear();
}

}  // namespace mewlo::host::win32
