// Recipes of everything that is not the cat's voice: claws, cymbal, milk, eating,
// farts, dizzy stars and the pie in the face.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "assets/sound/recipes.h"

namespace mewlo::sound::recipe {
namespace {

double LogUniform(Rng& rng, double lo, double hi) { return lo * std::pow(hi / lo, rng.Uniform()); }

// A bell-like strike: the partials of a small metal bar.
Signal Twinkle(double hz, double decay) {
  Signal s = Ping(hz, hz, 1, decay, decay * 5);
  MixInto(s, Ping(hz * 2.76, hz * 2.76, 1, decay * 0.45, decay * 3), 0, 0.35);
  MixInto(s, Ping(hz * 5.40, hz * 5.40, 1, decay * 0.2, decay * 2), 0, 0.15);
  return s;
}

// Squeezed air through a flapping opening: pulses at `pitch` with uneven spacing
// and strength, through the resonance of the cheeks.
struct Flap {
  Curve pitch, loud, resonance;
  double q, uneven, air;
};

Signal Flapping(const Flap& f, double seconds, Rng& rng) {
  Signal out(SamplesFor(seconds));
  Phase cycle;
  Svf cheeks;
  Biquad air = Biquad::BandPass(1100, 0.8);
  Wander wobble(rng, 12);
  double last = 0, strength = 1, duty = 0.3;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double hz = f.pitch.At(t) * (1.0 + f.uneven * wobble.Next());
    const double ph = cycle.Advance(hz);
    if (ph < last) {
      strength = rng.Uniform(0.45, 1.0);
      duty = rng.Uniform(0.2, 0.4);
    }
    last = ph;
    const double pulse = ph < duty ? std::pow(std::sin(kPi * ph / duty), 2) * strength : 0.0;
    const Svf::Out y = cheeks.Process(static_cast<float>(pulse), f.resonance.At(t), f.q);
    const float hiss = air.Process(static_cast<float>(rng.Bipolar()));
    out[i] = static_cast<float>(f.loud.At(t) * (0.7 * y.low + 0.5 * y.band + f.air * 4.0 * hiss * (0.3 + pulse)));
  }
  Filter(out, Biquad::LowPass(3200, 0.7));
  return out;
}

}  // namespace

Signal ClawsOnGlass() {
  Rng rng(0x5C2A7C);
  Signal out = Silence(1.55);
  // Four strokes of three claws; each claw sticks and slips at its own pitch,
  // and the glass rings at a few fixed resonances.
  struct Stroke {
    double at, length, pitch, rise;
  };
  for (const Stroke st : {Stroke{0.03, 0.3, 1500, 1.25}, Stroke{0.4, 0.33, 1750, 1.18},
                          Stroke{0.8, 0.27, 1350, 1.35}, Stroke{1.13, 0.36, 1650, 1.12}}) {
    Signal stroke(SamplesFor(st.length));
    for (const double ratio : {1.0, 1.23, 1.52}) {
      Phase phase;
      Wander wobble(rng, 30), grip(rng, 25);
      for (std::size_t i = 0; i < stroke.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = st.pitch * ratio * (1.0 + (st.rise - 1.0) * t / st.length) *
                          (1.0 + 0.02 * std::sin(2.0 * kPi * 11 * t) + 0.015 * wobble.Next());
        const double hold = std::max(0.0, 0.4 + 0.6 * grip.Next());
        stroke[i] += static_cast<float>(SawBlep(phase.Advance(hz), hz / kRate) * hold * hold / ratio);
      }
    }
    Filter(stroke, Biquad::HighPass(900, 0.7));
    Filter(stroke, Biquad::Peak(2900, 4, 10));
    Filter(stroke, Biquad::Peak(4400, 5, 8));
    stroke = Levelled(stroke);
    Signal scrape = WhiteNoise(st.length, rng);
    Filter(scrape, Biquad::BandPass(3600, 0.9));
    Shape(scrape, [&](double) { return rng.Uniform() < 0.03 ? 1.0 : 0.25; });
    MixInto(stroke, Levelled(scrape), 0, 0.3);
    const double len = st.length;
    Shape(stroke, [len](double t) { return std::min({1.0, t / 0.02, (len - t) / 0.05}); });
    MixInto(out, stroke, st.at, 1.0);
  }
  return out;
}

