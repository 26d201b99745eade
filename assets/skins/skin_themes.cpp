// Theme design: most themes come from a few numbers (style, face hue and chroma,
// accent hue and chroma) run through fixed lightness recipes in OKLCH, so every
// theme has the same balance; the start-up theme is drawn by hand.
#include "skin_themes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <tuple>

#include "colour.h"

namespace mewlo::skins {
namespace {

enum class Style {
  kLight,   // pale face, pale buttons with a coloured edge
  kDark,    // dark face, light text, buttons lit by an accent edge
  kFilled,  // pale tinted face, buttons filled with the accent, white text
  kTinted,  // coloured mid-light face, pale buttons with a strong edge
};

struct ThemeSpec {
  const char* name;
  Style style;
  double hue, chroma;                // the face
  double accent_hue, accent_chroma;  // buttons and edges
  int radius;
  unsigned glass;
};

constexpr ThemeSpec kSpecs[kThemeCount] = {
    {"Porcelain", Style::kLight, 250, 0.006, 260, 0.06, 3, 140},
    {"Graphite", Style::kDark, 260, 0.008, 230, 0.09, 2, 120},
    {"Sakura", Style::kLight, 355, 0.035, 350, 0.13, 8, 150},
    {"Matcha", Style::kLight, 135, 0.040, 145, 0.11, 5, 130},
    {"Midnight", Style::kDark, 268, 0.060, 235, 0.13, 6, 170},
    {"Amber", Style::kFilled, 75, 0.045, 60, 0.15, 4, 140},
    {"Lagoon", Style::kTinted, 200, 0.050, 205, 0.11, 6, 150},
    {"Lavender", Style::kLight, 300, 0.040, 295, 0.12, 10, 160},
    {"Ember", Style::kDark, 30, 0.045, 40, 0.15, 4, 130},
    {"Slate", Style::kFilled, 240, 0.015, 245, 0.09, 2, 110},
    {"Forest", Style::kDark, 155, 0.050, 135, 0.12, 5, 140},
    {"Sand", Style::kTinted, 80, 0.040, 55, 0.10, 4, 120},
    {"Alley Dusk", Style::kDark, 0, 0, 0, 0, 0, 0},  // drawn by hand below
    {"Ocean", Style::kFilled, 235, 0.035, 250, 0.16, 6, 170},
    {"Coral", Style::kFilled, 30, 0.035, 25, 0.15, 9, 150},
    {"Mint", Style::kTinted, 165, 0.050, 175, 0.11, 7, 150},
    {"Plum", Style::kDark, 330, 0.060, 340, 0.14, 7, 160},
    {"Steel", Style::kTinted, 240, 0.020, 220, 0.06, 0, 100},
    {"Honey", Style::kLight, 90, 0.050, 75, 0.13, 6, 140},
    {"Aurora", Style::kDark, 285, 0.050, 175, 0.13, 8, 190},
    {"Rose Gold", Style::kTinted, 35, 0.035, 20, 0.09, 6, 150},
    {"Glacier", Style::kLight, 210, 0.055, 200, 0.10, 12, 200},
    {"Cocoa", Style::kDark, 55, 0.035, 65, 0.09, 4, 120},
    {"Citrus", Style::kFilled, 110, 0.050, 130, 0.16, 5, 130},
    {"Orchid", Style::kFilled, 320, 0.040, 315, 0.15, 10, 160},
    {"Denim", Style::kDark, 255, 0.050, 250, 0.09, 3, 130},
    {"Moss", Style::kTinted, 120, 0.040, 115, 0.10, 3, 120},
    {"Ruby", Style::kDark, 15, 0.070, 10, 0.16, 5, 150},
    {"Sky", Style::kTinted, 225, 0.060, 235, 0.12, 14, 180},
    {"Obsidian", Style::kDark, 290, 0.015, 300, 0.16, 6, 160},
    {"Peach", Style::kLight, 60, 0.040, 45, 0.12, 11, 150},
    {"Jade", Style::kDark, 170, 0.045, 165, 0.12, 6, 150},
    {"Sunset", Style::kDark, 350, 0.060, 55, 0.14, 8, 170},
};

constexpr int kHandDrawn = 13;
// OKLab distance between two looks of the button (see CheckThemes): a dark
// theme's hover, plainly seen, is about 0.09.
constexpr double kStatesApart = 0.08;

// Warm charcoal under the alley's concrete floor, cream text, amber-lit button.
MewloSkinLook AlleyDusk() {
  MewloSkinLook look{};
  look.face_top = 0xFF40352F;
  look.face_bottom = 0xFF221C19;
  look.label_text = 0xFFF6E9D8;
  look.button[MEWLO_SKIN_BUTTON_NORMAL] = {0xFF574940, 0xFF3A2F29, 0xFFE0913F, 0xFFFFF3E6};
  look.button[MEWLO_SKIN_BUTTON_HOVER] = {0xFF7A5E49, 0xFF564134, 0xFFFFB466, 0xFFFFFFFF};
  look.button[MEWLO_SKIN_BUTTON_PRESSED] = {0xFF2B221D, 0xFF3A2E27, 0xFFC26F24, 0xFFF2DCC2};
  look.button_radius = 8;
  look.edge_dark = 0xFF15110F;
  look.edge_light = 0xFF7A685C;
  return look;
}

MewloSkinButtonLook Button(std::uint32_t top, std::uint32_t bottom, std::uint32_t border,
                           std::uint32_t text) {
  return {top, bottom, border, text};
}

// The highest OKLCH lightness of this accent on which white text still reads.
double WhiteReadsBelow(double chroma, double hue) {
  double low = 0.2, high = 0.9;
  for (int i = 0; i < 30; ++i) {
    const double mid = (low + high) / 2;
    (Contrast(0xFFFFFFFF, Lch(mid, chroma, hue)) >= kMinimumContrast + 0.15 ? low : high) = mid;
  }
  return low;
}

MewloSkinLook Derive(const ThemeSpec& t) {
  const double h = t.hue, c = t.chroma, ah = t.accent_hue, ac = t.accent_chroma;
  MewloSkinLook look{};
  switch (t.style) {
    case Style::kLight:
    case Style::kFilled: {
      const double tint = t.style == Style::kFilled ? 1.3 : 1.0;
      look.face_top = Lch(0.975, c * 0.4 * tint, h);
      look.face_bottom = Lch(0.905, c * tint, h);
      look.label_text = Lch(0.32, std::min(ac * 0.6, 0.08), ah);
      look.edge_dark = Lch(0.64, c * 0.9, h);
      look.edge_light = Lch(0.99, c * 0.2, h);
      if (t.style == Style::kLight) {
        look.button[0] = Button(Lch(0.995, 0.008, ah), Lch(0.935, ac * 0.18, ah), Lch(0.66, ac * 0.7, ah),
                                Lch(0.28, ac * 0.35, ah));
        look.button[1] = Button(Lch(0.95, ac * 0.4, ah), Lch(0.87, ac * 0.6, ah), Lch(0.52, ac, ah),
                                Lch(0.24, ac * 0.4, ah));
        look.button[2] = Button(Lch(0.84, ac * 0.5, ah), Lch(0.90, ac * 0.35, ah), Lch(0.46, ac, ah),
                                Lch(0.20, ac * 0.4, ah));
      } else {
        // White text: the fills stay below the lightness where white still reads,
        // which depends on the hue (yellows must be far darker than blues).
        const double top = WhiteReadsBelow(ac, ah);
        look.button[0] = Button(Lch(top - 0.04, ac, ah), Lch(top - 0.11, ac, ah), Lch(top - 0.20, ac * 0.9, ah),
                                0xFFFFFFFF);
        // Hover deepens the fill (lighter would lose the white text); the press
        // goes darker still and turns the gradient over.
        look.button[1] = Button(Lch(top - 0.10, ac * 1.1, ah), Lch(top - 0.18, ac * 1.05, ah),
                                Lch(top - 0.28, ac * 0.9, ah), 0xFFFFFFFF);
        look.button[2] = Button(Lch(top - 0.26, ac, ah), Lch(top - 0.19, ac, ah), Lch(top - 0.34, ac * 0.9, ah),
                                Lch(0.95, ac * 0.1, ah));
      }
      break;
    }
    case Style::kTinted:
      look.face_top = Lch(0.90, c * 1.2, h);
      look.face_bottom = Lch(0.815, c * 1.5, h);
      look.label_text = Lch(0.25, std::min(ac * 0.6, 0.08), ah);
      look.edge_dark = Lch(0.55, c * 1.2, h);
      look.edge_light = Lch(0.96, c * 0.4, h);
      look.button[0] = Button(Lch(0.985, ac * 0.1, ah), Lch(0.92, ac * 0.25, ah), Lch(0.50, ac * 0.8, ah),
                              Lch(0.25, ac * 0.35, ah));
      look.button[1] = Button(Lch(0.935, ac * 0.45, ah), Lch(0.85, ac * 0.65, ah), Lch(0.42, ac, ah),
                              Lch(0.22, ac * 0.4, ah));
      look.button[2] = Button(Lch(0.78, ac * 0.5, ah), Lch(0.85, ac * 0.4, ah), Lch(0.40, ac, ah),
                              Lch(0.18, ac * 0.4, ah));
      break;
    case Style::kDark:
      look.face_top = Lch(0.37, c, h);
      look.face_bottom = Lch(0.25, c * 0.9, h);
      look.label_text = Lch(0.94, std::min(ac * 0.3, 0.04), ah);
      look.edge_dark = Lch(0.16, c * 0.6, h);
      look.edge_light = Lch(0.50, c, h);
      look.button[0] = Button(Lch(0.45, ac * 0.35, ah), Lch(0.36, ac * 0.3, ah), Lch(0.68, ac, ah),
                              Lch(0.97, 0.01, ah));
      look.button[1] = Button(Lch(0.52, ac * 0.5, ah), Lch(0.42, ac * 0.45, ah), Lch(0.78, ac, ah),
                              0xFFFFFFFF);
      look.button[2] = Button(Lch(0.28, ac * 0.4, ah), Lch(0.35, ac * 0.35, ah), Lch(0.60, ac, ah),
                              Lch(0.90, 0.02, ah));
      break;
  }
  look.button_radius = t.radius;
  return look;
}

// Moves `text` away from both backgrounds until it reads well; when it runs out
// of room, moves the backgrounds instead.
void MakeReadable(std::uint32_t& text, std::uint32_t& top, std::uint32_t& bottom) {
  auto worst = [&] { return std::min(Contrast(text, top), Contrast(text, bottom)); };
  const double direction = ToLab(text).l > ToLab(top).l ? 0.01 : -0.01;
  for (int i = 0; i < 100 && worst() < kMinimumContrast + 0.1; ++i) {
    const std::uint32_t moved = Shift(text, direction);
    if (moved == text) {
      top = Shift(top, -direction);
      bottom = Shift(bottom, -direction);
    } else {
      text = moved;
    }
  }
}

// The face's top row with the glass on: the window paints a white sheen of up
// to glass * 110 / 255 opacity there, fading down the panel.
std::uint32_t Glassed(std::uint32_t face, std::uint32_t glass) {
  const double alpha = glass * 110.0 / 255 / 255;
  auto channel = [&](int shift) {
    const double c = (face >> shift) & 0xFF;
    return static_cast<std::uint32_t>(std::lround(c + (255 - c) * alpha)) << shift;
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

}  // namespace

skin::SkinTheme MakeTheme(int number) {
  const ThemeSpec& spec = kSpecs[number - 1];
  skin::SkinTheme theme;
  theme.look = number == kHandDrawn ? AlleyDusk() : Derive(spec);
  theme.look.struct_size = sizeof(MewloSkinLook);
  theme.glass = number == kHandDrawn ? 150 : spec.glass;
  std::snprintf(theme.name, sizeof theme.name, "%s", spec.name);
  MakeReadable(theme.look.label_text, theme.look.face_top, theme.look.face_bottom);
  for (MewloSkinButtonLook& b : theme.look.button) MakeReadable(b.text, b.top, b.bottom);
  // Light label text loses contrast under the sheen: a softer glass keeps it.
  while (theme.glass > 40 && Contrast(theme.look.label_text, Glassed(theme.look.face_top, theme.glass)) <
                                 kMinimumContrast + 0.1)
    theme.glass -= 5;
  return theme;
}

std::vector<std::string> CheckThemes(const std::vector<skin::SkinTheme>& themes) {
  std::vector<std::string> problems;
  auto complain = [&](const skin::SkinTheme& t, const std::string& what, double value) {
    char number[32];
    std::snprintf(number, sizeof number, " (%.2f)", value);
    problems.push_back(std::string(t.name) + ": " + what + number);
  };
  for (const skin::SkinTheme& t : themes) {
    const MewloSkinLook& l = t.look;
    for (std::uint32_t face : {l.face_top, l.face_bottom, Glassed(l.face_top, t.glass)})
      if (Contrast(l.label_text, face) < kMinimumContrast) complain(t, "label text hard to read", Contrast(l.label_text, face));
    for (const MewloSkinButtonLook& b : l.button)
      for (std::uint32_t face : {b.top, b.bottom})
        if (Contrast(b.text, face) < kMinimumContrast) complain(t, "button text hard to read", Contrast(b.text, face));
  }
  // The button shows the pointer over it and a press: each state visibly apart
  // from the others, in its fill (what the eye takes in first) and its edge.
  auto apart = [](const MewloSkinButtonLook& a, const MewloSkinButtonLook& b) {
    return (LabDistance(a.top, b.top) + LabDistance(a.bottom, b.bottom)) / 2 + LabDistance(a.border, b.border) / 4;
  };
  for (const skin::SkinTheme& t : themes) {
    const auto& b = t.look.button;
    for (const auto& [x, y, what] : {std::tuple{MEWLO_SKIN_BUTTON_NORMAL, MEWLO_SKIN_BUTTON_HOVER, "hover"},
                                     {MEWLO_SKIN_BUTTON_NORMAL, MEWLO_SKIN_BUTTON_PRESSED, "pressed"},
                                     {MEWLO_SKIN_BUTTON_HOVER, MEWLO_SKIN_BUTTON_PRESSED, "pressed after hover"}})
      if (apart(b[x], b[y]) < kStatesApart) complain(t, std::string(what) + " button too like the other", apart(b[x], b[y]));
  }
  // Themes must look different: compare the face and the resting button.
  for (std::size_t i = 0; i < themes.size(); ++i)
    for (std::size_t j = i + 1; j < themes.size(); ++j) {
      const MewloSkinLook& a = themes[i].look;
      const MewloSkinLook& b = themes[j].look;
      const double d = LabDistance(a.face_top, b.face_top) + LabDistance(a.face_bottom, b.face_bottom) +
                       LabDistance(a.button[0].top, b.button[0].top) +
                       LabDistance(a.button[0].border, b.button[0].border);
      if (d < 0.08) {
        complain(themes[i], std::string("too close to ") + themes[j].name, d);
      }
    }
  return problems;
}

}  // namespace mewlo::skins
