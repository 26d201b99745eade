// Recipes of the cat's own noises: hiss, purr, meows, chatter, the sneeze and the
// yelps after a stomped foot. Voices are formant-filtered harmonics; a cat's tract
// is shorter than ours, so its vowels are the human ones scaled up.
#include <algorithm>
#include <cmath>

#include "assets/sound/recipes.h"

namespace mewlo::sound::recipe {
namespace {

constexpr double kCatTract = 1.35;

Vowel Cat(const Vowel& v) { return Scaled(v, kCatTract); }

// A foot hitting the floor hard: a falling low thump, the slap of the pad, a tick.
Signal Stomp(Rng& rng, double from_hz, double weight) {
  Signal thump = Levelled(Ping(from_hz, 40, 0.025, 0.08 * weight, 0.35));
  Signal pad = WhiteNoise(0.15, rng);
  Filter(pad, Biquad::LowPass(1100, 0.8));
  Shape(pad, [](double t) { return std::min(1.0, t / 0.0008) * std::exp(-t / 0.022); });
  Signal tick = WhiteNoise(0.006, rng);
  Filter(tick, Biquad::HighPass(2500, 0.7));
  Shape(tick, [](double t) { return std::exp(-t / 0.0015); });
  Signal out = thump;
  MixInto(out, Levelled(pad), 0.0, 0.75);
  MixInto(out, Levelled(tick), 0.0, 0.25);
  return out;
}

}  // namespace

Signal Hiss() {
  Rng rng(0x41A6E1);
  const double length = 0.74;
  Signal hiss = WhiteNoise(length, rng);
  Filter(hiss, Biquad::HighPass(1700, 0.7));
  Filter(hiss, Biquad::Peak(4300, 1.3, 9));
  Filter(hiss, Biquad::Peak(7600, 1.6, 5));
  Filter(hiss, Biquad::LowPass(12500, 0.7));
  // Breath pushed out in uneven shoves.
  Wander shove(rng, 9);
  const Curve swell{{0, 0}, {0.025, 1}, {0.12, 0.75}, {0.45, 0.9}, {0.62, 0.7}, {length, 0}};
  Shape(hiss, [&](double t) { return swell.At(t) * (0.8 + 0.2 * shove.Next()); });
  hiss = Levelled(hiss);
  // The spit that opens a hiss: a short hard burst of wide noise.
  Signal spit = WhiteNoise(0.1, rng);
  Filter(spit, Biquad::HighPass(500, 0.7));
  Shape(spit, [](double t) { return std::min(1.0, t / 0.002) * std::exp(-t / 0.018); });
  MixInto(hiss, Levelled(spit), 0.0, 0.9);
  // A low growl under it.
  const Vowel a = Cat(vowels::kA);
  const Signal growl = Voice({{0, 95, 0, a, 0.5, 0.45},
                              {0.1, 100, 1, a, 0.4, 0.45},
                              {0.55, 92, 0.9, a, 0.4, 0.45},
                              {length, 85, 0, a, 0.6, 0.45}},
                             {.jitter = 0.05, .rough = 0.8, .tilt = 1.3}, rng);
  MixInto(hiss, Levelled(growl), 0.0, 0.25);
  return hiss;
}

Signal Purr() {
  Rng rng(0x9022);
  const double length = 1.45;
  Signal out(SamplesFor(length));
  // Out-breath, a short pause, in-breath: each a run of laryngeal bursts ~25 a second.
  const Curve breath{{0, 0}, {0.07, 1}, {0.6, 0.9}, {0.7, 0}, {0.77, 0}, {0.86, 0.7}, {1.34, 0.65}, {length, 0}};
  const Curve rate{{0, 27}, {0.7, 25}, {0.77, 22.5}, {length, 21.5}};
  Phase pulse;
  double last = 0, burst = 1;
  Svf chest, throat, nose;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double ph = pulse.Advance(rate.At(t));
    if (ph < last) burst = rng.Uniform(0.7, 1.0);
    last = ph;
    const double shape = ph < 0.5 ? std::pow(std::sin(kPi * ph / 0.5), 2) : 0.0;
    const bool inhaling = t > 0.74;
    const float x = static_cast<float>(rng.Bipolar() * shape * burst * breath.At(t));
    const float y = chest.Process(x, 170, 1.6).band + 0.7f * throat.Process(x, 480, 2.2).band +
                    (inhaling ? 0.35f : 0.18f) * nose.Process(x, 1300, 2.0).band;
    out[i] = y;
  }
  Filter(out, Biquad::LowPass(2500, 0.7));
  return out;
}

Signal GroaningMeow() {
  Rng rng(0x3E55);
  const Vowel m = Cat(vowels::kM), e = Cat(vowels::kE), a = Cat(vowels::kA), o = Cat(vowels::kO),
              u = Cat(vowels::kU);
  return Voice({{0, 360, 0, m, 1, 0.1},
                {0.06, 380, 0.6, m, 1, 0.1},
                {0.16, 440, 0.9, e, 0.2, 0.08},
                {0.32, 480, 1.0, a, 0, 0.1},
                {0.62, 420, 0.95, o, 0.1, 0.12},
                {0.9, 360, 0.7, u, 0.35, 0.15},
                {1.08, 320, 0, u, 0.7, 0.2}},
               {.jitter = 0.015, .vibrato_hz = 5.5, .vibrato = 0.025, .rough = 0.4, .tilt = 0.75}, rng);
}