Signal Cymbal() {
  Rng rng(0xC1B4A1);
  // A crash, not a bell: a wash of noise through the plate's many close
  // resonances, choked by the paws so that it ends with the action (0.35 s).
  const double length = 0.35;
  Signal wash = WhiteNoise(length, rng);
  Filter(wash, Biquad::HighPass(2500, 0.7));
  Signal out = Silence(length);
  for (int k = 0; k < 12; ++k) {
    Signal band = wash;
    Filter(band, Biquad::BandPass(LogUniform(rng, 3000, 12000), rng.Uniform(6, 14)));
    MixInto(out, band, 0, 0.5);
  }
  MixInto(out, wash, 0, 0.35);
  // A little clang under the wash: the plates' lowest, most inharmonic modes.
  for (double hz : {612.0, 897.0, 1311.0, 1748.0})
    MixInto(out, Ping(hz, hz, 1, 0.12, length), 0, 0.04);
  Shape(out, [length](double t) {
    const double choke = std::clamp((length - t) / 0.06, 0.0, 1.0);
    return std::min(1.0, t / 0.0006) * (0.55 * std::exp(-t / 0.05) + 0.45 * std::exp(-t / 0.3)) * choke * choke;
  });
  // The "chh" of the two plates meeting.
  Signal chh = WhiteNoise(0.08, rng);
  Filter(chh, Biquad::HighPass(4000, 0.7));
  Shape(chh, [](double t) { return std::min(1.0, t / 0.0005) * std::exp(-t / 0.015); });
  MixInto(out, Levelled(chh, Peak(out)), 0, 0.8);
  return out;
}

Signal PourMilk() {
  Rng rng(0x9011C);
  const double length = 1.3;
  Signal out = Silence(length);
  const Curve flow{{0, 0}, {0.08, 1}, {0.9, 1}, {1.02, 0.35}, {1.1, 0}};
  // A stream of small bubbles, each a rising blip; the bowl fills, so they rise too.
  for (double t = 0.01; t < 1.1;) {
    const double f0 = LogUniform(rng, 650, 2200) * (1.0 + 0.45 * t / 1.1);
    const double amp = rng.Uniform(0.2, 1.0) * flow.At(t);
    MixInto(out, Ping(f0, f0 * 1.7, 0.012, rng.Uniform(0.005, 0.018), 0.1), t, amp * 0.35);
    t += -std::log(1.0 - rng.Uniform()) / (15 + 150 * flow.At(t));
  }
  // The last drips.
  for (const double t : {1.16, 1.23}) {
    const double f0 = LogUniform(rng, 900, 1400);
    MixInto(out, Ping(f0, f0 * 1.9, 0.01, 0.015, 0.06), t, 0.3);
  }
  // The filling sound: the air above the milk rings higher as the bowl fills.
  Signal fill = WhiteNoise(length, rng);
  Svf air;
  Wander gush(rng, 15);
  for (std::size_t i = 0; i < fill.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    fill[i] = static_cast<float>(air.Process(fill[i], 420 + 650 * std::min(1.0, t / 1.05), 7).band *
                                 flow.At(t) * (0.75 + 0.25 * gush.Next()));
  }
  MixInto(out, Levelled(fill), 0, 0.35);
  // Splash of the stream.
  Signal splash = WhiteNoise(length, rng);
  Filter(splash, Biquad::LowPass(2600, 0.7));
  Filter(splash, Biquad::HighPass(250, 0.7));
  Shape(splash, [&](double t) { return flow.At(t) * (0.6 + 0.4 * gush.Next()); });
  MixInto(out, Levelled(splash), 0, 0.18);
  return out;
}

Signal Lapping() {
  Rng rng(0x1A99);
  // Starts when the pouring is over; the two are started together.
  Signal out = Silence(2.3);
  for (int k = 0; k < 5; ++k) {
    const double at = 1.12 + 0.25 * k + rng.Uniform(-0.02, 0.02);
    // The tongue's tick on the surface...
    Signal tick = WhiteNoise(0.01, rng);
    Filter(tick, Biquad::BandPass(2600, 2.0));
    Shape(tick, [](double t) { return std::exp(-t / 0.0025); });
    MixInto(out, Levelled(tick), at, 0.45);
    // ...the column of milk it pulls up snapping off...
    const double f0 = rng.Uniform(850, 1200);
    MixInto(out, Ping(f0, f0 * 1.7, 0.02, 0.014, 0.08), at + 0.012, 0.7);
    // ...and a little slurp as it goes in.
    Signal slurp = WhiteNoise(0.08, rng);
    Svf mouth;
    for (std::size_t i = 0; i < slurp.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      slurp[i] = static_cast<float>(mouth.Process(slurp[i], 1600 - 9000 * t, 3).band * std::sin(kPi * t / 0.08));
    }
    MixInto(out, Levelled(slurp), at + 0.03, 0.25);
  }
  return out;
}

