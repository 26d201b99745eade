// The identifiers by which handlers address the main window and its controls,
// below every handler (app/, behaviour/, pointer/ include it; it includes only host/).
#pragma once

#include "host/controls.h"

namespace mewlo {

constexpr std::uint32_t kMainWindowId = 0x52010001;

constexpr host::ControlRef kMainWindow{kMainWindowId, 0x06010000};
constexpr host::ControlRef kCloseButton{kMainWindowId, 0x16011FDA};      // 按钮2
constexpr host::ControlRef kCaptionLabel{kMainWindowId, 0x16011FD8};     // 标签1
constexpr host::ControlRef kHoverTimer{kMainWindowId, 0x16011F99};       // 时钟1
constexpr host::ControlRef kSoundSyncTimer{kMainWindowId, 0x16010F75};   // 声音同步时钟
constexpr host::ControlRef kSpriteTemplate{kMainWindowId, 0x16010003};   // 动画物体
constexpr host::ControlRef kAnimationBox{kMainWindowId, 0x16010002};     // 动画框

// The mouse-pointer property's code for the hand: the box's pointer between spots.
constexpr std::int32_t kHandPointerCode = 14;

}  // namespace mewlo
