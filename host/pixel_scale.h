// The window's pixel scale on high-density screens: which whole factor the
// user and the desktop ask for, and the nearest-neighbour enlargement that
// keeps the pictures sharp. Plain code, shared by every platform backend.
#pragma once

#include <optional>
#include <string_view>

#include "host/platform.h"

namespace mewlo::host {

inline constexpr int kMaxPixelScale = 8;

// What the scale is chosen from, strongest first. Texts as the environment
// or the X resources give them; absent ones empty.
struct ScaleRequests {
  int option = 0;                    // --scale N; 0: not given
  std::string_view program_env = {};       // MEWLO_SCALE
  std::string_view desktop_env = {};       // GDK_SCALE
  std::string_view x_resources = {};       // the X resource string (Xft.dpi)
  std::optional<double> display_dpi = {};  // horizontal, as the display reports it
};

// The first request that names a usable scale wins; 1 when none does.
int ChooseScale(const ScaleRequests& requests);

// A whole number from 1 to kMaxPixelScale, or 0.
int ScaleFromText(std::string_view text);
// 96 dpi is scale 1; 192 and more scale 2, 288 and more 3, and so on.
int ScaleFromDpi(double dpi);
// The value of Xft.dpi in an X resource string ("Xft.dpi:\t192\n..."); nullopt when absent.
std::optional<double> XftDpi(std::string_view resources);

// Every pixel as a `scale` x `scale` square.
Image ScaleNearest(const Image& image, int scale);

// Device pixels to window pixels, rounding toward minus infinity.
inline int FloorDiv(int value, int scale) {
  return value >= 0 ? value / scale : -((-value + scale - 1) / scale);
}

inline PixelRect ScaleRect(const PixelRect& r, int scale) {
  return {r.x * scale, r.y * scale, r.w * scale, r.h * scale};
}

// A device-pixel area of the screen (a work area) in window pixels: the
// origin rounded down, the size to the whole window pixels it holds.
inline PixelRect WindowArea(const PixelRect& device, int scale) {
  return {FloorDiv(device.x, scale), FloorDiv(device.y, scale), device.w / scale, device.h / scale};
}

// A pointer picture grown with the window, its hot spot on the same pixel.
struct ScaledPointer {
  Image picture;
  int hot_x = 0;
  int hot_y = 0;
};
ScaledPointer ScalePointer(const Image& picture, int hot_x, int hot_y, int scale);

}  // namespace mewlo::host