Signal Munching() {
  Rng rng(0x3A7C);
  Signal out = Silence(1.42);
  const Vowel m = vowels::kM;
  for (int k = 0; k < 4; ++k) {
    const double at = 0.04 + 0.33 * k;
    // Crunch: a dense crackle of small breaks, sparser as the food softens.
    Signal crunch(SamplesFor(0.2));
    const double density = 0.035 * (1.0 - 0.2 * k);
    for (std::size_t i = 0; i < crunch.size(); ++i)
      if (rng.Uniform() < density) crunch[i] = static_cast<float>(rng.Bipolar());
    Signal bright = crunch;
    Filter(crunch, Biquad::BandPass(1900, 1.4));
    Filter(bright, Biquad::BandPass(4200, 1.6));
    MixInto(crunch, bright, 0, 0.7);
    Shape(crunch, [](double t) { return std::min(1.0, t / 0.004) * std::exp(-t / 0.04); });
    MixInto(out, Levelled(crunch), at, 1.0 - 0.15 * k);
    // The jaw closing: a soft low thud.
    Signal thud = WhiteNoise(0.08, rng);
    Filter(thud, Biquad::LowPass(350, 0.9));
    Shape(thud, [](double t) { return std::min(1.0, t / 0.005) * std::exp(-t / 0.02); });
    MixInto(out, Levelled(thud), at + 0.1, 0.4);
    // A wet squish as the mouth opens again.
    Signal squish = WhiteNoise(0.1, rng);
    Svf cheek;
    for (std::size_t i = 0; i < squish.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      squish[i] = static_cast<float>(cheek.Process(squish[i], 900 + 6000 * t, 4).band * std::sin(kPi * t / 0.1));
    }
    MixInto(out, Levelled(squish), at + 0.16, 0.25);
    // A contented hum through the closed mouth: "mm".
    const Signal hum = Voice({{0, 300, 0, m, 1, 0.1}, {0.04, 310, 1, m, 1, 0.1}, {0.14, 280, 0, m, 1, 0.1}},
                             {.jitter = 0.01}, rng);
    MixInto(out, Levelled(hum), at + 0.1, 0.22);
  }
  return out;
}

Signal Fart(int variant) {
  Rng rng(0xFA27 + static_cast<std::uint64_t>(variant));
  if (variant == 0) {
    // "pfft-brrt": a puff of air, then a short rising buzz.
    return Flapping({.pitch = Curve{{0, 90}, {0.15, 108}, {0.45, 122}, {0.6, 104}},
                     .loud = Curve{{0, 0}, {0.02, 0.4}, {0.08, 1}, {0.48, 0.9}, {0.6, 0}},
                     .resonance = Curve{{0, 450}, {0.6, 380}},
                     .q = 4,
                     .uneven = 0.12,
                     .air = 0.25},
                    0.6, rng);
  }
  if (variant == 1) {
    // A long wobbling "brrrrap".
    return Flapping({.pitch = Curve{{0, 72}, {0.3, 58}, {0.6, 92}, {0.85, 66}, {1.0, 55}},
                     .loud = Curve{{0, 0}, {0.04, 0.7}, {0.35, 0.8}, {0.6, 1}, {0.9, 0.6}, {1.0, 0}},
                     .resonance = Curve{{0, 300}, {0.55, 520}, {1.0, 280}},
                     .q = 5,
                     .uneven = 0.18,
                     .air = 0.1},
                    1.0, rng);
  }
  // Two short pops and a squeaker.
  Signal out = Silence(0.95);
  MixInto(out,
          Flapping({Curve{{0, 140}}, Curve{{0, 0}, {0.01, 1}, {0.1, 0.8}, {0.13, 0}}, Curve{{0, 500}}, 4, 0.1, 0.1},
                   0.13, rng),
          0.0, 0.8);
  MixInto(out,
          Flapping({Curve{{0, 165}}, Curve{{0, 0}, {0.01, 1}, {0.08, 0.8}, {0.1, 0}}, Curve{{0, 560}}, 4, 0.1, 0.1},
                   0.1, rng),
          0.2, 0.7);
  MixInto(out,
          Flapping({Curve{{0, 190}, {0.25, 330}, {0.57, 260}}, Curve{{0, 0}, {0.03, 1}, {0.45, 0.9}, {0.57, 0}},
                    Curve{{0, 700}, {0.3, 950}, {0.57, 800}}, 9, 0.06, 0.05},
                   0.57, rng),
          0.36, 1.0);
  return out;
}

