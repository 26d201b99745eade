// Keyframed motion: a pose timeline for the cat and scalar tracks for the props,
// both eased between keys, indexed by frame (20 frames a second).
#pragma once

#include <functional>
#include <vector>

#include "assets/art/cat_rig.h"

namespace mewlo::art {

enum class Ease { Linear, In, Out, InOut, Back };
double ApplyEase(Ease e, double t);

// Starts in the standing pose at frame 0. Each key changes the pose of the key
// before it, so a key only names what moves.
class Timeline {
 public:
  Timeline();
  Timeline& To(double frame, const std::function<void(Pose&)>& change, Ease ease = Ease::InOut);
  Timeline& Hold(double frame);
  // Back to the standing pose.
  Timeline& Stand(double frame, Ease ease = Ease::InOut);
  Pose At(double frame) const;

 private:
  struct Key {
    double frame;
    Pose pose;
    Ease ease;
  };
  std::vector<Key> keys_;
};

// A number over time; before the first key it has the first key's value.
class Track {
 public:
  explicit Track(double start = 0);
  Track& To(double frame, double value, Ease ease = Ease::InOut);
  Track& Hold(double frame);
  double At(double frame) const;

 private:
  struct Key {
    double frame, value;
    Ease ease;
  };
  std::vector<Key> keys_;
};

// 0 outside [from, to], rising to 1 and falling back with eased ends of `ramp` frames.
double Window(double frame, double from, double to, double ramp);

}  // namespace mewlo::art
