/*
 * Builds the one window the program shows, as data that host::InitialiseHost turns into a real
 * window. A 320 x 547 frame is centred on screen and holds a 320 x 480 picture box with the
 * background, a hidden sprite template, two hidden timers, a caption label under the picture and a
 * Close button. The bindings table then links each control's events to handlers from the startup,
 * behaviour, sound-cue and pointer code. Each entry pairs a control id with an event kind and the
 * handler that event runs.
 */
#include "app/main_window.h"

#include "app/startup_shutdown.h"
#include "behaviour/behaviour_loop.h"
#include "behaviour/sound_cues.h"
#include "host/texts.h"
#include "pointer/hover_pointers.h"

namespace mewlo {
namespace {

// Collects a control's placement and visibility in one call. Only `ref.control` is copied into the
// description's id.
host::ControlDescription Control(std::string name, host::ControlKind kind, host::ControlRef ref, int left,
                                 int top, int width, int height, bool visible) {
  host::ControlDescription c;
  c.name = std::move(name);
  c.kind = kind;
  c.id = ref.control;
  c.left = left;
  c.top = top;
  c.width = width;
  c.height = height;
  c.visible = visible;
  return c;
}

}  // namespace

host::WindowDescription MainWindowDescription(const MainWindowPictures& pictures) {
  using K = host::ControlKind;
  host::WindowDescription w;
  w.id = kMainWindowId;
  // The window's own entry. Its 50, 50 position sits beside `centred = true`, and the 547 height
  // leaves room for the 64-pixel caption row below the 480-pixel picture.
  w.window = Control("", K::Window, kMainWindow, 50, 50, 320, 547, true);
  w.title = "MewloPC版  ";
  w.centred = true;
  w.icons = pictures.icons;

  // Same size as the 320 x 480 background picture, at the window's top-left. Clicks on it reach
  // OnCatMouseDown through the last binding.
  host::ControlDescription box = Control("动画框", K::AnimationBox, kAnimationBox, 0, 0, 320, 480, true);
  box.sunken_edge = true;
  box.picture = pictures.background;
  // The box's pointer is stored as the byte form of kHandPointerCode, not as a separate enum
  // field.
  const auto hand = host::IntToBytes(kHandPointerCode);
  box.pointer.assign(hand.begin(), hand.end());

  // The two timers are hidden and carry design positions only. Only the hover timer is given a
  // period here.
  host::ControlDescription sync_timer = Control("声音同步时钟", K::Timer, kSoundSyncTimer, 30, 3, 30, 30, false);
  host::ControlDescription hover_timer = Control("时钟1", K::Timer, kHoverTimer, 60, 6, 27, 24, false);
  hover_timer.timer_period = 100;
  // Starts at y 480, right under the picture box. The button beside it begins at x 169, one pixel
  // past the label's 168-pixel width, so the two never overlap.
  host::ControlDescription label = Control("标签1", K::Label, kCaptionLabel, 0, 480, 168, 64, true);
  label.text = "Mewlo  PC版  V1.1\rDovrin重制版";
  host::ControlDescription button = Control("按钮2", K::PushButton, kCloseButton, 169, 488, 144, 55, true);
  button.text = "关闭";

  // Creation order; the stacking order is its reverse, and no control covers another.
  w.controls = {box, Control("动画物体", K::AnimationObject, kSpriteTemplate, 3, 3, 24, 24, false),
                sync_timer, hover_timer, label, button};

  // Wraps a plain `void()` handler into the event signature and drops the EventArgs.
  // OnCatMouseDown is bound directly because it reads the arguments.
  const auto no_args = [](void (*handler)()) { return [handler](const host::EventArgs&) { handler(); }; };
  w.bindings = {
      {kMainWindow.control, host::kCreated, no_args(OnMainWindowCreated)},
      {kMainWindow.control, host::kFirstActivated, no_args(StartBehaviour)},
      {kMainWindow.control, host::kBeingDestroyed, no_args(OnMainWindowDestroyed)},
      {kCloseButton.control, host::kClicked, no_args(OnCloseButton)},
      {kHoverTimer.control, host::kTick, no_args(OnHoverTimer)},
      {kSoundSyncTimer.control, host::kTick, no_args(OnSoundCueTimer)},
      {kAnimationBox.control, host::kLeftButtonDown, OnCatMouseDown},
  };
  return w;
}

}  // namespace mewlo