Signal DizzyStars(Signal& right) {
  Rng rng(0x57A25);
  const double length = 2.0;
  Signal left = Silence(length);
  right = Silence(length);
  // The clay pot lands on the head: a dull "clonk" of a few quickly damped body
  // modes over a short knock of noise.
  Signal clonk = Silence(0.25);
  for (const auto& [hz, decay, gain] : {std::tuple{240.0, 0.07, 1.0}, {520.0, 0.05, 0.7}, {890.0, 0.035, 0.45},
                                        {1430.0, 0.02, 0.3}})
    MixInto(clonk, Ping(hz * 1.04, hz, 0.01, decay, 0.25), 0, gain);
  Signal knock = WhiteNoise(0.03, rng);
  Filter(knock, Biquad::BandPass(1200, 0.8));
  Shape(knock, [](double t) { return std::exp(-t / 0.006); });
  MixInto(clonk, Levelled(knock), 0, 0.5);
  clonk = Levelled(clonk, 1.0);
  MixInto(left, clonk, 0, 0.9);
  MixInto(right, clonk, 0, 0.9);
  // Stars circling the head: a bell arpeggio going round from ear to ear.
  const double notes[] = {1047, 1319, 1568, 1760, 2093, 2637, 2093, 1760, 1568, 1319, 1568, 2093, 2637, 3136};
  for (std::size_t k = 0; k < std::size(notes); ++k) {
    const double at = 0.16 + 0.12 * static_cast<double>(k);
    const double pan = 0.5 + 0.42 * std::sin(2.0 * kPi * at / 0.9);
    Signal ding = Twinkle(notes[k], 0.22);
    ding.resize(std::min(ding.size(), SamplesFor(length - at)));
    FadeEdges(ding, 0.0005, 0.05);
    MixInto(left, ding, at, 0.5 * std::sqrt(1.0 - pan));
    MixInto(right, ding, at, 0.5 * std::sqrt(pan));
  }
  // Sparkles: tiny random high pings.
  for (double t = 0.05; t < 1.8; t += rng.Uniform(0.03, 0.09)) {
    const double hz = LogUniform(rng, 4000, 9000);
    const double pan = rng.Uniform();
    const Signal glint = Ping(hz, hz, 1, 0.025, 0.12);
    MixInto(left, glint, t, 0.12 * (1.0 - pan));
    MixInto(right, glint, t, 0.12 * pan);
  }
  // A woozy whistle sliding up and down underneath.
  Signal wooze(SamplesFor(length));
  Phase phase;
  for (std::size_t i = 0; i < wooze.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double hz = 1250 * (1.0 + 0.18 * std::sin(2.0 * kPi * 1.2 * t) + 0.01 * std::sin(2.0 * kPi * 6.5 * t));
    wooze[i] = static_cast<float>(std::sin(2.0 * kPi * phase.Advance(hz)) * std::min({1.0, t / 0.3, (length - t) / 0.4}));
  }
  MixInto(left, wooze, 0, 0.1);
  MixInto(right, wooze, 0, 0.1);
  return left;
}

Signal PieSlap() {
  Rng rng(0x51A9);
  Signal out = Silence(0.28);
  // The hit: a hard, short burst.
  Signal hit = WhiteNoise(0.012, rng);
  Filter(hit, Biquad::HighPass(300, 0.7));
  Shape(hit, [](double t) { return std::exp(-t / 0.002); });
  MixInto(out, Levelled(hit), 0, 0.8);
  // The splat: wet noise whose colour falls quickly.
  Signal splat = WhiteNoise(0.25, rng);
  Svf cream;
  for (std::size_t i = 0; i < splat.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    splat[i] = static_cast<float>(cream.Process(splat[i], 500 + 2800 * std::exp(-t / 0.04), 1.5).band *
                                  std::min(1.0, t / 0.001) * std::exp(-t / 0.05));
  }
  MixInto(out, Levelled(splat), 0.001, 1.0);
  // The cheek behind it.
  MixInto(out, Levelled(Ping(120, 60, 0.02, 0.04, 0.2)), 0, 0.55);
  // Cream bubbles squelching.
  for (double t = 0.03; t < 0.2; t += rng.Uniform(0.004, 0.012)) {
    const double hz = rng.Uniform(1000, 3000);
    MixInto(out, Ping(hz, hz * 1.3, 0.01, 0.005, 0.03), t, 0.2 * (1.0 - t / 0.2));
  }
  return out;
}

}  // namespace mewlo::sound::recipe
