// Which cat frame the screen shows: the animation box read straight from the X
// server, sampled on a coarse grid, and matched to the nearest of the frames the
// build generated.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/platform.h"

struct _XDisplay;

namespace mewlo::bench {

// The screen of the measuring X server; the window is centred on it, its outer
// top-left corner at (kWindowLeft, kWindowTop).
constexpr int kScreenWidth = 1024, kScreenHeight = 768;
constexpr int kWindowLeft = 352, kWindowTop = 110;

// The part of the 320 x 480 picture the box shows inside its one-pixel edge;
// picture point (x, y) is window point (x + 1, y + 1).
constexpr int kBoxWidth = 316;
constexpr int kBoxHeight = 478;
inline int ScreenX(double picture_x) { return kWindowLeft + 1 + static_cast<int>(picture_x); }
inline int ScreenY(double picture_y) { return kWindowTop + 1 + static_cast<int>(picture_y); }

// Every kSampleStep-th pixel of the box in both directions, as RGB bytes.
using Signature = std::vector<std::uint8_t>;

// The box area of a window, 0xFFRRGGBB; false when the window cannot be read.
bool GrabBox(_XDisplay* display, unsigned long window, std::vector<std::uint32_t>& pixels);
// The signature of box pixels from GrabBox, or of a decoded frame (picture coordinates).
Signature SignatureOfBox(const std::vector<std::uint32_t>& pixels);
Signature SignatureOfFrame(const host::Image& frame);
// Mean absolute difference per colour channel, 0..255.
double Distance(const Signature& a, const Signature& b);

struct Match {
  int index = -1;
  double distance = 0;
};

// Named reference frames, and the nearest of them to what the screen shows.
class FrameSet {
 public:
  // Decodes the JPEG file; false (and nothing added) when it cannot be read.
  bool Add(const std::string& name, const std::string& path);
  // Frames that look exactly alike (the rest pose starts and ends every action,
  // an action may show a picture twice) are one picture on screen: of those the
  // first after `after` wins, the next one in the sequence being watched, else
  // the first of all.
  Match Nearest(const Signature& seen, int after = -1) const;
  const std::string& Name(int index) const { return names_[static_cast<std::size_t>(index)]; }
  const Signature& At(int index) const { return signatures_[static_cast<std::size_t>(index)]; }
  int size() const { return static_cast<int>(names_.size()); }

 private:
  std::vector<std::string> names_;
  std::vector<Signature> signatures_;
};

}  // namespace mewlo::bench
