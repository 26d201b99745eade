#include "host/painter.h"

#include <cmath>
#include <string>
#include <tuple>

#include "host/caption_drag.h"
#include "host/draw.h"
#include "host/frame_log.h"
#include "host/host_context.h"
#include "host/pixel_scale.h"
#include "host/window_look.h"
#include "host/window_state.h"

namespace mewlo::host {
namespace {

constexpr int kTextPixels = 13;
constexpr std::uint32_t kBoxBackground = 0xFFFFFFFF;

// Text is rendered at the device's size, never enlarged from a smaller one.
const Image& TextImage(const std::string& text, std::uint32_t colour, int scale) {
  auto& text_cache = Context().texts;
  auto key = std::make_tuple(text, colour, scale);
  auto it = text_cache.find(key);
  if (it == text_cache.end()) {
    TextStyle style;
    style.pixel_size = kTextPixels * scale;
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

// Every Draw function takes window-pixel positions and `clip` in device
// pixels: `k` device pixels to a window pixel.
void DrawFace(PixelView frame, const WindowState& w, const PixelRect& clip, int k) {
  const WindowLook& look = CurrentWindowLook();
  const PixelRect all = ScaleRect({0, 0, w.self.width, w.self.height}, k);
  FillRect(frame, all, 0xFF000000u | look.face_top, clip);
  // The gradient spans the panel below the box, where the face is seen.
  int panel_top = 0;
  for (const ControlState& c : w.controls)
    if (c.design->kind == ControlKind::AnimationBox) panel_top = c.top + c.height;
  const PixelRect panel{0, panel_top, w.self.width, w.self.height - panel_top};
  FillGradient(frame, ScaleRect(panel, k), look.face_top, look.face_bottom, clip);
  if (look.glass > 0 && !panel.empty()) {
    // Glass: a bright sheen over the upper half of the panel and a highlight line.
    const auto sheen = static_cast<std::uint32_t>(look.glass * 110 / 255);
    FillGradient(frame, ScaleRect({panel.x, panel.y, panel.w, panel.h / 2}, k), sheen << 24 | 0xFFFFFF,
                 0x00FFFFFF, clip);
    const auto line = static_cast<std::uint32_t>(look.glass * 200 / 255);
    FillRect(frame, ScaleRect({panel.x, panel.y, panel.w, 1}, k), line << 24 | 0xFFFFFF, clip);
  }
}

void DrawBox(PixelView frame, const ControlState& box, const PixelRect& clip, int k) {
  const WindowLook& look = CurrentWindowLook();
  const PixelRect outer = ScaleRect(box.Bounds(), k);
  const PixelRect client = ScaleRect(BoxClientRect(box), k);
  // The client area is painted over in full below: the edge only where the
  // clip reaches past it (a frame of the cat never does).
  if (box.design->sunken_edge && Intersect(client, clip) != Intersect(outer, clip)) {
    FillRect(frame, outer, look.edge_light, clip);
    FillRect(frame, {outer.x, outer.y, outer.w - k, k}, look.edge_dark, clip);
    FillRect(frame, {outer.x, outer.y, k, outer.h - k}, look.edge_dark, clip);
  }
  const PixelRect inner = Intersect(client, clip);
  if (inner.empty()) return;
  // Draw from the topmost opaque sprite that covers the whole area: what lies
  // under it would be painted over anyway (the cat's frames cover the box).
  std::size_t first = 0;
  bool covered = false;
  for (std::size_t i = box.sprites.size(); i-- > 0;) {
    const Sprite& s = box.sprites[i];
    const Image& picture = box.PictureOf(s);
    if (!s.visible || picture.empty() || s.transparent) continue;
    const PixelRect at{client.x + static_cast<int>(std::floor(s.x)) * k,
                       client.y + static_cast<int>(std::floor(s.y)) * k, picture.width * k,
                       picture.height * k};
    if (Intersect(at, inner) == inner) {
      first = i;
      covered = true;
      break;
    }
  }
  if (!covered) {
    // The background colour only shows where the picture does not reach.
    if (box.background.width * k < client.w || box.background.height * k < client.h)
      FillRect(frame, client, kBoxBackground, inner);
    CopyImageScaled(frame, box.background, client.x, client.y, k, inner);
  }
  for (std::size_t i = first; i < box.sprites.size(); ++i) {
    const Sprite& sprite = box.sprites[i];
    const Image& picture = box.PictureOf(sprite);
    if (!sprite.visible || picture.empty()) continue;
    CopyImageScaled(frame, picture, client.x + static_cast<int>(std::floor(sprite.x)) * k,
                    client.y + static_cast<int>(std::floor(sprite.y)) * k, k, inner, sprite.transparent);
  }
}

void DrawLabel(PixelView frame, const ControlState& label, const PixelRect& clip, int k) {
  const PixelRect area = Intersect(ScaleRect(label.Bounds(), k), clip);
  if (area.empty()) return;
  int y = (label.top + 2) * k;
  for (const std::string& line : Lines(label.design->text)) {
    const Image& text = TextImage(line, CurrentWindowLook().label_text, k);
    BlendImage(frame, text, (label.left + 4) * k, y, area);
    y += std::max(text.height, kTextPixels * k) + k;
  }
}

void DrawButton(PixelView frame, const ControlState& button, const PixelRect& clip, int k) {
  const PixelRect r = ScaleRect(button.Bounds(), k);
  const PixelRect area = Intersect(r, clip);
  if (area.empty()) return;
  const WindowLook& look = CurrentWindowLook();
  const ButtonLook& b = look.button[std::clamp(button.button_state, 0, 2)];
  FillRoundedRect(frame, r, look.button_radius * k, b.top, b.bottom, b.border, area, k);
  const Image& text = TextImage(button.design->text, b.text, k);
  const int pressed = button.button_state == kButtonPressed ? k : 0;
  BlendImage(frame, text, r.x + (r.w - text.width) / 2 + pressed, r.y + (r.h - text.height) / 2 + pressed, area);
}

bool InsideBoxClient(const WindowState& w, const PixelRect& clip) {
  for (const ControlState& c : w.controls)
    if (c.visible && c.design->kind == ControlKind::AnimationBox && Intersect(BoxClientRect(c), clip) == clip)
      return true;
  return false;
}

// `clip` in window pixels.
void Compose(PixelView frame, const WindowState& w, const PixelRect& clip, int k) {
  const PixelRect device = ScaleRect(clip, k);
  if (!InsideBoxClient(w, clip)) DrawFace(frame, w, device, k);
  for (const ControlState& c : w.controls) {
    if (!c.visible) continue;
    switch (c.design->kind) {
      case ControlKind::AnimationBox: DrawBox(frame, c, device, k); break;
      case ControlKind::Label: DrawLabel(frame, c, device, k); break;
      case ControlKind::PushButton: DrawButton(frame, c, device, k); break;
      default: break;  // timers and the template object are never seen
    }
  }
}

}  // namespace

void PaintNow() {
  HostState& s = State();
  WindowState* w = LiveWindow();
  if (!w) {
    s.dirty.Clear();
    return;
  }
  // The canvas holds device pixels: `k` of them to a window pixel each way.
  const int k = std::max(1, s.scale);
  const int width = std::max(0, w->self.width), height = std::max(0, w->self.height);
  const PixelRect all{0, 0, width, height};
  if (s.composed_width != width * k || s.composed_height != height * k) {
    s.composed_width = width * k;
    s.composed_height = height * k;
    s.dirty.Clear();
    s.dirty.Add(all);
  }
  if (s.dirty.empty()) return;
  // Whatever moves or shows a caption repaints it, so this is the moment to look.
  UpdateDragAreas();
  // Asked for right before composing: the platform's pixels stay ours until
  // input is read again.
  const Canvas canvas = CurrentPlatform().WindowCanvas(width * k, height * k);
  if (!canvas.kept) {
    s.dirty.Clear();
    s.dirty.Add(all);
  }
  std::vector<PixelRect> rects = s.dirty.rects();
  s.dirty.Clear();
  if (canvas.pixels.empty()) return;  // a window of no size
  for (PixelRect& r : rects) {
    Compose(canvas.pixels, *w, r, k);
    r = ScaleRect(r, k);
  }
  CurrentPlatform().Present(rects);
  LogPresent(rects, k);
}

}  // namespace mewlo::host
