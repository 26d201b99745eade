// Sprites in an animation box: created from a template object, each showing one
// picture (a JPEG), composed over the box's background at the next paint.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/controls.h"
#include "host/files.h"

namespace mewlo::host {

// The first sprite created in a box gets 1, each later one the next number.
std::int32_t CreateSprite(ControlRef box, ControlRef template_object, double x, double y,
                          bool visible = true, const std::string& name = {});

// Transparent colour: none (every pixel drawn), -2 the first pixel's colour, or 0xRRGGBB.
constexpr std::int64_t kFirstPixelColour = -2;

// Replaces the sprite's picture. Empty or undecodable bytes leave it without a
// picture, so the box's background shows; an unknown id does nothing.
void SetSpritePicture(ControlRef box, std::int32_t sprite, ByteView bytes,
                      std::optional<std::int64_t> transparent = std::nullopt);

}  // namespace mewlo::host
