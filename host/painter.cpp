#include "host/painter.h"

#include <cmath>
#include <map>
#include <string>

#include "host/draw.h"
#include "host/window_look.h"
#include "host/window_look_internal.h"
#include "host/window_state.h"

namespace mewlo::host {
namespace {

constexpr int kTextPixels = 13;
constexpr std::uint32_t kBoxBackground = 0xFFFFFFFF;

// Rendered text lines, kept until the look (and so the colour) changes.
std::map<std::pair<std::string, std::uint32_t>, Image> text_cache;

const Image& TextImage(const std::string& text, std::uint32_t colour) {
  auto key = std::make_pair(text, colour);
  auto it = text_cache.find(key);
  if (it == text_cache.end()) {
    TextStyle style;
    style.pixel_size = kTextPixels;
    style.colour = colour;
    it = text_cache.emplace(key, CurrentPlatform().RenderText(text, style)).first;
  }
  return it->second;
}

std::vector<std::string> Lines(const std::string& text) {
  // CR, LF and CR LF each break a line.
  std::vector<std::string> lines(1);
  char previous = 0;
  for (char ch : text) {
    if (ch == '\r' || (ch == '\n' && previous != '\r'))
      lines.emplace_back();
    else if (ch != '\n')
      lines.back() += ch;
    previous = ch;
  }
  return lines;
}

void DrawFace(Image& frame, const WindowState& w, const PixelRect& clip) {
  const WindowLook& look = CurrentWindowLook();
  const PixelRect all{0, 0, w.self.width, w.self.height};
  FillRect(frame, all, 0xFF000000u | look.face_top, clip);
  // The gradient spans the panel below the box, where the face is seen.
  int panel_top = 0;
  for (const ControlState& c : w.controls)
    if (c.design->kind == ControlKind::AnimationBox) panel_top = c.top + c.height;
  const PixelRect panel{0, panel_top, w.self.width, w.self.height - panel_top};
  FillGradient(frame, panel, look.face_top, look.face_bottom, clip);
  if (look.glass > 0 && !panel.empty()) {
    // Glass: a bright sheen over the upper half of the panel and a highlight line.
    const auto sheen = static_cast<std::uint32_t>(look.glass * 110 / 255);
    FillGradient(frame, {panel.x, panel.y, panel.w, panel.h / 2}, sheen << 24 | 0xFFFFFF, 0x00FFFFFF, clip);
    const auto line = static_cast<std::uint32_t>(look.glass * 200 / 255);
    FillRect(frame, {panel.x, panel.y, panel.w, 1}, line << 24 | 0xFFFFFF, clip);
  }
}

void DrawBox(Image& frame, const ControlState& box, const PixelRect& clip) {
  const WindowLook& look = CurrentWindowLook();
  const PixelRect outer = box.Bounds();
  if (box.design->sunken_edge) {
    FillRect(frame, outer, look.edge_light, clip);
    FillRect(frame, {outer.x, outer.y, outer.w - 1, 1}, look.edge_dark, clip);
    FillRect(frame, {outer.x, outer.y, 1, outer.h - 1}, look.edge_dark, clip);
  }
  const PixelRect client = BoxClientRect(box);
  const PixelRect inner = Intersect(client, clip);
  if (inner.empty()) return;
  // Draw from the topmost opaque sprite that covers the whole area: what lies
  // under it would be painted over anyway (the cat's frames cover the box).
  std::size_t first = 0;
  bool covered = false;
  for (std::size_t i = box.sprites.size(); i-- > 0;) {
    const Sprite& s = box.sprites[i];
    if (!s.visible || s.picture.empty() || s.transparent) continue;
    const PixelRect at{client.x + static_cast<int>(std::floor(s.x)), client.y + static_cast<int>(std::floor(s.y)),
                       s.picture.width, s.picture.height};
    if (Intersect(at, inner) == inner) {
      first = i;
      covered = true;
      break;
    }
  }
  if (!covered) {
    // The background colour only shows where the picture does not reach.
    if (box.background.width < client.w || box.background.height < client.h)
      FillRect(frame, client, kBoxBackground, inner);
    CopyImage(frame, box.background, client.x, client.y, inner);
  }
  for (std::size_t i = first; i < box.sprites.size(); ++i) {
    const Sprite& sprite = box.sprites[i];
    if (!sprite.visible || sprite.picture.empty()) continue;
    CopyImage(frame, sprite.picture, client.x + static_cast<int>(std::floor(sprite.x)),
              client.y + static_cast<int>(std::floor(sprite.y)), inner, sprite.transparent);
  }
}

void DrawLabel(Image& frame, const ControlState& label, const PixelRect& clip) {
  const PixelRect area = Intersect(label.Bounds(), clip);
  if (area.empty()) return;
  int y = label.top + 2;
  for (const std::string& line : Lines(label.design->text)) {
    const Image& text = TextImage(line, CurrentWindowLook().label_text);
    BlendImage(frame, text, label.left + 4, y, area);
    y += std::max(text.height, kTextPixels) + 1;
  }
}

void DrawButton(Image& frame, const ControlState& button, const PixelRect& clip) {
  const PixelRect area = Intersect(button.Bounds(), clip);
  if (area.empty()) return;
  const WindowLook& look = CurrentWindowLook();
  const ButtonLook& b = look.button[std::clamp(button.button_state, 0, 2)];
  const PixelRect r = button.Bounds();
  FillRoundedRect(frame, r, look.button_radius, b.top, b.bottom, b.border, area);
  const Image& text = TextImage(button.design->text, b.text);
  const int pressed = button.button_state == kButtonPressed ? 1 : 0;
  BlendImage(frame, text, r.x + (r.w - text.width) / 2 + pressed, r.y + (r.h - text.height) / 2 + pressed, area);
}

bool InsideBoxClient(const WindowState& w, const PixelRect& clip) {
  for (const ControlState& c : w.controls)
    if (c.visible && c.design->kind == ControlKind::AnimationBox && Intersect(BoxClientRect(c), clip) == clip)
      return true;
  return false;
}

void Compose(Image& frame, const WindowState& w, const PixelRect& clip) {
  if (!InsideBoxClient(w, clip)) DrawFace(frame, w, clip);
  for (const ControlState& c : w.controls) {
    if (!c.visible) continue;
    switch (c.design->kind) {
      case ControlKind::AnimationBox: DrawBox(frame, c, clip); break;
      case ControlKind::Label: DrawLabel(frame, c, clip); break;
      case ControlKind::PushButton: DrawButton(frame, c, clip); break;
      default: break;  // timers and the template object are never seen
    }
  }
}

bool hooked = false;

}  // namespace

void PaintNow() {
  if (!hooked) {
    hooked = true;
    OnWindowLookChanged([] {
      text_cache.clear();
      InvalidateAll();
    });
  }
  HostState& s = State();
  WindowState* w = LiveWindow();
  if (!w) {
    s.dirty.Clear();
    return;
  }
  if (s.frame.width != w->self.width || s.frame.height != w->self.height) {
    s.frame.width = std::max(0, w->self.width);
    s.frame.height = std::max(0, w->self.height);
    s.frame.pixels.assign(static_cast<std::size_t>(s.frame.width) * static_cast<std::size_t>(s.frame.height), 0);
    s.dirty.Clear();
    s.dirty.Add({0, 0, s.frame.width, s.frame.height});
  }
  if (s.dirty.empty()) return;
  const std::vector<PixelRect> rects = s.dirty.rects();
  s.dirty.Clear();
  for (const PixelRect& r : rects) Compose(s.frame, *w, r);
  CurrentPlatform().Present(s.frame, rects);
}

}  // namespace mewlo::host
