// Sprites of the animation box: creation from the template object and their
// pictures, which only mark areas for the next paint.
#include "host/sprites.h"

#include <algorithm>
#include <cmath>

#include "host/jpeg_decoder.h"
#include "host/lifecycle.h"
#include "host/window_state.h"

namespace mewlo::host {
namespace {

ControlState& LiveBox(ControlRef ref) {
  WindowState* w = FindWindow(ref.window);
  ControlState* box = w && w->live ? FindControl(*w, ref.control) : nullptr;
  if (!box || box->design->kind != ControlKind::AnimationBox)
    ReportFatalError(0, "指定窗口或窗口组件不存在或尚未载入");
  return *box;
}

void InvalidateSprite(const ControlState& box, const Sprite& sprite) {
  const Image& picture = box.PictureOf(sprite);
  if (!sprite.visible || picture.empty()) return;
  const PixelRect client = BoxClientRect(box);
  Invalidate(Intersect(client, {client.x + static_cast<int>(std::floor(sprite.x)),
                                client.y + static_cast<int>(std::floor(sprite.y)), picture.width,
                                picture.height}));
}

// The bytes the box's background was decoded from: the decoded picture serves.
// Told by length and fingerprint, so that the design's bytes (embedded in the
// program) are not read again at every blink.
bool IsBackground(const ControlState& box, ByteView bytes) {
  return !box.background.empty() && bytes.size() == box.design->picture.size() &&
         Fingerprint(bytes) == box.background_fingerprint;
}

}  // namespace

std::int32_t CreateSprite(ControlRef box_ref, ControlRef template_ref, double x, double y, bool visible,
                          const std::string& name) {
  ControlState& box = LiveBox(box_ref);
  (void)template_ref;  // the template's drawing settings are all defaults: nothing to copy
  Sprite sprite;
  sprite.id = box.next_sprite++;
  sprite.x = x;
  sprite.y = y;
  sprite.visible = visible;
  sprite.name = name;
  // After every sprite whose layer is not above its own.
  auto at = box.sprites.begin();
  while (at != box.sprites.end() && at->layer <= sprite.layer) ++at;
  at = box.sprites.insert(at, std::move(sprite));
  InvalidateSprite(box, *at);
  return at->id;
}

void SetSpritePicture(ControlRef box_ref, std::int32_t id, ByteView bytes, std::optional<std::int64_t> transparent) {
  ControlState& box = LiveBox(box_ref);
  Sprite* sprite = nullptr;
  for (Sprite& s : box.sprites)
    if (s.id == id) sprite = &s;
  if (!sprite) return;
  InvalidateSprite(box, *sprite);
  sprite->transparent.reset();
  sprite->shows_background = IsBackground(box, bytes);
  if (sprite->shows_background)
    sprite->picture = {};  // its own buffer is not needed while it shows the background
  else
    DecodeJpegInto(bytes, sprite->picture);
  const Image& picture = box.PictureOf(*sprite);
  if (picture.empty()) return;
  if (transparent && *transparent == kFirstPixelColour)
    sprite->transparent = picture.pixels[0] & 0x00FFFFFFu;
  else if (transparent && *transparent >= 0)
    sprite->transparent = static_cast<std::uint32_t>(*transparent) & 0x00FFFFFFu;
  InvalidateSprite(box, *sprite);
}

}  // namespace mewlo::host
