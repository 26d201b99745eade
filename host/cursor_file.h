// Reads a cursor file (one directory, a device-independent bitmap with its AND
// mask) held in memory into a picture with straight alpha and its hotspot.
// Plain code over memory; any damaged or unsupported file gives nothing.
#pragma once

#include <optional>

#include "host/bytes.h"
#include "host/media.h"

namespace mewlo::host {

struct CursorPicture {
  Image image;
  int hot_x = 0;
  int hot_y = 0;
};

// The first image of the file; nullopt unless reserved = 0, type = 2, at least
// one image, and the image lies wholly inside the bytes.
std::optional<CursorPicture> ReadCursorFile(ByteView bytes);

}  // namespace mewlo::host
