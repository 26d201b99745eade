// The native window; see native_window.h.
#include "host/win32/native_window.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>

#include "host/pixel_scale.h"
#include "host/win32/utf16.h"

namespace mewlo::host::win32 {
namespace {

constexpr wchar_t kClassName[] = L"MewloWindow";

// The icon nearest to `side` pixels, preferring larger ones (Windows scales down well).
const Image* IconNear(const std::vector<Image>& icons, int side) {
  const Image* best = nullptr;
  for (const Image& icon : icons) {
    if (!icon.wellformed()) continue;
    if (!best) {
      best = &icon;
      continue;
    }
    const bool fits = icon.width >= side, best_fits = best->width >= side;
    if ((fits && !best_fits) || (fits == best_fits && (fits ? icon.width < best->width : icon.width > best->width)))
      best = &icon;
  }
  return best;
}

bool RegisterOnce(HINSTANCE instance) {
  static bool registered = false;
  if (registered) return true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // CS_DBLCLKS: a second press within the system's double-click time and
  // rectangle comes as WM_LBUTTONDBLCLK; a third is a plain press again.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = DefWindowProcW;  // replaced per window in Open
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = nullptr;  // no erase: every pixel comes from the frame buffer
  wc.lpszClassName = kClassName;
  registered = RegisterClassExW(&wc) != 0;
  return registered;
}

Key KeyOf(WPARAM vk) {
  switch (vk) {
    case VK_ESCAPE: return Key::Escape;
    case VK_RETURN: return Key::Enter;
    case VK_SPACE: return Key::Space;
    case VK_TAB: return Key::Tab;
    default: return Key::Other;
  }
}

int Modifiers(WPARAM wparam) {
  int m = 0;
  if (wparam & MK_CONTROL) m |= kCtrl;
  if (wparam & MK_SHIFT) m |= kShift;
  if (GetKeyState(VK_MENU) < 0) m |= kAlt;
  return m;
}

template <typename Function>
Function Lookup(HMODULE module, const char* name) {
  return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

// Dots per inch of the window's monitor, or of the primary monitor before
// there is a window. GetDpiForWindow (Windows 10 1607) and GetDpiForMonitor
// (8.1) are looked up, not linked, so the program starts where they are
// missing; there the screen's logical density serves.
UINT MonitorDpi(HWND hwnd) {
  using ForWindow = UINT(WINAPI*)(HWND);
  using ForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  static const auto for_window = Lookup<ForWindow>(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow");
  if (hwnd && for_window) {
    if (const UINT dpi = for_window(hwnd)) return dpi;
  }
  // Loaded once and kept: the process needs it as long as it has a window.
  static const auto for_monitor = Lookup<ForMonitor>(LoadLibraryW(L"shcore.dll"), "GetDpiForMonitor");
  HMONITOR monitor = hwnd ? MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY)
                          : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  UINT x = 0, y = 0;
  constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI: what the user's scale setting gives
  if (for_monitor && monitor && SUCCEEDED(for_monitor(monitor, kEffectiveDpi, &x, &y)) && x > 0) return x;
  int dpi = 0;
  if (HDC screen = GetDC(nullptr)) {
    dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
  }
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;  // 96: scale 1
}

}  // namespace

BITMAPINFO DibHeader(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows, as the host keeps them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

HICON MakeIcon(const Image& picture, bool is_icon, int hot_x, int hot_y) {
  if (!picture.wellformed()) return nullptr;
  const BITMAPINFO info = DibHeader(picture.width, picture.height);
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP colour = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (!colour) return nullptr;
  std::copy(picture.pixels.begin(), picture.pixels.end(), static_cast<std::uint32_t*>(bits));
  // With a 32-bit colour bitmap the alpha channel decides; the mask is unused but required.
  HBITMAP mask = CreateBitmap(picture.width, picture.height, 1, 1, nullptr);
  ICONINFO ii{};
  ii.fIcon = is_icon ? TRUE : FALSE;
  ii.xHotspot = static_cast<DWORD>(std::clamp(hot_x, 0, picture.width - 1));
  ii.yHotspot = static_cast<DWORD>(std::clamp(hot_y, 0, picture.height - 1));
  ii.hbmMask = mask;
  ii.hbmColor = colour;
  HICON icon = mask ? CreateIconIndirect(&ii) : nullptr;
  if (mask) DeleteObject(mask);
  DeleteObject(colour);
  return icon;
}

NativeWindow::~NativeWindow() { Close(); }

bool NativeWindow::WorkArea(RECT& area) {
  if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0) && area.right > area.left && area.bottom > area.top)
    return true;
  area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return area.right > 0 && area.bottom > 0;
}

int NativeWindow::ScaleFor(UINT dpi) const {
  ScaleRequests requests;
  requests.option = scale_option_;
  if (const char* env = std::getenv("MEWLO_SCALE")) requests.program_env = env;
  requests.display_dpi = static_cast<double>(dpi);
  return ChooseScale(requests);
}

int NativeWindow::scale() {
  if (scale_ == 0) scale_ = ScaleFor(MonitorDpi(hwnd_));
  return scale_;
}

POINT NativeWindow::ToWindowPixels(POINT device) const {
  const int k = std::max(scale_, 1);
  return {FloorDiv(device.x, k), FloorDiv(device.y, k)};
}

bool NativeWindow::Open(const WindowSpec& spec) {
  Close();
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!RegisterOnce(instance)) return false;
  const int k = scale();
  width_ = std::max(spec.width, 1);
  height_ = std::max(spec.height, 1);
  // A pop-up with a taskbar button of its own (WS_EX_APPWINDOW), not topmost;
  // WS_MINIMIZEBOX lets the taskbar button minimise it.
  hwnd_ = CreateWindowExW(WS_EX_APPWINDOW, kClassName, Widen(spec.title).c_str(),
                          WS_POPUP | WS_CLIPCHILDREN | WS_MINIMIZEBOX | WS_SYSMENU, spec.x * k,
                          spec.y * k, width_ * k, height_ * k, nullptr, nullptr, instance, nullptr);
  if (!hwnd_) return false;
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
  if (const Image* big = IconNear(spec.icons, GetSystemMetrics(SM_CXICON))) big_icon_ = MakeIcon(*big, true, 0, 0);
  if (const Image* small = IconNear(spec.icons, GetSystemMetrics(SM_CXSMICON)))
    small_icon_ = MakeIcon(*small, true, 0, 0);
  if (big_icon_) SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big_icon_));
  if (small_icon_) SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon_));
  canvas_.Release();
  return true;
}

