// The face of the fatal error box, drawn by ourselves so that its Chinese text
// shows in a font that has the glyphs: an error sign, the text's lines and an
// OK button. Plain code over memory; the backend puts it in a window of its own.
#pragma once

#include <functional>
#include <string>

#include "host/platform.h"
#include "host/window_look.h"

namespace mewlo::host {

// One line of text as a picture (Platform::RenderText).
using LinePainter = std::function<Image(const std::string& utf8, const TextStyle& style)>;

struct MessageBoxPicture {
  Image picture;     // the whole client area of the box
  PixelRect button;  // where the OK button lies in it
};

inline constexpr TextStyle kMessageBoxTextStyle{15, 0xFF000000, false};
inline constexpr const char* kMessageBoxButtonText = "确定";

// `text` breaks into lines at "\r\n" or "\n"; blank lines keep their height.
MessageBoxPicture DrawMessageBox(const std::string& text, ButtonState button,
                                 const LinePainter& paint_line);

}  // namespace mewlo::host
