#include "host/win32/text_renderer.h"

#include <algorithm>

#include "host/win32/native_window.h"
#include "host/win32/utf16.h"

namespace mewlo::host::win32 {
namespace {

int CALLBACK NoteFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found) {
  // '@' faces are the vertical forms of the same font.
  if (font->lfFaceName[0] == L'@') return 1;
  *reinterpret_cast<std::wstring*>(found) = font->lfFaceName;
  return 0;  // the first is enough
}

// The installed face `name`, or with an empty name the first face that has
// the GB2312 character set; empty when there is none.
std::wstring FindFace(HDC dc, const wchar_t* name) {
  LOGFONTW query{};
  query.lfCharSet = name[0] ? DEFAULT_CHARSET : GB2312_CHARSET;
  lstrcpynW(query.lfFaceName, name, LF_FACESIZE);
  std::wstring found;
  EnumFontFamiliesExW(dc, &query, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

std::wstring ChooseFace() {
  HDC dc = GetDC(nullptr);
  std::wstring face;
  for (const wchar_t* name : {L"Microsoft YaHei", L"SimSun", L""}) {
    face = FindFace(dc, name);
    if (!face.empty()) break;
  }
  ReleaseDC(nullptr, dc);
  return face;  // empty: the system's default face for the character set
}

}  // namespace

void TextRenderer::Shutdown() {
  for (auto& [key, font] : fonts_) DeleteObject(font);
  fonts_.clear();
}

HFONT TextRenderer::Font(int pixel_size, bool bold) {
  const auto key = std::make_pair(pixel_size, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  if (fonts_.empty()) face_ = ChooseFace();
  LOGFONTW spec{};
  spec.lfHeight = -pixel_size;  // the em height, as pixel sizes are meant elsewhere
  spec.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  spec.lfCharSet = GB2312_CHARSET;
  spec.lfOutPrecision = OUT_TT_PRECIS;
  // Grey anti-aliasing: ClearType's colour fringes would not survive the
  // conversion to one alpha channel.
  spec.lfQuality = ANTIALIASED_QUALITY;
  lstrcpynW(spec.lfFaceName, face_.c_str(), LF_FACESIZE);
  HFONT font = CreateFontIndirectW(&spec);
  if (font) fonts_[key] = font;
  return font;
}

Image TextRenderer::Render(const std::string& utf8, const TextStyle& style) {
  if (utf8.empty() || style.pixel_size <= 0) return {};
  HFONT font = Font(std::min(style.pixel_size, 1000), style.bold);
  if (!font) return {};
  const std::wstring text = Widen(utf8);
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return {};
  HGDIOBJ old_font = SelectObject(dc, font);
  SIZE size{};
  Image image;
  if (GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size) && size.cx > 0 && size.cy > 0) {
    const BITMAPINFO info = DibHeader(size.cx, size.cy);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap) {
      HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
      SetBkMode(dc, OPAQUE);
      SetBkColor(dc, RGB(0, 0, 0));
      SetTextColor(dc, RGB(255, 255, 255));
      ExtTextOutW(dc, 0, 0, ETO_OPAQUE, nullptr, text.c_str(), static_cast<UINT>(text.size()), nullptr);
      GdiFlush();
      image.width = size.cx;
      image.height = size.cy;
      image.pixels.resize(static_cast<std::size_t>(size.cx) * size.cy);
      const auto* grey = static_cast<const std::uint32_t*>(bits);
      const std::uint32_t rgb = style.colour & 0x00FFFFFF;
      const std::uint32_t alpha = style.colour >> 24;
      for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        // Coverage: the brightest channel of white-on-black text.
        const std::uint32_t p = grey[i];
        const std::uint32_t coverage = std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF});
        image.pixels[i] = (coverage * alpha / 255) << 24 | rgb;
      }
      SelectObject(dc, old_bitmap);
      DeleteObject(bitmap);
    }
  }
  SelectObject(dc, old_font);
  DeleteDC(dc);
  return image;
}

}  // namespace mewlo::host::win32
