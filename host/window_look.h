// How the main window's face, label, button and box edge are painted. The plain
// look is the default; a skin engine may replace it through the program's
// exported skin interface.
#pragma once

#include <cstdint>

namespace mewlo::host {

// Colours are 0xAARRGGBB.
struct ButtonLook {
  std::uint32_t top = 0xFFF0F0F0;     // gradient, top to bottom
  std::uint32_t bottom = 0xFFE0E0E0;
  std::uint32_t border = 0xFF707070;
  std::uint32_t text = 0xFF000000;
};

struct WindowLook {
  std::uint32_t face_top = 0xFFF0F0F0;  // window face behind label and button
  std::uint32_t face_bottom = 0xFFF0F0F0;
  std::uint32_t label_text = 0xFF000000;
  ButtonLook button[3] = {  // normal, hover, pressed
      {},
      {0xFFE5F1FB, 0xFFD4E8F8, 0xFF0078D7, 0xFF000000},
      {0xFFCCE4F7, 0xFFB8D8F2, 0xFF005499, 0xFF000000},
  };
  int button_radius = 0;                  // rounded corners, pixels
  std::uint32_t edge_dark = 0xFFA0A0A0;   // the box's sunken edge: top and left
  std::uint32_t edge_light = 0xFFFFFFFF;  // bottom and right
  int glass = 0;  // 0..255: strength of the translucent glass over the lower panel
};

enum ButtonState { kButtonNormal = 0, kButtonHover = 1, kButtonPressed = 2 };

const WindowLook& CurrentWindowLook();
// Takes effect at the next paint; the whole window is repainted.
void SetWindowLook(const WindowLook& look);

}  // namespace mewlo::host
