// The description of the program's one window: its controls, their design
// values, the pictures built into the program, and which handler each event runs.
#pragma once

#include <span>
#include <vector>

#include "behaviour/main_window_ids.h"
#include "host/controls.h"

namespace mewlo {

struct MainWindowPictures {
  std::span<const std::uint8_t> background;  // the cat in its alley, JPEG, 320 x 480
  std::vector<std::span<const std::uint8_t>> icons;
};

host::WindowDescription MainWindowDescription(const MainWindowPictures& pictures);

}  // namespace mewlo
