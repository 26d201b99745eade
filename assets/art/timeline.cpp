// Keyframe interpolation for poses and prop tracks.
#include "assets/art/timeline.h"

#include <algorithm>
#include <cmath>

namespace mewlo::art {

// Turns keyframes into a value at any frame. ApplyEase reshapes a 0..1 progress. Interpolate scans
// the keys in stored order, stops at the first key at or past the frame, and mixes that key's
// value with the one before it. Timeline and Track only append keys, so frames should be given in
// rising order. Each Timeline key copies the previous key's pose before changing it, so poses
// build up until Stand resets to the default Pose.
double ApplyEase(Ease e, double t) {
  t = Clamp01(t);
  switch (e) {
    case Ease::Linear: return t;
    case Ease::In: return t * t;
    case Ease::Out: return 1 - (1 - t) * (1 - t);
    case Ease::InOut: return t * t * (3 - 2 * t);
    case Ease::Back: {
      // Overshoots a little and settles: a snappy cartoon move.
      constexpr double c1 = 1.70158, c3 = c1 + 1;
      // Starts at 0 when t is 0 and ends at 1 when t is 1, but passes above 1 in between: t = 0.5
      // gives u = -0.5 and about 1.088.
      const double u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

namespace {

// The value at `frame`: the first key's before it, the last key's after it,
// and between two keys `mix` of theirs, eased by the later key's ease.
template <typename Key, typename Value, typename Mix>
Value Interpolate(const std::vector<Key>& keys, double frame, Value Key::*value, const Mix& mix) {
  if (frame <= keys.front().frame) return keys.front().*value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (frame <= b.frame) {
      const double span = b.frame - a.frame;
      // Two keys on the same frame have a span of 0, so the later value is taken at once instead
      // of dividing by zero.
      const double t = span > 0 ? (frame - a.frame) / span : 1.0;
      return mix(a.*value, b.*value, ApplyEase(b.ease, t));
    }
  }
  return keys.back().*value;
}

}  // namespace

Timeline::Timeline() { keys_.push_back({0, Pose{}, Ease::Linear}); }

Timeline& Timeline::To(double frame, const std::function<void(Pose&)>& change, Ease ease) {
  // The change edits a copy of the last pose, so a key only names what moves.
  Pose next = keys_.back().pose;
  change(next);
  keys_.push_back({frame, next, ease});
  return *this;
}

Timeline& Timeline::Hold(double frame) {
  keys_.push_back({frame, keys_.back().pose, Ease::Linear});
  return *this;
}

Timeline& Timeline::Stand(double frame, Ease ease) {
  keys_.push_back({frame, Pose{}, ease});
  return *this;
}

Pose Timeline::At(double frame) const { return Interpolate(keys_, frame, &Key::pose, Blend); }

Track::Track(double start) { keys_.push_back({0, start, Ease::Linear}); }

Track& Track::To(double frame, double value, Ease ease) {
  keys_.push_back({frame, value, ease});
  return *this;
}

Track& Track::Hold(double frame) {
  keys_.push_back({frame, keys_.back().value, Ease::Linear});
  return *this;
}

double Track::At(double frame) const {
  return Interpolate(keys_, frame, &Key::value, [](double a, double b, double t) { return a + (b - a) * t; });
}

double Window(double frame, double from, double to, double ramp) {
  if (frame <= from || frame >= to) return 0;
  // With from 10, to 30 and ramp 5, frame 12 gives up = InOut(0.4) = 0.352, while down clamps to
  // 1, so the result is 0.352.
  const double up = ApplyEase(Ease::InOut, (frame - from) / ramp);
  const double down = ApplyEase(Ease::InOut, (to - frame) / ramp);
  return std::min(up, down);
}

}  // namespace mewlo::art
