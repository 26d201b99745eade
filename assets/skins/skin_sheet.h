// Review picture of the skins: each theme's lower window panel as the window
// shows it, with its button in every state and with the glass on.
#pragma once

#include <string>
#include <vector>

#include "skin/engine/skin_format.h"

namespace mewlo::skins {

// Writes a PNG; false when it cannot be written.
bool WriteSkinSheet(const std::vector<skin::SkinTheme>& themes, const std::string& png_path);

}  // namespace mewlo::skins