void NativeWindow::SetGeometry(int x, int y, int width, int height) {
  if (!hwnd_) return;
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  const int k = scale();
  SetWindowPos(hwnd_, nullptr, x * k, y * k, width_ * k, height_ * k,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void NativeWindow::DpiChanged(UINT dpi, const RECT& suggested) {
  const int k = ScaleFor(dpi);
  const bool rescaled = k != scale_;
  scale_ = k;
  // The system's rectangle keeps the window where the user put it (under the
  // pointer while dragging); its size is for a stretched window, ours is a
  // whole multiple of the design size.
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, width_ * k, height_ * k,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  if (rescaled) events_.push_back(InputEvent{InputEvent::Type::Rescaled});
}

void NativeWindow::Show(bool visible) {
  if (!hwnd_) return;
  ::ShowWindow(hwnd_, visible ? SW_SHOWNORMAL : SW_HIDE);
  if (visible) {
    SetForegroundWindow(hwnd_);
    UpdateWindow(hwnd_);
  }
}

void NativeWindow::Close() {
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  hwnd_ = nullptr;
  DestroyIcons();
  events_.clear();
  canvas_.Release();
}

void NativeWindow::DestroyIcons() {
  if (big_icon_) DestroyIcon(big_icon_);
  if (small_icon_) DestroyIcon(small_icon_);
  big_icon_ = small_icon_ = nullptr;
}

void NativeWindow::Present(std::span<const PixelRect> changed) {
  if (!hwnd_) return;
  for (const PixelRect& r : changed) {
    const RECT rect{r.x, r.y, r.x + r.w, r.y + r.h};
    InvalidateRect(hwnd_, &rect, FALSE);
  }
  UpdateWindow(hwnd_);  // paints now, in one WM_PAINT
}

void NativeWindow::SetCursor(HCURSOR cursor) {
  cursor_ = cursor;
  if (!hwnd_) return;
  POINT p{};
  if (GetCursorPos(&p) && WindowFromPoint(p) == hwnd_) ::SetCursor(cursor_ ? cursor_ : LoadCursorW(nullptr, IDC_ARROW));
}

void NativeWindow::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  const PixelView frame = canvas_.view();
  if (dc && !frame.empty()) {
    const RECT& r = ps.rcPaint;
    const int x0 = std::clamp<int>(r.left, 0, frame.width), x1 = std::clamp<int>(r.right, 0, frame.width);
    const int y0 = std::clamp<int>(r.top, 0, frame.height), y1 = std::clamp<int>(r.bottom, 0, frame.height);
    if (x1 > x0 && y1 > y0) {
      // A DIB as wide as a row's pitch: only the window's part of it is drawn.
      const BITMAPINFO info = DibHeader(frame.pitch, frame.height);
      // Top-down DIB: the scan lines start at the picture's top row.
      SetDIBitsToDevice(dc, x0, y0, static_cast<DWORD>(x1 - x0), static_cast<DWORD>(y1 - y0), x0,
                        frame.height - y1, 0, static_cast<UINT>(frame.height), frame.pixels, &info,
                        DIB_RGB_COLORS);
    }
  }
  EndPaint(hwnd_, &ps);
}

void NativeWindow::Push(InputEvent::Type type, LPARAM lparam, int button) {
  InputEvent e;
  e.type = type;
  const POINT p = ToWindowPixels({GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
  e.x = p.x;
  e.y = p.y;
  e.button = button;
  events_.push_back(e);
}

LRESULT NativeWindow::HitTest(WPARAM wparam, LPARAM lparam) {
  const LRESULT hit = DefWindowProcW(hwnd_, WM_NCHITTEST, wparam, lparam);
  if (hit != HTCLIENT || drag_areas_.empty()) return hit;
  POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  if (!ScreenToClient(hwnd_, &p)) return hit;
  const int k = scale();
  const bool drags = std::any_of(drag_areas_.begin(), drag_areas_.end(),
                                 [&](const PixelRect& r) { return r.contains(p.x / k, p.y / k); });
  return drags ? HTCAPTION : hit;
}

LRESULT CALLBACK NativeWindow::Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
  return self->Handle(message, wparam, lparam);
}

LRESULT NativeWindow::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  using T = InputEvent::Type;
  switch (message) {
    case WM_ERASEBKGND: return 1;  // the paint covers every pixel
    case WM_PAINT: Paint(); return 0;
    case WM_MOUSEMOVE:
      if (!tracking_leave_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd_, 0};
        tracking_leave_ = TrackMouseEvent(&track) != 0;
      }
      Push(T::MouseMove, lparam);
      events_.back().modifiers = Modifiers(wparam);
      return 0;
    case WM_MOUSELEAVE:
      tracking_leave_ = false;
      events_.push_back(InputEvent{T::MouseLeave});
      return 0;
    // With CS_DBLCLKS a second press comes as ...DBLCLK; the host applies its
    // own double-click rule to the presses, so both are a press here.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: {
      const bool left = message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK;
      const bool right = message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK;
      SetCapture(hwnd_);  // the release comes to us even outside the window
      Push(T::MouseDown, lparam, left ? 1 : right ? 3 : 2);
      events_.back().modifiers = Modifiers(wparam);
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if (!(wparam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) ReleaseCapture();
      Push(T::MouseUp, lparam, message == WM_LBUTTONUP ? 1 : message == WM_RBUTTONUP ? 3 : 2);
      events_.back().modifiers = Modifiers(wparam);
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      InputEvent e;
      e.type = T::KeyDown;
      e.key = KeyOf(wparam);
      events_.push_back(e);
      return message == WM_SYSKEYDOWN ? DefWindowProcW(hwnd_, message, wparam, lparam) : 0;
    }
    case WM_CLOSE: events_.push_back(InputEvent{T::Close}); return 0;  // the host decides
    case WM_MOVE: {
      RECT outer{};
      if (GetWindowRect(hwnd_, &outer)) {
        InputEvent e;
        e.type = T::Moved;
        const POINT p = ToWindowPixels({outer.left, outer.top});
        e.x = p.x;
        e.y = p.y;
        events_.push_back(e);
      }
      break;
    }
    case WM_ACTIVATE:
      events_.push_back(InputEvent{LOWORD(wparam) == WA_INACTIVE ? T::FocusLost : T::FocusGained});
      break;
    case WM_NCHITTEST: return HitTest(wparam, lparam);
    // A double click on a drag area would maximise a caption's window.
    case WM_NCLBUTTONDBLCLK:
      if (wparam == HTCAPTION) return 0;
      break;
    case WM_SETCURSOR:
      // A drag area is part of the picture: it shows the host's pointer too.
      if (LOWORD(lparam) == HTCLIENT || LOWORD(lparam) == HTCAPTION) {
        ::SetCursor(cursor_ ? cursor_ : LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
      }
      break;
    case WM_DPICHANGED:
      DpiChanged(HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_DISPLAYCHANGE:
    case WM_SYSCOLORCHANGE: events_.push_back(InputEvent{T::Exposed}); break;
    default: break;
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace mewlo::host::win32
