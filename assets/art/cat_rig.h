// The cat as a parametric rig: every picture of it, still or moving, is one Pose
// drawn by DrawCat, so shape, outline and palette are the same in every frame.
#pragma once

#include <cairo.h>

#include <functional>

#include "assets/art/paint.h"

namespace mewlo::art {

// name, value in the standing pose. Positions are picture pixels of the standing
// cat; angles are degrees; the rest are 0..1 amounts unless noted.
#define MEWLO_POSE_FIELDS(X)                                                       \
  /* whole cat: moved, turned about the feet, squashed, brought nearer */           \
  X(body_x, 0) X(body_y, 0) X(body_rot, 0) X(body_sx, 1) X(body_sy, 1) X(zoom, 1)   \
  /* head, turned about the neck */                                                \
  X(head_x, 0) X(head_y, 0) X(head_rot, 0)                                         \
  /* ears: positive folds the ear outwards and down */                             \
  X(ear_l, 0) X(ear_r, 0)                                                          \
  /* eyes: upper lids close, lower lids rise (a happy squint), look -1..1 */       \
  X(lid_l, 0) X(lid_r, 0) X(low_l, 0) X(low_r, 0) X(look_x, 0) X(look_y, 0)        \
  X(pupil, 1) X(eye_size, 1) X(dizzy, 0) X(spin, 0) X(squeeze, 0) X(tears, 0)      \
  /* brows: -1 worried .. +1 angry, shown by brow_show */                          \
  X(brow, 0) X(brow_show, 0)                                                       \
  /* mouth */                                                                      \
  X(mouth_open, 0) X(mouth_wide, 1) X(smile, 0) X(fangs, 0) X(tongue, 0)           \
  X(tongue_side, 0) X(wavy, 0) X(cheek_puff, 0) X(mouth_x, 0) X(blush, 0)          \
  X(whisker, 0) X(nose_wrinkle, 0)                                                 \
  /* front paws, where they are; claws out; pads turned to the viewer */           \
  X(paw_lx, 149) X(paw_ly, 318) X(paw_rx, 169) X(paw_ry, 316) X(paw_l_rot, 0)      \
  X(paw_r_rot, 0) X(claws, 0) X(pads, 0)                                           \
  /* feet */                                                                       \
  X(foot_lx, 135) X(foot_ly, 452) X(foot_rx, 181) X(foot_ry, 452)                  \
  /* tail: swung, curled tighter, bristling, pulled straight to the right */       \
  X(tail_sway, 0) X(tail_curl, 0) X(tail_puff, 0) X(tail_pull, 0) X(bristle, 0)

struct Pose {
#define MEWLO_POSE_MEMBER(name, value) double name = value;
  MEWLO_POSE_FIELDS(MEWLO_POSE_MEMBER)
#undef MEWLO_POSE_MEMBER
};

Pose Blend(const Pose& a, const Pose& b, double t);
// The same movement done with the other side: left and right swap and turns reverse,
// measured from the standing pose, so the standing pose maps onto itself.
Pose Mirror(const Pose& p);

// Props drawn in the cat's layers. `behind` and `front` get picture coordinates;
// `held` comes after the head and before the front paws, in the cat's own
// (moved and turned) coordinates, so whatever the paws hold sits between them.
struct CatLayers {
  std::function<void(cairo_t*)> behind;
  std::function<void(cairo_t*)> held;
  std::function<void(cairo_t*)> front;
};

void DrawCat(cairo_t* cr, const Pose& pose, const CatLayers& layers = {});

// Where a point of the standing cat's body, or of its head, is in this pose.
Vec BodyToPicture(const Pose& pose, Vec point);
Vec HeadToPicture(const Pose& pose, Vec point);
// A point of a front paw's own frame (x along the forearm, towards the toes; the
// paw's centre at the origin) in picture coordinates.
Vec PawToPicture(const Pose& pose, bool left, Vec local);
// A point along the tail, 0 at its root and 1 at its tip, in picture coordinates.
Vec TailToPicture(const Pose& pose, double along);
// Sets the cat's own coordinates (as used by `held`) on top of the current ones.
void ApplyBodyTransform(cairo_t* cr, const Pose& pose);
void ApplyHeadTransform(cairo_t* cr, const Pose& pose);

// Landmarks of the standing cat (body coordinates; head ones in head coordinates).
inline constexpr Vec kMouthCentre{164, 218};
inline constexpr Vec kNoseCentre{164, 188};
inline constexpr Vec kForehead{161, 118};
inline constexpr Vec kEyeLeft{131, 155}, kEyeRight{190, 156};
inline constexpr Vec kHeadCentre{159, 175};
inline constexpr Vec kBellyCentre{160, 362};
inline constexpr Vec kRump{170, 425};

}  // namespace mewlo::art