Signal TrillQuestion() {
  Rng rng(0x7A1C);
  const Vowel m = Cat(vowels::kM), e = Cat(vowels::kE), a = Cat(vowels::kA), o = Cat(vowels::kO);
  Signal out = Voice({{0, 500, 0, m, 1, 0.15},
                      {0.03, 520, 0.7, m, 1, 0.15},
                      {0.13, 540, 0.8, e, 0.5, 0.12},
                      {0.22, 600, 1.0, a, 0, 0.1},
                      {0.34, 760, 0.9, o, 0.1, 0.12},
                      {0.42, 820, 0, o, 0.4, 0.2}},
                     {.jitter = 0.012, .tilt = 0.7}, rng);
  // The rolled "rr" of the opening: the voice flutters ~24 times a second.
  Shape(out, [](double t) { return t < 0.17 ? 0.55 + 0.45 * std::sin(2.0 * kPi * 24 * t) : 1.0; });
  return out;
}

Signal Yawn() {
  Rng rng(0x9A3E);
  const Vowel m = Cat(vowels::kM), a = Cat(vowels::kA), o = Cat(vowels::kO), u = Cat(vowels::kU);
  // A breathy "haaaoum": the jaw opens on a rising sigh, holds wide, falls and
  // closes as the mouth on screen shuts (0.75 s after the cue), a little hum after.
  return Voice({{0, 300, 0, a, 0.2, 0.7},
                {0.08, 360, 0.5, a, 0, 0.6},
                {0.25, 470, 0.9, a, 0, 0.5},
                {0.42, 440, 1.0, Mix(a, o, 0.4), 0, 0.45},
                {0.58, 330, 0.75, o, 0.1, 0.5},
                {0.72, 250, 0.4, u, 0.5, 0.55},
                {0.8, 230, 0.18, m, 1, 0.3},
                {0.86, 220, 0, m, 1, 0.3}},
               {.jitter = 0.01, .vibrato_hz = 4.5, .vibrato = 0.012, .rough = 0.15, .tilt = 1.1}, rng);
}

Signal Sneeze() {
  Rng rng(0x5EE2E);
  Signal out = Silence(1.42);
  const Vowel a = Scaled(vowels::kA, 1.2), u = Scaled(vowels::kU, 1.2);
  // Three gasps, each higher and louder; the last is held, then stops dead.
  struct Gasp {
    double at, length, from, to, loud;
  };
  for (const Gasp g : {Gasp{0.04, 0.22, 380, 430, 0.45}, Gasp{0.33, 0.24, 440, 520, 0.6},
                       Gasp{0.64, 0.29, 520, 640, 0.8}}) {
    const Signal ah = Voice({{0, g.from, 0, a, 0.3, 0.6},
                             {g.length * 0.35, (g.from + g.to) / 2, 1, a, 0, 0.5},
                             {g.length * 0.92, g.to, 1, a, 0, 0.45},
                             {g.length, g.to, 0, a, 0, 0.5}},
                            {.jitter = 0.02}, rng);
    MixInto(out, Levelled(ah), g.at, g.loud * 0.75);
  }
  // "CH": a burst of air through the teeth.
  Signal ch = WhiteNoise(0.3, rng);
  Filter(ch, Biquad::HighPass(2200, 0.7));
  Filter(ch, Biquad::Peak(4000, 1.0, 8));
  Shape(ch, [](double t) { return std::min(1.0, t / 0.003) * std::exp(-t / 0.05); });
  MixInto(out, Levelled(ch), 0.98, 1.0);
  // "OO": voiced, falling, breathy.
  const Signal oo = Voice({{0, 680, 0, u, 0.3, 0.4},
                           {0.03, 660, 1, u, 0.1, 0.35},
                           {0.2, 520, 0.7, u, 0.2, 0.4},
                           {0.38, 420, 0, u, 0.5, 0.5}},
                          {.jitter = 0.02, .rough = 0.15}, rng);
  MixInto(out, Levelled(oo), 1.01, 0.85);
  return out;
}

Signal StompAndYelp(int variant) {
  Rng rng(variant == 0 ? 0xF003 : 0xF004);
  Signal out = Silence(1.15);
  const Vowel m = Cat(vowels::kM), i = Cat(vowels::kI), e = Cat(vowels::kE), a = Cat(vowels::kA),
              u = Cat(vowels::kU);
  const VoiceStyle pained{.jitter = 0.025, .vibrato_hz = 7, .vibrato = 0.03, .rough = 0.3, .tilt = 0.7};
  if (variant == 0) {
    MixInto(out, Stomp(rng, 150, 1.0), 0.01, 1.0);
    // "yeOW!"
    const Signal yelp = Voice({{0, 720, 0, i, 0, 0.15},
                               {0.03, 780, 1, i, 0, 0.12},
                               {0.12, 1000, 1, a, 0, 0.1},
                               {0.32, 820, 0.85, a, 0, 0.12},
                               {0.5, 620, 0, u, 0.3, 0.2}},
                              pained, rng);
    MixInto(out, Levelled(yelp), 0.17, 0.8);
  } else {
    // A heavier stomp that bounces once, then "mrrAOW-ow".
    MixInto(out, Stomp(rng, 125, 1.3), 0.01, 1.0);
    MixInto(out, Stomp(rng, 110, 0.6), 0.1, 0.35);
    const Signal yelp = Voice({{0, 560, 0, m, 1, 0.15},
                               {0.05, 600, 0.8, m, 0.8, 0.12},
                               {0.14, 860, 1, e, 0, 0.1},
                               {0.3, 800, 0.95, a, 0, 0.12},
                               {0.42, 620, 0.6, u, 0.2, 0.15},
                               {0.48, 700, 0.8, a, 0, 0.12},
                               {0.62, 480, 0, u, 0.5, 0.2}},
                              pained, rng);
    MixInto(out, Levelled(yelp), 0.22, 0.8);
  }
  return out;
}

}  // namespace mewlo::sound::recipe
