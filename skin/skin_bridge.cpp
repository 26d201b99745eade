// The program's side of the skin interface: the engine library finds these two
// functions in the process by name and dresses the window through them.
#include "host/window_look.h"
#include "skin/engine/skin_host_interface.h"

namespace {

mewlo::host::ButtonLook FromSkin(const MewloSkinButtonLook& b) {
  return {b.top, b.bottom, b.border, b.text};
}

MewloSkinButtonLook ToSkin(const mewlo::host::ButtonLook& b) {
  return {b.top, b.bottom, b.border, b.text};
}

int Clamp(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

}  // namespace

extern "C" void MewloSkin_SetLook(const MewloSkinLook* skin) {
  // An engine built against another layout of the struct is ignored.
  if (skin == nullptr || skin->struct_size != sizeof(MewloSkinLook)) return;
  mewlo::host::WindowLook look;
  look.face_top = skin->face_top;
  look.face_bottom = skin->face_bottom;
  look.label_text = skin->label_text;
  for (int i = 0; i < 3; ++i) look.button[i] = FromSkin(skin->button[i]);
  look.button_radius = Clamp(skin->button_radius, 0, MEWLO_SKIN_MAX_RADIUS);
  look.edge_dark = skin->edge_dark;
  look.edge_light = skin->edge_light;
  look.glass = Clamp(skin->glass, 0, 255);
  mewlo::host::SetWindowLook(look);
}

extern "C" void MewloSkin_GetLook(MewloSkinLook* skin) {
  // The caller says how much room it has; another layout gets nothing.
  if (skin == nullptr || skin->struct_size != sizeof(MewloSkinLook)) return;
  const mewlo::host::WindowLook& look = mewlo::host::CurrentWindowLook();
  skin->face_top = look.face_top;
  skin->face_bottom = look.face_bottom;
  skin->label_text = look.label_text;
  for (int i = 0; i < 3; ++i) skin->button[i] = ToSkin(look.button[i]);
  skin->button_radius = look.button_radius;
  skin->edge_dark = look.edge_dark;
  skin->edge_light = look.edge_light;
  skin->glass = look.glass;
}
