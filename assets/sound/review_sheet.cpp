// Spectrogram strips (Hann-windowed FFT, log frequency axis) and a level trace per
// sound, drawn with Cairo.
#include "assets/sound/review_sheet.h"

#include "assets/cairo_kit/cairo_kit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdio>

#include "assets/sound/loudness.h"
#include "assets/sound/synth.h"

namespace mewlo::sound {
namespace {

// Fft handles only power-of-two lengths, so this must stay a power of two; each bin spans kRate /
// kFft Hz.
constexpr int kFft = 1024;
// Sets the time scale of the strip and the level trace alike: 400 px per second over 2.5 s gives a
// 1000 px plot.
constexpr double kPixelsPerSecond = 400;
constexpr double kShownSeconds = 2.5;
constexpr int kLabelWidth = 240;
constexpr int kStripHeight = 96;
constexpr int kTraceHeight = 22;
constexpr int kGap = 10;
constexpr int kHeader = 34;
constexpr double kLowHz = 50, kHighHz = 20000;
constexpr const char* kFont = "sans-serif";

// Forward FFT, in place and unscaled: it reorders the input into bit-reversed order, then runs
// butterfly passes of length 2, 4, ... n; n must be a power of two.
void Fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  // j is i with its bits reversed; each step adds one to j from its top bit down, clearing the set
  // bits the carry passes. The i < j test swaps each pair only once.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    // The twiddle factor e^(-2πi/len); w steps through its powers across each butterfly group.
    const std::complex<double> step = std::polar(1.0, -2.0 * kPi / static_cast<double>(len));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (std::size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

// dB below a full-scale sine, 0 .. -100, mapped through a dark-to-bright ramp.
std::uint32_t Heat(double db) {
  static constexpr std::array<std::array<double, 3>, 5> kStops = {
      {{0, 0, 0.02}, {0.3, 0.05, 0.45}, {0.8, 0.15, 0.3}, {1.0, 0.6, 0.05}, {1.0, 1.0, 0.85}}};
  // Maps 0 dB to the last stop and -100 dB to the first. For -50 dB, x = 0.5 * 4 = 2, so i = 2 and
  // u = 0, giving exactly the third stop.
  const double x = std::clamp((db + 100.0) / 100.0, 0.0, 1.0) * (kStops.size() - 1);
  // At 0 dB or above, x = 4 would index past the table; capping i at 3 makes u = 1, which lands on
  // the last stop.
  const auto i = std::min<std::size_t>(static_cast<std::size_t>(x), kStops.size() - 2);
  const double u = x - static_cast<double>(i);
  std::uint32_t rgb = 0xFF000000u;
  for (int c = 0; c < 3; ++c) {
    const double v = kStops[i][static_cast<std::size_t>(c)] * (1 - u) + kStops[i + 1][static_cast<std::size_t>(c)] * u;
    // Channel 0 is red and goes to bits 16..23, so the word matches Cairo's xRGB pixel layout.
    rgb |= static_cast<std::uint32_t>(std::lround(v * 255)) << (16 - 8 * c);
  }
  return rgb;
}

// Averages each frame's channels; integer division drops a trailing partial frame.
std::vector<float> Mono(const GeneratedSound& s) {
  if (s.channels <= 1) return s.samples;
  std::vector<float> mono(s.samples.size() / static_cast<std::size_t>(s.channels));
  for (std::size_t i = 0; i < mono.size(); ++i) {
    float sum = 0;
    for (int c = 0; c < s.channels; ++c) sum += s.samples[i * static_cast<std::size_t>(s.channels) + static_cast<std::size_t>(c)];
    mono[i] = sum / static_cast<float>(s.channels);
  }
  return mono;
}

// Writes straight into the Cairo pixel buffer: one column for every kRate / 400 samples, each
// built from a Hann-windowed frame of kFft samples centred on that column's sample, with zeros
// past either end of the signal.
void DrawStrip(std::uint32_t* pixels, int stride_words, int x0, int y0, int width, const std::vector<float>& x) {
  const double hop = kRate / kPixelsPerSecond;
  std::vector<std::complex<double>> frame(kFft);
  for (int col = 0; col < width; ++col) {
    const double centre = col * hop;
    // Stops once the whole frame lies past the signal's end; the columns after that keep the
    // background.
    if (centre > static_cast<double>(x.size()) + kFft / 2.0) break;
    for (int k = 0; k < kFft; ++k) {
      const double at = centre - kFft / 2.0 + k;
      const double v = at >= 0 && at < static_cast<double>(x.size()) ? x[static_cast<std::size_t>(at)] : 0.0;
      frame[static_cast<std::size_t>(k)] = v * (0.5 - 0.5 * std::cos(2.0 * kPi * k / kFft));
    }
    Fft(frame);
    for (int row = 0; row < kStripHeight; ++row) {
      // Row 0 is the top: the highest band. Each row takes the loudest bin it spans.
      const double lo = kLowHz * std::pow(kHighHz / kLowHz, static_cast<double>(kStripHeight - 1 - row) / kStripHeight);
      const double hi = kLowHz * std::pow(kHighHz / kLowHz, static_cast<double>(kStripHeight - row) / kStripHeight);
      // A bin's index is frequency * kFft / kRate. Starting at 1 skips the DC bin. b1 is capped
      // below Nyquist and kept at least b0, so low rows narrower than one bin still read a bin.
      const int b0 = std::max(1, static_cast<int>(lo * kFft / kRate));
      const int b1 = std::max(b0, std::min(kFft / 2 - 1, static_cast<int>(hi * kFft / kRate)));
      double mag = 0;
      for (int b = b0; b <= b1; ++b) mag = std::max(mag, std::abs(frame[static_cast<std::size_t>(b)]));
      // A full-scale sine under a Hann window peaks near kFft/4 in its bin, so it reads about 0
      // dB. The 1e-12 keeps log10 off zero; Heat clamps the result to its darkest stop.
      const double db = 20.0 * std::log10(mag / (kFft / 4.0) + 1e-12);
      pixels[(y0 + row) * stride_words + x0 + col] = Heat(db);
    }
  }
}

}  // namespace

// Draws in two passes: the spectrograms are written as raw pixels first, then Cairo paints the
// text, grid, traces and markers over them.
bool WriteReviewSheet(const std::vector<ReviewEntry>& entries, const std::string& png_path) {
  const int plot_width = static_cast<int>(kPixelsPerSecond * kShownSeconds);
  const int width = kLabelWidth + plot_width + 20;
  const int row_height = kStripHeight + kTraceHeight + kGap;
  const int height = kHeader + row_height * static_cast<int>(entries.size()) + 24;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.12, 0.12, 0.13);
  cairo_paint(cr);
  // Cairo requires a flush before its pixel data is touched directly and mark_dirty afterwards;
  // without them, drawing mixed with the direct writes can be lost.
  cairo_surface_flush(surface);
  auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
  const int stride_words = cairo_image_surface_get_stride(surface) / 4;
  for (std::size_t e = 0; e < entries.size(); ++e) {
    const int y0 = kHeader + row_height * static_cast<int>(e);
    DrawStrip(pixels, stride_words, kLabelWidth, y0, plot_width, Mono(entries[e].sound));
  }
  cairo_surface_mark_dirty(surface);

  cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
  kit::Text(cr, 10, 22, 13,
            "Mewlo sounds: spectrogram 50 Hz - 20 kHz (log), 400 px/s; grey trace: peak level; "
            "green line: end of the action; loudness: loudest 100 ms, A-weighted, RMS dB", false, kFont);
  // Draws six grid lines, at 0, 0.5, ... 2.5 s.
  for (int s = 0; s <= static_cast<int>(kShownSeconds * 2); ++s) {
    const double x = kLabelWidth + s * kPixelsPerSecond / 2;
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_move_to(cr, x + 0.5, kHeader);
    cairo_line_to(cr, x + 0.5, height - 22);
    cairo_stroke(cr);
    char text[16];
    std::snprintf(text, sizeof text, "%.1f s", s / 2.0);
    cairo_set_source_rgb(cr, 0.7, 0.7, 0.7);
    kit::Text(cr, x + 3, height - 7, 13, text, false, kFont);
  }
  for (std::size_t e = 0; e < entries.size(); ++e) {
    const ReviewEntry& entry = entries[e];
    const int y0 = kHeader + row_height * static_cast<int>(e);
    const std::vector<float> mono = Mono(entry.sound);
    float peak = 0;
    // This peak is taken over the interleaved samples of every channel, while the trace below uses
    // the mono mix, so the two can differ for stereo sounds.
    for (float v : entry.sound.samples) peak = std::max(peak, std::fabs(v));
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
    kit::Text(cr, 10, y0 + 20, 14, entry.sound.name, false, kFont);
    char text[96];
    std::snprintf(text, sizeof text, "%.2f s  %s", entry.sound.Seconds(), entry.sound.channels == 2 ? "stereo" : "mono");
    cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
    kit::Text(cr, 10, y0 + 40, 12, text, false, kFont);
    std::snprintf(text, sizeof text, "loudness %.1f dB, peak %.1f dBFS", LoudnessDb(entry.sound.samples, entry.sound.channels),
                  20 * std::log10(peak + 1e-9));
    kit::Text(cr, 10, y0 + 58, 12, text, false, kFont);
    if (entry.budget_seconds > 0) {
      std::snprintf(text, sizeof text, "action ends at %.2f s", entry.budget_seconds);
      kit::Text(cr, 10, y0 + 76, 12, text, false, kFont);
    }
    // Level trace: the peak of each pixel's samples, on a dB scale.
    const int ty = y0 + kStripHeight + 2;
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.22);
    cairo_rectangle(cr, kLabelWidth, ty, plot_width, kTraceHeight - 2);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.75, 0.75, 0.78);
    const double per_px = kRate / kPixelsPerSecond;
    for (int col = 0; col < plot_width; ++col) {
      const auto a = static_cast<std::size_t>(col * per_px);
      const auto b = std::min(mono.size(), static_cast<std::size_t>((col + 1) * per_px));
      if (a >= mono.size()) break;
      float p = 0;
      for (std::size_t i = a; i < b; ++i) p = std::max(p, std::fabs(mono[i]));
      // Maps -60..0 dBFS onto the trace's height. A peak of 0.1 is -20 dB, giving 40 / 60 ≈ 0.67,
      // or about 13 of the 20 px.
      const double level = std::clamp((20 * std::log10(p + 1e-9) + 60) / 60, 0.0, 1.0);
      const double h = level * (kTraceHeight - 2);
      cairo_rectangle(cr, kLabelWidth + col, ty + kTraceHeight - 2 - h, 1, h);
    }
    // One fill paints every bar gathered into the path in the loop.
    cairo_fill(cr);
    if (entry.budget_seconds > 0) {
      // The marker is clamped to the plot's right edge; a thicker line shows that the action ends
      // after the shown 2.5 s.
      const double x = kLabelWidth + std::min(entry.budget_seconds, kShownSeconds) * kPixelsPerSecond;
      cairo_set_source_rgb(cr, 0.3, 1.0, 0.4);
      cairo_set_line_width(cr, entry.budget_seconds > kShownSeconds ? 4 : 2);
      cairo_move_to(cr, x, y0);
      cairo_line_to(cr, x, ty + kTraceHeight - 2);
      cairo_stroke(cr);
      cairo_set_line_width(cr, 1);
    }
  }
  // Only the context goes here; the surface lives on until the PNG has been written from it.
  cairo_destroy(cr);
  const bool ok = kit::WritePng(surface, png_path);
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace mewlo::sound
