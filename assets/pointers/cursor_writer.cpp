// Median-cut palette and the cursor file layout.
#include "assets/pointers/cursor_writer.h"

#include <algorithm>
#include <array>
#include <map>

namespace mewlo::pointers {
namespace {

// Reduces a picture's colours to a palette by median cut and lays out a single-image cursor file.
// EncodeCursor builds its palette with BuildPalette, maps each visible pixel to the nearest entry,
// and sets mask bits for transparent pixels. For a 128 canvas the parts are: a 22-byte directory,
// a 40-byte header, 1024 palette bytes, 16384 index bytes and 2048 mask bytes, which add up to
// kCursorFileBytes (19518). Channel 0 is red, 1 is green and 2 is blue.
int Channel(std::uint32_t rgb, int c) { return static_cast<int>((rgb >> (16 - 8 * c)) & 0xFF); }

struct Counted {
  std::uint32_t rgb;
  std::size_t count;
};

struct Box {
  std::vector<Counted> colours;
  // Reports the channel whose max minus min is largest through `range`; on a tie the earlier
  // channel wins.
  int WidestChannel(int& range) const {
    int best = 0;
    range = -1;
    for (int c = 0; c < 3; ++c) {
      int lo = 255, hi = 0;
      for (const Counted& k : colours) {
        lo = std::min(lo, Channel(k.rgb, c));
        hi = std::max(hi, Channel(k.rgb, c));
      }
      if (hi - lo > range) {
        range = hi - lo;
        best = c;
      }
    }
    return best;
  }
  // Averages the colours weighted by their counts and rounds. Red 100 with count 3 and red 200
  // with count 1 give 125.
  std::uint32_t Mean() const {
    std::array<double, 3> sum{};
    double n = 0;
    for (const Counted& k : colours) {
      for (int c = 0; c < 3; ++c) sum[static_cast<std::size_t>(c)] += Channel(k.rgb, c) * static_cast<double>(k.count);
      n += static_cast<double>(k.count);
    }
    std::uint32_t rgb = 0;
    for (int c = 0; c < 3; ++c)
      rgb |= static_cast<std::uint32_t>(sum[static_cast<std::size_t>(c)] / n + 0.5) << (16 - 8 * c);
    return rgb;
  }
};

// Uses squared RGB distance, and a tie keeps the lower index.
std::uint8_t Nearest(const std::vector<std::uint32_t>& palette, std::uint32_t rgb) {
  std::size_t best = 0;
  int best_distance = 1 << 30;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    int d = 0;
    for (int c = 0; c < 3; ++c) {
      const int e = Channel(palette[i], c) - Channel(rgb, c);
      d += e * e;
    }
    if (d < best_distance) {
      best_distance = d;
      best = i;
    }
  }
  return static_cast<std::uint8_t>(best);
}

void Put(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

std::vector<std::uint32_t> BuildPalette(const std::vector<std::uint32_t>& colours, std::size_t limit) {
  std::map<std::uint32_t, std::size_t> counts;
  // Alpha is dropped, so colours that differ only in alpha are counted together. The map also
  // keeps the palette in ascending RGB order when no reduction is needed.
  for (std::uint32_t c : colours) ++counts[c & 0xFFFFFF];
  std::vector<std::uint32_t> palette;
  if (counts.size() <= limit) {
    for (const auto& [rgb, n] : counts) palette.push_back(rgb);
    return palette;
  }
  std::vector<Box> boxes(1);
  for (const auto& [rgb, n] : counts) boxes[0].colours.push_back({rgb, n});
  // Only boxes with at least two colours and a spread of 1 or more are split. When none remain the
  // loop stops, so the palette can be shorter than `limit`.
  while (boxes.size() < limit) {
    // Split the box with the widest spread at the median of its pixels.
    std::size_t pick = boxes.size();
    int widest = 0, channel = 0;
    for (std::size_t b = 0; b < boxes.size(); ++b) {
      int range = 0;
      const int c = boxes[b].WidestChannel(range);
      if (boxes[b].colours.size() > 1 && range > widest) {
        widest = range;
        channel = c;
        pick = b;
      }
    }
    if (pick == boxes.size()) break;
    std::vector<Counted>& all = boxes[pick].colours;
    // Ties on the channel fall back to the whole RGB value, so the split is the same on every run.
    std::sort(all.begin(), all.end(), [channel](const Counted& a, const Counted& b) {
      return Channel(a.rgb, channel) != Channel(b.rgb, channel) ? Channel(a.rgb, channel) < Channel(b.rgb, channel)
                                                                : a.rgb < b.rgb;
    });
    std::size_t total = 0, half = 0, cut = 1;
    for (const Counted& k : all) total += k.count;
    // The loop stops before the last colour, so cut stays between 1 and size minus 1 and neither
    // half is empty. Counts 5, 1, 1, 1 give half = 5 at i = 0, and 10 >= 8, so the cut is after
    // the first colour.
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
      half += all[i].count;
      cut = i + 1;
      if (half * 2 >= total) break;
    }
    Box upper{std::vector<Counted>(all.begin() + static_cast<long>(cut), all.end())};
    all.resize(cut);
    boxes.push_back(std::move(upper));
  }
  for (const Box& b : boxes) palette.push_back(b.Mean());
  return palette;
}

std::vector<std::uint8_t> EncodeCursor(const host::Image& picture, int hot_x, int hot_y) {
  if (picture.width != kCanvas || picture.height != kCanvas ||
      picture.pixels.size() != static_cast<std::size_t>(kCanvas * kCanvas))
    return {};
  std::vector<std::uint32_t> visible;
  for (std::uint32_t p : picture.pixels)
    if (p >> 24) visible.push_back(p & 0xFFFFFF);
  // Entry 0 is black: every transparent pixel points at it.
  std::vector<std::uint32_t> palette = {0};
  // 255 built entries plus black make 256, which exactly fills the 1024-byte palette.
  for (std::uint32_t rgb : BuildPalette(visible, 255)) palette.push_back(rgb);

  std::vector<std::uint8_t> out(kCursorFileBytes, 0);
  Put(out, 2, 2, 2);  // type: cursor
  Put(out, 4, 1, 2);  // one image
  out[6] = kCanvas;
  out[7] = kCanvas;
  Put(out, 10, static_cast<std::uint32_t>(hot_x), 2);
  Put(out, 12, static_cast<std::uint32_t>(hot_y), 2);
  // The image data size (19496) and its offset just past the 22-byte directory.
  Put(out, 14, kCursorFileBytes - 22, 4);
  Put(out, 18, 22, 4);
  Put(out, 22, 40, 4);           // bitmap header size
  Put(out, 26, kCanvas, 4);      // width
  Put(out, 30, kCanvas * 2, 4);  // height: colour rows and mask rows together
  Put(out, 34, 1, 2);            // planes
  Put(out, 36, 8, 2);            // bits per pixel
  // Counts only the index bytes (128 × 128); the mask is not included.
  Put(out, 42, kCanvas * kCanvas, 4);
  constexpr std::size_t kPalette = 62, kColour = kPalette + 1024, kMask = kColour + kCanvas * kCanvas;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    // Entries are stored blue, green, red, and the fourth byte is left 0.
    out[kPalette + 4 * i + 0] = static_cast<std::uint8_t>(palette[i]);
    out[kPalette + 4 * i + 1] = static_cast<std::uint8_t>(palette[i] >> 8);
    out[kPalette + 4 * i + 2] = static_cast<std::uint8_t>(palette[i] >> 16);
  }
  // Caches each distinct colour so that Nearest runs once per colour, not once per pixel.
  std::map<std::uint32_t, std::uint8_t> index_of;
  for (int row = 0; row < kCanvas; ++row) {
    const int y = kCanvas - 1 - row;  // bottom row first
    for (int x = 0; x < kCanvas; ++x) {
      const std::uint32_t p = picture.pixels[static_cast<std::size_t>(y * kCanvas + x)];
      const auto at = static_cast<std::size_t>(row * kCanvas + x);
      if (p >> 24) {
        const std::uint32_t rgb = p & 0xFFFFFF;
        auto found = index_of.find(rgb);
        if (found == index_of.end()) {
          // Visible pixels never take entry 0 unless they are black themselves.
          std::vector<std::uint32_t> choices(palette.begin() + 1, palette.end());
          found = index_of.emplace(rgb, static_cast<std::uint8_t>(Nearest(choices, rgb) + 1)).first;
        }
        out[kColour + at] = found->second;
      } else {
        // Each mask row is 16 bytes (128 bits). A set bit marks a transparent pixel, whose index
        // byte stays 0, the black entry.
        out[kMask + static_cast<std::size_t>(row * 16 + x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
  }
  return out;
}

}  // namespace mewlo::pointers
