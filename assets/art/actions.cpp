// The blink and the seventeen actions as keyframed poses plus their props. The
// key moment of each action is placed on the frame that is on screen when its
// sound starts (the cue delay from the catalogue, 50 ms a frame); where a sound
// has beats of its own (claw strokes, laps, munches, the sneeze's gasps) the
// motion follows the times those sounds are made with.
#include "assets/art/actions.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "assets/art/cat_rig.h"
#include "assets/art/props.h"
#include "assets/art/timeline.h"

namespace mewlo::art {
namespace {

// The frame on screen when the action's sound starts: frame i shows from
// (i + 1) * 50 ms after the timer is armed.
double CueFrame(ActionId action) {
  // Example: a cue delay of 300 ms gives 300 / 50 - 1 = frame 5. With no record or no delay, 50 ms
  // is used, which gives frame 0. Any delay under 100 ms is clamped to 0 as well.
  const ActionRecord* record = FindAction(action);
  const int cue = (record && record->cue_delay_ms) ? *record->cue_delay_ms : 50;
  return std::max(0, cue / 50 - 1);
}

// A sine with its period counted in frames. Example: a period of 4 completes a full cycle every
// four frames, and `phase` shifts it in radians.
double Wave(double f, double period, double phase = 0) {
  return std::sin(2 * kPi * f / period + phase);
}

// Draws four arcs, a quarter turn apart, around `c`. They are clipped to a square of 5 * size and
// stroked twice, once wide in ink and once narrow in red. Drawing into a group and painting it
// once with `alpha` fades the outline and the red together, instead of each stroke separately.
void AngerMark(cairo_t* cr, Vec c, double size, double alpha) {
  if (alpha < 0.01) return;
  cairo_save(cr);
  cairo_rectangle(cr, c.x - 2.5 * size, c.y - 2.5 * size, 5 * size, 5 * size);
  cairo_clip(cr);
  cairo_push_group(cr);
  for (int q = 0; q < 4; ++q) {
    const double a = q * kPi / 2;
    const Vec corner = c + Rotate({size * 0.95, -size * 0.95}, a);
    cairo_new_sub_path(cr);
    cairo_arc(cr, corner.x, corner.y, size * 0.72, a + kPi / 2 + 0.15, a + kPi - 0.15);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The first stroke uses up the path, so it is copied here and appended again for the red stroke.
  cairo_path_t* path = cairo_copy_path(cr);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 5.5);
  cairo_stroke(cr);
  cairo_append_path(cr, path);
  SetColour(cr, Hex(0xff3b4a));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_path_destroy(path);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

// Four curves whose control points sit near the centre give a four-pointed star with concave
// sides. The fill and the outline both use the same `alpha`.
void Sparkle(cairo_t* cr, Vec c, double size, double alpha) {
  if (alpha < 0.01) return;
  cairo_move_to(cr, c.x, c.y - size);
  cairo_curve_to(cr, c.x + size * 0.15, c.y - size * 0.15, c.x + size * 0.15, c.y - size * 0.15, c.x + size, c.y);
  cairo_curve_to(cr, c.x + size * 0.15, c.y + size * 0.15, c.x + size * 0.15, c.y + size * 0.15, c.x, c.y + size);
  cairo_curve_to(cr, c.x - size * 0.15, c.y + size * 0.15, c.x - size * 0.15, c.y + size * 0.15, c.x - size, c.y);
  cairo_curve_to(cr, c.x - size * 0.15, c.y - size * 0.15, c.x - size * 0.15, c.y - size * 0.15, c.x, c.y - size);
  cairo_close_path(cr);
  SetColour(cr, Hex(0xfffbd0), alpha);
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0xc89a20), alpha);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// ---- 1: scratches at the glass ----

// Four rakes, paws taking turns, on the beats of the scratching sound (seconds after it starts).
struct Rake {
  // `at` and `length` are seconds in the scratch sound. They become frames through the factor of
  // 20 (50 ms a frame).
  double at, length;
  bool left;
};
// The paws alternate left and right across the four rakes.
constexpr std::array<Rake, 4> kRakes = {{{0.03, 0.30, true}, {0.40, 0.33, false}, {0.80, 0.27, true}, {1.13, 0.36, false}}};
constexpr double kRakeDrop = 58;  // pixels a paw slides down the glass

double RakeStart(const Rake& r) { return CueFrame(1) + r.at * 20; }
double RakeEnd(const Rake& r) { return RakeStart(r) + r.length * 20; }

// How far down the glass a paw is: eased down during its rake, lifted again after.
double RakeDepth(double f, bool left) {
  // Checks every rake on the requested side. A later rake overwrites the depth left by an earlier
  // one, so the lift after one rake never mixes with the slide of the next.
  double depth = 0;
  for (const Rake& r : kRakes) {
    if (r.left != left) continue;
    const double s = RakeStart(r), e = RakeEnd(r);
    // Goes from 0 to 1 with easing while the rake lasts. In the three frames after it ends, it
    // returns to 0.
    if (f >= s && f <= e) depth = ApplyEase(Ease::InOut, (f - s) / (e - s));
    else if (f > e && f < e + 3) depth = 1 - ApplyEase(Ease::InOut, (f - e) / 3);
  }
  // Whatever depth is left drops to zero between frames 52 and 55, so the paws are up before the
  // closing stand.
  return depth * (1 - Clamp01((f - 52) / 3));
}

// Works in two stages. The timeline gives the keyed pose for frame `f`. The rake depth then slides
// each paw up to 58 pixels down, and a shake scaled by `effort` moves the head and tail while the
// scratching lasts.
Pose ScratchPose(double f) {
  // Keys set one frame before `hit` have the claws out by the time the first rake's sound starts.
  const double hit = CueFrame(1);
  Timeline t;
  t.To(9, [](Pose& p) {
     p.zoom = 1.1;
     p.body_y = -4;
     p.eye_size = 1.08;
     p.pupil = 1.2;
     p.ear_l = p.ear_r = -6;
     p.smile = 0.5;
     p.paw_lx = 128, p.paw_ly = 282, p.paw_rx = 190, p.paw_ry = 282;
   })
      .To(hit - 6, [](Pose& p) {
        p.paw_lx = 90, p.paw_ly = 172, p.paw_rx = 228, p.paw_ry = 172;
        p.pads = 1;
        p.zoom = 1.14;
      })
      .To(hit - 1, [](Pose& p) {
        p.claws = 1;
        p.mouth_open = 0.3;
        p.fangs = 1;
        p.brow = 0.5;
        p.brow_show = 0.7;
        p.lid_l = p.lid_r = 0.15;
        p.smile = 0.8;
      })
      .Hold(RakeEnd(kRakes[2]) + 2)
      .To(RakeEnd(kRakes[3]) - 1, [](Pose& p) {
        p.paw_lx = 149, p.paw_ly = 318;
        p.mouth_open = 0.1;
        p.fangs = 0;
        p.brow_show = 0;
        p.zoom = 1.02;
      })
      .Stand(55, Ease::Out);
  Pose p = t.At(f);
  p.paw_ly += kRakeDrop * RakeDepth(f, true);
  p.paw_ry += kRakeDrop * RakeDepth(f, false);
  // The third and fourth rakes also drift their paw 6 pixels outward, so those marks do not lie on
  // top of the first two.
  p.paw_lx -= 6 * RakeDepth(f, true) * (f > RakeStart(kRakes[2]) ? 1 : 0);
  p.paw_rx += 6 * RakeDepth(f, false) * (f > RakeStart(kRakes[3]) ? 1 : 0);
  const double effort = Window(f, hit, RakeEnd(kRakes[3]), 3);
  p.head_y += 1.5 * Wave(f, 4) * effort;
  p.tail_sway += 14 * Wave(f, 12) * effort;
  return p;
}

// Draws the cat, then the marks its claws leave.
void Scratch(cairo_t* cr, double f) {
  const Pose p = ScratchPose(f);
  DrawCat(cr, p);
  // Claw marks on the glass between the viewer and the cat; they fade at the end.
  const double fade = 1 - Clamp01((f - 49) / 5);
  if (fade <= 0) return;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const Rake& r : kRakes) {
    // A mark only reaches as far as the rake has got by frame `f`, so it grows while the paw moves
    // and stays full length afterwards.
    const double start = RakeStart(r), stop = std::min(f, RakeEnd(r));
    if (stop <= start) continue;
    // Draws three parallel strokes, one for each claw, 6 pixels apart.
    for (double dy : {-6.0, 0.0, 6.0}) {
      // Pass 0 draws a dark, faint shadow offset by 1.3 pixels. Pass 1 draws the white scratch
      // over it.
      for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i <= 10; ++i) {
          // Each stroke follows the claw through 11 evenly spaced earlier frames. The pose is
          // worked out again at each of those frames, so the line traces the path the paw actually
          // took.
          const double g = start + (stop - start) * i / 10.0;
          const Vec v = PawToPicture(ScratchPose(g), r.left, {21, dy}) + (pass ? Vec{0, 0} : Vec{1.3, 1.3});
          if (i == 0) cairo_move_to(cr, v.x, v.y);
          else cairo_line_to(cr, v.x, v.y);
        }
        SetColour(cr, pass ? Hex(0xffffff) : Hex(0x203040), (pass ? 0.9 : 0.4) * fade);
        cairo_set_line_width(cr, pass ? 2.6 : 2.2);
        cairo_stroke(cr);
      }
    }
  }
}

// ---- 2: tail pulled, angry, hisses ----

void AngryTail(cairo_t* cr, double f) {
  // Before `hit`, the tail is pulled from frame 1 to 4 and held. The anger builds over the three
  // frames before the hiss.
  const double hit = CueFrame(2);  // the hiss
  Timeline t;
  t.To(1, [](Pose&) {})
      .To(4, [](Pose& p) {
        p.tail_pull = 1;
        p.body_y = -12;
        p.eye_size = 1.2;
        p.pupil = 0.6;
        p.mouth_open = 0.35;
        p.ear_l = p.ear_r = -8;
        p.look_x = 0.8;
        p.paw_lx = 138, p.paw_ly = 300, p.paw_rx = 182, p.paw_ry = 296;
      }, Ease::InOut)
      .Hold(hit - 4)
      .To(hit - 1, [](Pose& p) {
        p.tail_pull = 0;
        p.tail_puff = 1;
        p.bristle = 0.6;
        p.ear_l = p.ear_r = 35;
        p.brow = 1;
        p.brow_show = 1;
        p.lid_l = p.lid_r = 0.2;
        p.body_y = -3;
        p.mouth_open = 0.2;
      })
      .To(hit, [](Pose& p) {
        p.mouth_open = 0.85;
        p.fangs = 1;
        p.lid_l = p.lid_r = 0.28;
        p.look_x = 0;
        p.pupil = 0.5;
        p.eye_size = 1.1;
        p.zoom = 1.06;
        p.head_y = 4;
        p.whisker = -12;
        p.paw_lx = 118, p.paw_ly = 282, p.paw_rx = 200, p.paw_ry = 280;
        p.claws = 1;
        p.bristle = 1;
        p.body_y = 0;
        p.mouth_wide = 1.2;
      }, Ease::Back)
      .Hold(hit + 8)
      .To(hit + 12, [](Pose& p) {
        p.mouth_open = 0.05;
        p.fangs = 0;
        p.brow = 0.6;
        p.brow_show = 0.8;
        p.bristle = 0.2;
        p.tail_puff = 0.3;
        p.ear_l = p.ear_r = 12;
        p.claws = 0;
        p.zoom = 1;
        p.head_y = 0;
        p.whisker = 0;
        p.mouth_wide = 1;
        p.smile = -0.5;
        p.paw_lx = 149, p.paw_ly = 318, p.paw_rx = 169, p.paw_ry = 316;
      })
      .Stand(25);
  Pose p = t.At(f);
  // The hiss shakes.
  const double shake = Window(f, hit, hit + 9, 1);
  // Frame parity flips the head's offset each frame, a 1.6-pixel jitter that fades in and out with
  // `shake`.
  p.head_x += 1.6 * ((static_cast<int>(f) % 2) ? 1 : -1) * shake;
  p.tail_sway += 6 * Wave(f, 3) * shake;

  // A hand comes in from the right, grabs the tail tip and yanks it.
  Track fist_in(0);
  // The fist arrives over frames 1 to 4, holds, and lets go by `hit - 1`, the same frames in which
  // the timeline pulls and releases the tail.
  fist_in.To(1, 0).To(4, 1, Ease::InOut).Hold(hit - 4).To(hit - 1, 0, Ease::In);
  const double reach = fist_in.At(f);
  DrawCat(cr, p, {nullptr, nullptr, [&](cairo_t* c) {
            if (reach > 0.01) {
              const Vec grip = TailToPicture(p, 0.84);
              // Yanks while it holds on: a third of a cycle a frame, never still.
              const double tug = 4 * Wave(f, 3) * Window(f, 3, hit - 3, 1);
              // `reach` moves the fist from the right edge (x 360) to the tail tip at 84 % of the
              // tail. `kPi` turns it to face left.
              DrawFist(c, Lerp(Vec{360, grip.y}, grip + Vec{6 + tug, 0}, reach), kPi);
            }
            // Grows with the shake during the hiss. It fades in from `hit - 2` and stays until
            // frame 24.
            AngerMark(c, HeadToPicture(p, {214, 118}), 9 + 2 * shake, Window(f, hit - 2, 24, 2));
            DrawWaves(c, HeadToPicture(p, {164, 236}), kPi / 2, 3, shake * 0.8);
          }});
}

// ---- 3: cymbals ----

void Cymbals(cairo_t* cr, double f) {
  // The paws spread wide up to `hit - 2`, clap shut on `hit`, then bounce slightly apart.
  const double hit = CueFrame(3);
  Timeline t;
  t.To(hit - 2, [](Pose& p) {
     p.paw_lx = 62, p.paw_ly = 268, p.paw_rx = 256, p.paw_ry = 268;
     p.eye_size = 1.12;
     p.mouth_open = 0.25;
     p.smile = 0.6;
     p.ear_l = p.ear_r = -6;
     p.body_y = -4;
   }, Ease::In)
      .To(hit, [](Pose& p) {
        p.paw_lx = 150, p.paw_ly = 296, p.paw_rx = 168, p.paw_ry = 294;
        p.squeeze = 1;
        p.mouth_open = 0.55;
        p.body_sy = 0.97;
        p.ear_l = p.ear_r = 12;
        p.body_y = 0;
      }, Ease::In)
      .To(hit + 3, [](Pose& p) {
        p.paw_lx = 138, p.paw_ly = 298, p.paw_rx = 180, p.paw_ry = 296;
        p.squeeze = 0.3;
        p.low_l = p.low_r = 0.7;
        p.mouth_open = 0.3;
        p.body_sy = 1;
      })
      .Stand(12);
  const Pose p = t.At(f);
  Track size(0);
  // The cymbals grow into the paws as the arms spread, not from one frame to the next.
  size.To(1, 0).To(3, 1, Ease::InOut).Hold(hit + 3).To(11, 0, Ease::In);
  // A short window after the clash. It drives both the cymbals' per-frame buzz and the sound
  // waves.
  const double ring = Window(f, hit, hit + 5, 0.5);
  DrawCat(cr, p, {nullptr, nullptr, [&](cairo_t* c) {
            // The burst's radius grows 14 pixels a frame from the clash. Its window lets it show
            // only from just before the clash to three frames after.
            DrawBurst(c, BodyToPicture(p, {160, 292}), 30 + 14 * (f - hit), f * 0.2,
                      Window(f, hit - 0.5, hit + 3, 0.5));
            // Frame parity moves the two cymbals in opposite directions, by 2.2 pixels scaled by
            // `ring`.
            const double buzz = 2.2 * ring * ((static_cast<int>(f) % 2) ? 1 : -1);
            const Vec l = PawToPicture(p, true, {0, 0}) + Vec{14, buzz};
            const Vec r = PawToPicture(p, false, {0, 0}) + Vec{-14, -buzz};
            DrawCymbal(c, l, 1.45 * size.At(f), -0.15);
            DrawCymbal(c, r, 1.45 * size.At(f), 0.15);
            const Vec mid = Lerp(l, r, 0.5);
            DrawWaves(c, mid + Vec{-44, 0}, kPi, 3, ring);
            DrawWaves(c, mid + Vec{44, 0}, 0, 3, ring);
          }});
}

// ---- 4: milk poured into a bowl, then lapped up ----

void Drink(cairo_t* cr, double f) {
  // The pour and the lapping sounds start together; the laps begin as the pouring
  // ends, 1.12 s in, one every 0.25 s.
  const double pour = CueFrame(4);
  // The stream is drawn for 22 frames (1.1 s) after the pour starts.
  const double poured = pour + 22;
  std::array<double, 5> laps;
  // Example: lap k comes at pour + 22.4 + 5k frames. The first lap falls just after `poured`, and
  // the fifth at pour + 42.4.
  for (std::size_t k = 0; k < laps.size(); ++k) laps[k] = pour + (1.12 + 0.25 * k) * 20;
  const double toss = laps.back() + 1;

  Timeline t;
  t.To(5, [](Pose& p) {
     p.paw_lx = 134, p.paw_ly = 306, p.paw_rx = 186, p.paw_ry = 304;
     p.smile = 0.6;
     p.eye_size = 1.08;
   }, Ease::Out)
      .To(14, [](Pose& p) {
        p.look_x = 0.7;
        p.look_y = -0.8;
        p.eye_size = 1.14;
        p.pupil = 1.25;
        p.ear_l = p.ear_r = -8;
        p.head_rot = 4;
      })
      .To(pour - 4, [](Pose& p) {
        p.look_x = 0.2;
        p.look_y = 0.8;
        p.head_rot = 0;
        p.head_y = 3;
        p.mouth_open = 0.18;
        p.tail_sway = 10;
      })
      .Hold(pour + 10)
      .To(pour + 12, [](Pose& p) {
        p.tongue = 0.8;
        p.tongue_side = -1;
        p.mouth_open = 0;
      })
      .To(pour + 16, [](Pose& p) { p.tongue_side = 1; }, Ease::Linear)
      .To(pour + 18, [](Pose& p) {
        p.tongue = 0;
        p.tongue_side = 0;
        p.blush = 0.4;
      })
      .To(laps[0] - 1, [](Pose& p) {
        p.paw_lx = 134, p.paw_ly = 250, p.paw_rx = 186, p.paw_ry = 248;
        p.low_l = p.low_r = 1;
        p.look_y = 0.5;
        p.look_x = 0;
        p.head_y = 4;
        p.blush = 0.6;
        p.smile = 0.3;
      })
      .Hold(laps.back() + 1)
      .To(toss, [](Pose& p) {
        p.paw_lx = 128, p.paw_ly = 262, p.paw_rx = 150, p.paw_ry = 256;
        p.low_l = p.low_r = 0;
        p.head_y = 0;
        p.smile = 1;
        p.look_y = 0;
      }, Ease::Out)
      .Stand(80);
  Pose p = t.At(f);
  for (double lap : laps) {
    // The tongue dips into the bowl and the head nods with it.
    const double d = std::abs(f - lap);
    // A full dip within one frame of a lap and a third of a dip within two, so each lap shows on
    // about three frames.
    const double dip = d < 1 ? 1.0 : (d < 2 ? 0.35 : 0.0);
    p.tongue = std::max(p.tongue, dip);
    p.head_y += 2.5 * dip;
  }
  p.tail_sway += 10 * Wave(f, 16) * Window(f, pour, toss, 3);

  Track x(290), y(-80), angle(0);
  // Poured from beside the head, so the carton never hides the face.
  x.Hold(4).To(18, 288, Ease::Out).Hold(poured + 1).To(poured + 10, 360, Ease::In);
  y.Hold(4).To(18, 246, Ease::Out).Hold(poured + 1).To(poured + 10, -90, Ease::In);
  // The carton tips (about -1.95 radians) in the eight frames before the pour starts and stays
  // tipped until the stream ends.
  angle.Hold(pour - 9).To(pour - 1, -1.95, Ease::InOut).Hold(poured).To(poured + 4, 0);
  const Vec carton{x.At(f), y.At(f)};
  const double a = angle.At(f);
  const Vec spout = CartonSpout(carton, a);

  Track milk(0);
  // The bowl fills evenly during the pour. Each lap then drops the level by 0.2 over one frame, so
  // the fifth lap leaves it at 0.
  milk.Hold(pour).To(poured, 1, Ease::Linear);
  for (std::size_t k = 0; k < laps.size(); ++k) milk.Hold(laps[k]).To(laps[k] + 1, 1 - 0.2 * (k + 1));
  Track pop(0);
  pop.Hold(1).To(4, 1, Ease::Back);
  const double bowl_scale = pop.At(f);
  // Between the paws until the toss, then flung away over the cat's shoulder.
  const Vec held = BodyToPicture(p, Lerp({p.paw_lx, p.paw_ly}, {p.paw_rx, p.paw_ry}, 0.5) + Vec{0, -6});
  const double flight = Clamp01((f - toss) / 3.5);
  // Over 3.5 frames after the toss, the bowl moves out of the picture at (-70, 300). The sine adds
  // a rise of up to 40 pixels in the middle of that flight.
  const Vec bowl = Lerp(held, Vec{-70, 300}, ApplyEase(Ease::Out, flight)) + Vec{0, -40 * std::sin(kPi * flight)};
  const double bowl_angle = -4 * flight;
  // `head` is the front of the milk stream, advancing from one frame before the pour. `tail` is
  // its back, following from one frame before `poured`, so the stream first stretches out and then
  // drains into the bowl.
  const double head = Clamp01((f - pour + 1) / 2.5), tail = Clamp01((f - poured + 1) / 3);
  DrawCat(cr, p, {nullptr,
                  nullptr,
                  [&](cairo_t* c) {
                    // No longer drawn once the flight is complete. While it flies, the bowl is
                    // shown empty.
                    if (flight < 1) DrawBowl(c, bowl, bowl_scale, bowl_angle, flight > 0 ? 0 : milk.At(f));
                    Sparkle(c, held + Vec{-30, -14}, 9, Window(f, 1, 7, 2));
                    Sparkle(c, held + Vec{30, -4}, 6, Window(f, 2, 8, 2));
                    DrawStream(c, spout, bowl + Vec{4, -2}, tail, head, f * 1.7);
                    DrawCarton(c, carton, a);
                  }});
}

// ---- 5: catches a fish and eats it ----

void Eat(cairo_t* cr, double f) {
  // Four munches, 0.33 s apart, the first 0.04 s into the sound.
  std::array<double, 4> bites;
  // Example: bite k comes at the cue frame plus 0.8 + 6.6k frames, so the last one is 19.8 frames
  // after the first.
  for (std::size_t k = 0; k < bites.size(); ++k) bites[k] = CueFrame(5) + (0.04 + 0.33 * k) * 20;
  const double bite = bites[0];
  const double gone = bites.back();
  Track eaten(0);
  // Each bite takes a quarter of the fish in its last half frame. `left` reaches 1 after the
  // fourth bite.
  for (std::size_t k = 0; k < bites.size(); ++k) eaten.Hold(bites[k] - 0.5).To(bites[k], 0.25 * (k + 1));
  const double left = eaten.At(f);
  constexpr double kFishSize = 1.35;
  // Keeps the bitten end at the mouth.
  const double fish_x = 166 - kFishSize * (-30 + 52 * left);

  Timeline t;
  t.To(4, [](Pose& p) {
     p.paw_lx = 170, p.paw_ly = 250, p.paw_rx = 200, p.paw_ry = 250;
     p.eye_size = 1.15;
     p.pupil = 1.35;
     p.mouth_open = 0.35;
     p.ear_l = p.ear_r = -6;
     p.smile = 0.5;
   }, Ease::Out)
      .To(bite - 1, [](Pose& p) {
        p.mouth_open = 0.65;
        p.head_y = 2;
        p.lid_l = p.lid_r = 0.1;
      })
      .To(bite, [](Pose& p) {
        p.mouth_open = 0.05;
        p.cheek_puff = 1;
        p.low_l = p.low_r = 1;
        p.blush = 0.5;
        p.eye_size = 1;
        p.pupil = 1;
        p.lid_l = p.lid_r = 0;
      }, Ease::Out)
      .Hold(gone + 2)
      .To(gone + 4, [](Pose& p) {
        p.cheek_puff = 0;
        p.head_y = 4;
        p.paw_lx = 149, p.paw_ly = 318, p.paw_rx = 169, p.paw_ry = 316;
      })
      .To(gone + 6, [](Pose& p) {
        p.head_y = 0;
        p.tongue = 1;
        p.tongue_side = -1;
        p.smile = 1;
      })
      .To(gone + 11, [](Pose& p) { p.tongue_side = 1; }, Ease::Linear)
      .To(gone + 13, [](Pose& p) { p.tongue = 0; })
      .Stand(39);
  Pose p = t.At(f);
  const double chewing = Window(f, bite, gone + 3, 1);
  for (double b : bites) {
    // Jaw open just before each bite, shut on it.
    const double d = b - f;
    // In the three frames before each bite, the jaw opens along a sine hump up to 0.35 and shuts
    // on the bite.
    if (d > 0 && d < 3) p.mouth_open += 0.35 * std::sin(kPi * d / 3) * chewing;
  }
  p.cheek_puff += 0.15 * Wave(f - bite, 3.3) * chewing;
  p.head_y += 1.2 * Wave(f - bite, 3.3) * chewing;
  // The paws hold the fish at both ends and follow it as it gets shorter.
  const double holding = Window(f, 3, gone + 0.5, 1.5);
  // `near_end` is the bitten end of the fish, which moves toward the far end as `left` grows. The
  // left paw stays at least 16 pixels short of the far end, so the two paws never meet.
  const double near_end = fish_x + kFishSize * (-22 + 52 * left), far_end = fish_x + kFishSize * 22;
  p.paw_lx += (std::min(near_end, far_end - 16) - p.paw_lx) * holding;
  p.paw_rx += (far_end - p.paw_rx) * holding;
  p.paw_ly += (250 - p.paw_ly) * holding;
  p.paw_ry += (244 - p.paw_ry) * holding;

  const bool caught = f >= 4;
  CatLayers layers;
  layers.front = [&](cairo_t* c) {
    // Not drawn once `left` reaches 1.
    if (caught && left < 1) DrawFish(c, BodyToPicture(p, {fish_x, 236}), -0.15, left, kFishSize);
    if (!caught) {
      // For the first four frames, the fish flies in from off the left edge on an arc up to 120
      // pixels high. It spins one full turn and ends where the paws will hold it.
      const double u = f / 4;
      const Vec at{-40 + (BodyToPicture(p, {fish_x, 236}).x + 40) * u, 250 - 120 * std::sin(kPi * u) - 14 * u};
      DrawFish(c, at, -2 * kPi * (1 - u) - 0.15, 0, kFishSize);
    }
    DrawHeart(c, HeadToPicture(p, {214, 122}) + Vec{0, -10 * Clamp01((f - gone - 4) / 8)}, 9, 0.2,
              Window(f, gone + 3, 38, 2));
  };
  DrawCat(cr, p, layers);
}

// ---- 6: farts, a green cloud ----

void Fart(cairo_t* cr, double f) {
  // A squeeze before `hit`, a jump on it, then an embarrassed look held until `hit + 15`.
  const double hit = CueFrame(6);
  Timeline t;
  t.To(hit - 1, [](Pose& p) {
     p.body_sy = 0.97;
     p.lid_l = p.lid_r = 0.35;
     p.look_x = 0.6;
     p.look_y = -0.6;
     p.mouth_wide = 0.7;
     p.smile = -0.3;
     p.tail_sway = -25;
     p.tail_curl = -0.3;
     p.ear_l = p.ear_r = 6;
     p.brow = -0.6;
     p.brow_show = 0.6;
   })
      .To(hit + 1, [](Pose& p) {
        p.body_sy = 1.02;
        p.body_y = -6;
        p.eye_size = 1.18;
        p.lid_l = p.lid_r = 0;
        p.pupil = 0.65;
        p.mouth_open = 0.25;
        p.tail_sway = -40;
        p.ear_l = p.ear_r = -6;
      }, Ease::Out)
      .To(hit + 7, [](Pose& p) {
        p.blush = 1;
        p.look_x = -0.8;
        p.look_y = 0.3;
        p.lid_l = p.lid_r = 0.4;
        p.eye_size = 1;
        p.pupil = 1;
        p.mouth_open = 0;
        p.smile = 0.5;
        p.mouth_x = 2;
        p.paw_rx = 178, p.paw_ry = 228;
        p.ear_l = p.ear_r = 18;
        p.body_y = 0;
        p.body_sy = 1;
        p.tail_sway = -10;
        p.tail_curl = 0;
      })
      .Hold(hit + 15)
      .Stand(27);
  const Pose p = t.At(f);
  // The cloud grows in its first 6 frames. It fades over 9 frames starting 12 frames after the
  // hit, and drifts 80 pixels up over 20 frames.
  const double grow = ApplyEase(Ease::Out, Clamp01((f - hit) / 6));
  const double fade = 1 - Clamp01((f - hit - 12) / 9);
  const double drift = Clamp01((f - hit) / 20);
  const Vec origin = Vec{222, 420} + Vec{14, -80} * ApplyEase(Ease::Out, drift);
  std::vector<Puff> puffs;
  // Nine puffs on an ellipse, 40 degrees apart, plus one in the middle. Their distance from the
  // centre grows from 8 to 44 pixels, and their sizes vary by index through Hash01.
  for (int i = 0; i < 9; ++i) {
    const double a = i * 2 * kPi / 9 + 0.3;
    const double spread = 8 + 36 * grow;
    puffs.push_back({origin + Vec{std::cos(a) * spread, std::sin(a) * spread * 0.8 - 10 * drift * Hash01(i, 2)},
                     (11 + 12 * Hash01(i, 1)) * (0.3 + 0.7 * grow)});
  }
  puffs.push_back({origin, 22 * (0.3 + 0.7 * grow)});
  DrawCat(cr, p, {nullptr, nullptr, [&](cairo_t* c) {
            // Nothing is drawn before the sound, even though the puffs are computed on every
            // frame.
            if (f >= hit) {
              DrawCloud(c, puffs, Hex(0x9ad24a), Hex(0xd8f59a), Hex(0x3f6a1e), 0.92 * fade);
              for (int i = 0; i < 3; ++i)
                DrawWhiffs(c, origin + Vec{-16 + i * 16.0, -30 * grow}, 26 * grow, f * 0.9 + i, Hex(0x9ad24a),
                           fade * Clamp01((f - hit - 2) / 3));
            }
          }});
}

// ---- 7 and 8: hops on one foot holding the other ----

Pose HopPose(double f) {
  // Written for the foot on the right of the picture; the other side mirrors it.
  const double hit = CueFrame(7);
  Timeline t;
  t.To(hit - 1, [](Pose& p) {
     p.look_x = 0.5;
     p.look_y = 0.9;
     p.eye_size = 1.12;
     p.pupil = 0.7;
     p.head_y = 4;
     p.mouth_open = 0.1;
   })
      .To(hit + 2, [](Pose& p) {
     p.foot_rx = 208, p.foot_ry = 386;
     p.look_x = 0;
     p.look_y = 0;
     p.eye_size = 1;
     p.pupil = 1;
     p.head_y = 0;
     p.body_y = -16;
     p.body_rot = -4;
     p.squeeze = 1;
     p.mouth_open = 0.75;
     p.ear_l = p.ear_r = 30;
     p.brow = -1;
     p.brow_show = 1;
     p.tears = 0.6;
     p.paw_lx = 104, p.paw_ly = 204, p.paw_rx = 208, p.paw_ry = 356;
     p.paw_l_rot = -20;
     p.tail_puff = 0.3;
     p.tail_sway = 15;
   }, Ease::Out)
      .Hold(hit + 15)
      .To(hit + 20, [](Pose& p) {
        p.foot_rx = 181, p.foot_ry = 452;
        p.body_y = 0;
        p.body_rot = 0;
        p.squeeze = 0;
        p.lid_l = p.lid_r = 0.4;
        p.mouth_open = 0.05;
        p.wavy = 0.7;
        p.tears = 0.3;
        p.ear_l = p.ear_r = 14;
        p.paw_lx = 149, p.paw_ly = 318, p.paw_rx = 169, p.paw_ry = 316;
        p.tail_puff = 0;
        p.tail_sway = 0;
      })
      .Stand(29);
  Pose p = t.At(f);
  const double hopping = Window(f, hit, hit + 19, 3);
  // The absolute value of the sine gives one bounce every five frames. The body is highest, 14
  // pixels up, halfway through each bounce.
  const double hop = std::abs(std::sin(kPi * (f - hit) / 5));
  p.body_y -= 14 * hop * hopping;
  p.body_rot += 3 * Wave(f - hit, 10) * hopping;
  p.body_x += 5 * Wave(f - hit, 20) * hopping;
  // At the bottom of each bounce, `1 - hop` squashes the body by up to 3 %.
  p.body_sy -= 0.03 * (1 - hop) * hopping;
  p.mouth_open += 0.1 * hop * hopping;
  // The free paw flaps.
  p.paw_lx += 8 * Wave(f - hit, 4) * hopping;
  p.paw_ly += 10 * Wave(f - hit, 4, 1) * hopping;
  return p;
}

// Both feet use the same motion. The mirrored version flips the pose and `side`, so every prop
// offset points the other way.
void Hop(cairo_t* cr, double f, bool mirrored) {
  const double hit = CueFrame(7);
  const Pose base = HopPose(f);
  const Pose p = mirrored ? Mirror(base) : base;
  const double side = mirrored ? -1 : 1;
  DrawCat(cr, p, {nullptr, nullptr, [&](cairo_t* c) {
            // After mirroring, the hurt foot is the left one, so the other foot's fields are read.
            const Vec foot = BodyToPicture(p, {mirrored ? p.foot_lx : p.foot_rx, mirrored ? p.foot_ly : p.foot_ry});
            DrawBurst(c, foot + Vec{side * 26, -6}, 14 + 3 * (f - hit), 0.3, Window(f, hit - 1, hit + 4, 1));
            const double sweat = Window(f, hit + 1, hit + 18, 2);
            for (int i = 0; i < 3; ++i) {
              // Three drops, each a third of a cycle apart. A cycle lasts about 8.3 frames (one
              // over 0.12). On its way each drop moves outward and follows a parabola: up first,
              // then falling, fading as `u` nears 1.
              const double u = std::fmod((f - hit) * 0.12 + i / 3.0, 1.0);
              const Vec at = HeadToPicture(p, {164 - side * 76, 130}) +
                             Vec{-side * (10 + 20 * u), -8 - 12 * u + 20 * u * u};
              DrawDrop(c, at, 3.5, side * 0.5, Hex(0x9fdcff), sweat * (1 - u));
            }
          }});
}

// ---- 9: purrs, eyes closed ----

void Happy(cairo_t* cr, double f) {
  // The cat settles into the happy pose by frame 4, holds it until 24, and stands by 29.
  Timeline t;
  t.To(4, [](Pose& p) {
     p.low_l = p.low_r = 1;
     p.blush = 0.9;
     p.smile = 1;
     p.head_rot = -10;
     p.head_x = -3;
     p.ear_l = p.ear_r = 8;
     p.mouth_wide = 1.1;
     p.whisker = 5;
     p.paw_lx = 146, p.paw_ly = 310, p.paw_rx = 172, p.paw_ry = 308;
   })
      .Hold(24)
      .Stand(29);
  Pose p = t.At(f);
  const double purr = Window(f, 3, 27, 3);
  p.head_rot += 5 * Wave(f - 4, 12) * purr;
  p.body_rot += 1.5 * Wave(f - 4, 12) * purr;
  p.tail_sway += 12 * Wave(f, 10) * purr;
  p.head_x += 0.7 * ((static_cast<int>(f) % 2) ? 1 : -1) * purr;
  DrawCat(cr, p, {nullptr, nullptr, [&](cairo_t* c) {
            const Vec hearts[] = {{112, 104}, {206, 96}, {156, 86}};
            for (int i = 0; i < 3; ++i) {
              // The hearts start at frames 5, 12 and 19 and each lasts 12 frames. They fade in
              // over the first fifth and out over the last third.
              const double start = 5 + 7 * i, u = (f - start) / 12;
              if (u <= 0 || u >= 1) continue;
              DrawHeart(c, HeadToPicture(p, hearts[i]) + Vec{4 * std::sin(u * 6), -40 * u}, 8 + 3 * u,
                        0.3 * std::sin(u * 5), std::min(1.0, (1 - u) * 3) * std::min(1.0, u * 5));
            }
            // Purring hums in the throat.
            const double hum = purr * (0.6 + 0.4 * ((static_cast<int>(f) % 2) ? 1 : 0));
            DrawWaves(c, HeadToPicture(p, {100, 236}), Radians(150), 2, hum);
            DrawWaves(c, HeadToPicture(p, {226, 236}), Radians(30), 2, hum);
          }});
}

// ---- 10: hit on the head, dizzy, falls and gets up ----

void Knockout(cairo_t* cr, double f) {
  const double hit = CueFrame(10);
  // Frame numbers for the falling phase: the fall starts at kFall, the cat lands at kLand, the
  // head shakes at kShake and the cat is up at kUp.
  constexpr double kFall = 30, kLand = 37, kShake = 54, kUp = 72;
  Timeline t;
  t.Hold(hit - 1)
      .To(hit, [](Pose& p) {
        p.head_y = 7;
        p.body_sy = 0.95;
        p.squeeze = 1;
        p.mouth_open = 0.45;
        p.ear_l = p.ear_r = 22;
      }, Ease::Linear)
      .To(hit + 4, [](Pose& p) {
        p.dizzy = 1;
        p.squeeze = 0;
        p.body_sy = 1;
        p.head_y = 2;
        p.mouth_open = 0.12;
        p.wavy = 0.8;
        p.tongue = 0.7;
        p.tongue_side = 0.4;
        p.ear_l = p.ear_r = 26;
        p.whisker = 14;
        p.paw_lx = 136, p.paw_ly = 330, p.paw_rx = 184, p.paw_ry = 328;
      })
      .Hold(kFall)
      .To(kLand, [](Pose& p) {
        p.body_y = 40;
        p.body_sy = 0.9;
        p.body_rot = -7;
        p.foot_lx = 110, p.foot_ly = 414, p.foot_rx = 206, p.foot_ry = 416;
        p.paw_lx = 92, p.paw_ly = 350, p.paw_rx = 226, p.paw_ry = 350;
        p.head_rot = -10;
        p.head_y = 4;
      }, Ease::In)
      .To(kLand + 2, [](Pose& p) {
        p.body_y = 34;
        p.body_sy = 0.92;
      }, Ease::Out)
      .Hold(kShake - 2)
      .To(kShake, [](Pose& p) {
        p.dizzy = 0;
        p.lid_l = p.lid_r = 0.5;
        p.tongue = 0;
        p.wavy = 0;
        p.mouth_open = 0;
        p.whisker = 0;
        p.head_rot = 0;
      })
      .Hold(kShake + 4)
      .To(kUp, [](Pose& p) {
        p.body_y = 0;
        p.body_sy = 1;
        p.body_rot = 0;
        p.foot_lx = 135, p.foot_ly = 452, p.foot_rx = 181, p.foot_ry = 452;
        p.paw_lx = 149, p.paw_ly = 318, p.paw_rx = 169, p.paw_ry = 316;
        p.head_y = 0;
        p.lid_l = p.lid_r = 0.25;
        p.ear_l = p.ear_r = 10;
        p.brow = -0.5;
        p.brow_show = 0.6;
        p.smile = -0.3;
      }, Ease::InOut)
      .Stand(79);
  Pose p = t.At(f);
  // Turns at 45 per frame.
  p.spin = f * 45;
  const double wobble = Window(f, hit + 3, kFall + 2, 5);
  p.body_rot += 7 * Wave(f - hit, 14) * wobble;
  p.head_rot += 6 * Wave(f - hit, 14, 1) * wobble;
  const double dazed = Window(f, kLand, kShake, 3);
  p.head_rot += 7 * Wave(f - kLand, 16) * dazed;
  // A quick shake of the head, one cycle every three frames, centred on kShake.
  p.head_rot += 14 * std::sin(kPi * (f - kShake) / 1.5) * Window(f, kShake - 0.5, kShake + 6, 1);

  Track bump(0);
  // The bump swells after the hit, stays until shortly before the cat is up, and is gone by frame
  // 76.
  bump.Hold(hit).To(hit + 3, 1, Ease::Back).Hold(kUp - 2).To(76, 0);
  const double stars = Window(f, hit + 2, kShake + 3, 3);
  // The flower pot falls on the forehead and bounces off to the right.
  const Vec top_of_head = HeadToPicture(p, {160, 98});
  DrawCat(cr, p, {nullptr, [&](cairo_t* c) {
                    const double b = bump.At(f);
                    // Before the hit and after the bump has gone, nothing is drawn, and the head
                    // transform is not set up either.
                    if (b < 0.01) return;
                    ApplyHeadTransform(c, p);
                    Ellipse(c, {161, 110 - 5 * b}, 10 * b, 8 * b);
                    Shading s{Hex(0xf0a0a8), Hex(0xffd6da), Hex(0xb05060), 2.4, {2, 2}, 0.45};
                    FillShaded(c, s);
                    Ellipse(c, {157.5, 106 - 6 * b}, 2.6 * b, 1.8 * b);
                    SetColour(c, Hex(0xffffff), 0.9);
                    cairo_fill(c);
                  },
                  [&](cairo_t* c) {
                    // Up to the hit, the pot falls with easing from above the picture onto the
                    // head. Frame 0 gives u = 0 unless `hit` is 0, in which case the division is
                    // skipped because this branch still holds.
                    if (f <= hit) {
                      const double u = ApplyEase(Ease::In, f / hit);
                      DrawPot(c, Lerp(Vec{150, -60}, top_of_head + Vec{0, -16}, u), 0.2 * u);
                    } else if (f < hit + 12) {
                      const double u = (f - hit) / 12;
                      // For 12 frames after the hit, the pot flies off to the right on a parabola
                      // whose highest point is near u = 0.46. It spins faster and faster.
                      DrawPot(c, Vec{160 + 170 * u, 80 - 130 * u + 140 * u * u}, 0.2 + 5 * u);
                    }
                    DrawBurst(c, top_of_head + Vec{0, 8}, 18 + 4 * (f - hit), 0.4, Window(f, hit - 0.5, hit + 3, 0.5));
                    // Stars circling the head.
                    for (int i = 0; i < 5; ++i) {
                      // Five stars, 72 degrees apart, on a flat ellipse (62 x 14) around the head.
                      // The sine of each star's angle changes its size and opacity, so it looks as
                      // if they pass in front of and behind the head.
                      const double a = f * 0.42 + i * 2 * kPi / 5;
                      const Vec at = top_of_head + Vec{std::cos(a) * 62, std::sin(a) * 14 - 6};
                      DrawStar(c, at, 11 + 3 * std::sin(a), a, stars * (0.75 + 0.25 * std::sin(a)));
                    }
                  }});
}

// ---- 11: cups a paw to its ear ----

void Listen(cairo_t* cr, double f) {
  Timeline t;
  t.To(4, [](Pose& p) {
     p.body_rot = 2;
     p.head_rot = 15;
     p.head_x = -6;
     p.head_y = 10;
     p.paw_rx = 246, p.paw_ry = 184;
     p.paw_r_rot = -20;
     p.ear_r = -16;
     p.look_x = 0.9;
     p.look_y = -0.5;
     p.mouth_open = 0.12;
     p.brow = -0.4;
     p.brow_show = 0.6;
   }, Ease::In)
      .Hold(6)
      .Stand(10, Ease::Out);
  Pose p = t.At(f);
  p.head_x += 1.2 * Window(f, 3, 7, 1) * Wave(f, 4);
  DrawCat(cr, p, {nullptr, nullptr, [&](cairo_t* c) {
            const double w = Window(f, 2.5, 9, 1.5);
            // `fmod` moves the waves 4 pixels each frame and resets them every second frame.
            DrawWaves(c, HeadToPicture(p, {286, 150}) + Vec{4 * std::fmod(f, 2.0), 0}, kPi, 3, w);
          }});
}

// ---- 12: a cream pie in the face ----

void Pie(cairo_t* cr, double f) {
  const double hit = CueFrame(12);
  Timeline t;
  // Anticipation: the head turns to the pie coming from the lower left and the eyes widen.
  t.Hold(1)
      .To(hit - 8, [](Pose& p) {
     p.look_x = -0.8;
     p.look_y = 0.6;
     p.eye_size = 1.2;
     p.head_rot = -6;
     p.head_x = -3;
     p.ear_l = p.ear_r = -5;
     p.brow = -0.6;
     p.brow_show = 0.6;
   })
      .To(hit - 1, [](Pose& p) {
        p.eye_size = 1.3;
        p.pupil = 0.45;
        p.look_x = -0.3;
        p.look_y = 0.3;
        p.mouth_open = 0.35;
        p.body_y = -3;
        p.head_y = -3;
        p.paw_lx = 136, p.paw_ly = 292, p.paw_rx = 182, p.paw_ry = 290;
      })
      .To(hit, [](Pose& p) {
        p.head_y = -7;
        p.head_rot = 4;
        p.body_sy = 0.97;
        p.eye_size = 1;
        p.pupil = 1;
        p.brow_show = 0;
      }, Ease::Linear)
      .To(hit + 2, [](Pose& p) {
        p.head_y = -2;
        p.body_sy = 1;
        p.lid_l = p.lid_r = 0.5;
        p.look_x = 0;
        p.look_y = 0;
        p.mouth_open = 0.1;
        p.ear_l = p.ear_r = 20;
      })
      .Stand(21);
  Pose p = t.At(f);
  // A paw wipes the cream down off the face over the last frames.
  const double wipe = Window(f, hit + 1, 21, 1.5);
  p.paw_rx += 10 * wipe;
  p.paw_ry -= 120 * wipe * (1 - 0.5 * Clamp01((f - hit - 2) / 3));
  const Vec face = HeadToPicture(p, {162, 176});
  DrawCat(cr, p, {nullptr, nullptr, [&](cairo_t* c) {
            // Seven frames before the hit, the pie flies in from off the lower left. It rises in
            // an arc of up to 66 pixels, shrinks from 1.8 to 1.0 and turns as it comes.
            if (f > hit - 7 && f < hit) {
              const double u = (f - (hit - 7)) / 7;
              const Vec from{-40, 430};
              const Vec at = Lerp(from, face, u) + Vec{0, -110 * std::sin(kPi * u) * 0.6};
              DrawPie(c, at, 1.8 - 0.8 * u, -0.5 + 0.7 * u);
            }
            if (f >= hit) {
              // Three frames after the hit, the cream starts to slide down and fade, and the eyes
              // inside it slide with it.
              const double slide = ApplyEase(Ease::In, Clamp01((f - hit - 1) / 4));
              const double fade = 1 - ApplyEase(Ease::InOut, Clamp01((f - hit - 1.5) / 4));
              DrawSplat(c, face + Vec{0, 26 * slide}, 1.0 - 0.15 * slide, Clamp01((f - hit) / 3), fade);
              // Two eyes blinking out of the cream.
              const double peek = Window(f, hit + 0.5, hit + 4.5, 1) * fade;
              for (Vec e : {kEyeLeft, kEyeRight}) {
                const Vec at = HeadToPicture(p, e) + Vec{0, 26 * slide};
                // The eyes alternate between open and 35 % open on even and odd frames, a blink
                // every other frame.
                const double open = ((static_cast<int>(f) % 2) ? 1.0 : 0.35);
                Ellipse(c, at, 10, 12 * open);
                SetColour(c, Hex(0xffffff), peek);
                cairo_fill_preserve(c);
                SetColour(c, kInk, peek);
                cairo_set_line_width(c, 2.2);
                cairo_stroke(c);
                Ellipse(c, at + Vec{0, 1.5}, 4.5, 5.5 * open);
                cairo_fill(c);
              }
              // The tin drops off.
              const double drop = Clamp01((f - hit - 0.5) / 3.5);
              if (drop < 1) {
                cairo_save(c);
                const Vec tin = face + Vec{12 * drop, 10 + 260 * drop * drop};
                cairo_translate(c, tin.x, tin.y);
                cairo_rotate(c, 0.3 + 2.4 * drop);
                Ellipse(c, {0, 0}, 34, 13);
                Shading s{Hex(0xb9c0c8), Hex(0xf2f4f6), Hex(0x5e6670), 2.4, {3, 2}, 0.5};
                FillShaded(c, s);
                Ellipse(c, {0, 0}, 24, 8);
                SetColour(c, Hex(0x8a939d), 0.7);
                cairo_set_line_width(c, 1.2);
                cairo_stroke(c);
                cairo_restore(c);
              }
            }
          }});
}

// ---- 13: sneezes ----

void Sneeze(cairo_t* cr, double f) {
  // The sound starts at once: three gasps (0.04, 0.33, 0.64 s), then "CH" at 0.98 s.
  const double choo = std::floor(CueFrame(13) + 0.98 * 20);
  // Times in seconds. `* 20` turns each one into a frame number on the timeline.
  constexpr std::array<double, 3> kGasps = {0.04, 0.33, 0.64};
  Timeline t;
  t.To(kGasps[0] * 20 + 4, [](Pose& p) {
     p.head_y = -4;
     p.head_rot = -3;
     p.lid_l = p.lid_r = 0.4;
     p.nose_wrinkle = 0.6;
     p.mouth_open = 0.25;
     p.ear_l = p.ear_r = 6;
     p.brow = -0.5;
     p.brow_show = 0.5;
     p.pupil = 0.8;
   })
      .To(kGasps[1] * 20, [](Pose& p) { p.head_y = -2; })
      .To(kGasps[1] * 20 + 4, [](Pose& p) {
        p.head_y = -8;
        p.lid_l = p.lid_r = 0.6;
        p.mouth_open = 0.4;
        p.nose_wrinkle = 0.8;
      })
      .To(kGasps[2] * 20, [](Pose& p) { p.head_y = -6; })
      .To(kGasps[2] * 20 + 5, [](Pose& p) {
        p.head_y = -13;
        p.head_rot = -6;
        p.lid_l = p.lid_r = 0.85;
        p.mouth_open = 0.55;
        p.nose_wrinkle = 1;
        p.body_y = -3;
        p.paw_lx = 146, p.paw_ly = 312, p.paw_rx = 172, p.paw_ry = 310;
      })
      .Hold(choo - 1)
      .To(choo, [](Pose& p) {
        p.head_y = 8;
        p.head_rot = 3;
        p.squeeze = 1;
        p.lid_l = p.lid_r = 0;
        p.mouth_open = 0.75;
        p.nose_wrinkle = 0;
        p.ear_l = p.ear_r = 22;
        p.body_y = 2;
        p.zoom = 1.04;
        p.brow_show = 0;
        p.paw_lx = 142, p.paw_ly = 322, p.paw_rx = 176, p.paw_ry = 320;
      }, Ease::Out)
      .To(choo + 2, [](Pose& p) {
        p.head_y = 3;
        p.zoom = 1;
        p.body_y = 0;
        p.mouth_open = 0.2;
      })
      .To(choo + 5, [](Pose& p) {
        p.squeeze = 0;
        p.lid_l = p.lid_r = 0.45;
        p.mouth_open = 0;
        p.wavy = 0.5;
        p.head_y = 0;
        p.head_rot = 0;
        p.paw_lx = 158, p.paw_ly = 208;
        p.ear_l = p.ear_r = 10;
      })
      .Hold(29 - 2.5)
      .Stand(29);
  Pose p = t.At(f);
  // After the sneeze, one paw rubs the nose from `choo + 4` until frame 27.
  p.paw_lx += 5 * Wave(f, 3) * Window(f, choo + 4, 27, 1);
  const Vec nose = HeadToPicture(p, {164, 198});
  DrawCat(cr, p, {nullptr, nullptr, [&](cairo_t* c) {
            // The cloud and the spray last seven frames, starting one frame before `choo`.
            const double u = (f - choo + 1) / 7;
            if (u > 0 && u < 1) {
              const double grow = ApplyEase(Ease::Out, u);
              DrawCloud(c,
                        {{nose + Vec{-16 - 10 * grow, 8}, 10 + 14 * grow},
                         {nose + Vec{16 + 10 * grow, 10}, 9 + 13 * grow},
                         {nose + Vec{0, 20 + 6 * grow}, 12 + 14 * grow}},
                        Hex(0xffffff), Hex(0xffffff), Hex(0x9aa8b8), (1 - u) * 0.85);
              // Eighteen droplets fly out at angles from -10 to 190 degrees, at speeds of 60 to
              // 120 pixels, which fan them downward. The `30 * u * u` term adds a fall.
              for (int i = 0; i < 18; ++i) {
                const double a = Radians(-10 + 200 * Hash01(i, 21));
                const double speed = 60 + 60 * Hash01(i, 22);
                const Vec at = nose + Vec{std::cos(a) * speed * grow, std::sin(a) * speed * grow * 0.7 + 30 * u * u};
                DrawDrop(c, at, 2.5 + 4 * grow, a + kPi / 2, Hex(0xbfe8ff), 1 - u);
              }
            }
          }});
}

// ---- 14: poked in the belly, groans ----

void Stomach(cairo_t* cr, double f) {
  // The hand pokes on `hit`. The cat doubles up, rubs its belly until `hit + 17`, and stands by
  // 32.
  const double hit = CueFrame(14);
  Timeline t;
  t.To(hit - 3, [](Pose& p) {
     p.look_x = 0.3;
     p.look_y = 0.9;
     p.eye_size = 1.1;
     p.mouth_open = 0.12;
     p.ear_l = p.ear_r = -4;
     p.head_y = 2;
   })
      .To(hit, [](Pose& p) {
        p.squeeze = 1;
        p.wavy = 1;
        p.mouth_open = 0;
        p.body_sx = 1.03;
        p.head_y = 8;
        p.ear_l = p.ear_r = 25;
        p.brow = -1;
        p.brow_show = 1;
        p.paw_lx = 142, p.paw_ly = 344, p.paw_rx = 182, p.paw_ry = 344;
        p.look_y = 0;
        p.look_x = 0;
        p.eye_size = 1;
      }, Ease::Out)
      .To(hit + 5, [](Pose& p) {
        p.squeeze = 0;
        p.lid_l = p.lid_r = 0.5;
        p.body_sx = 1;
        p.head_y = 5;
        p.tears = 0.4;
      })
      .Hold(hit + 15)
      .Stand(32);
  Pose p = t.At(f);
  const double rub = Window(f, hit + 2, hit + 17, 2);
  p.paw_lx += 5 * Wave(f, 5) * rub;
  p.paw_rx += 5 * Wave(f, 5, kPi) * rub;
  p.body_rot += 2 * Wave(f, 10) * rub;
  p.wavy = std::max(p.wavy, rub);
  // The groaning meow (1.08 s from the cue): the mouth opens on "me", widest on
  // "a", rounds on "o" and "u" and shuts as the sound ends.
  Track meow(0), round(1);
  // `meow` opens the mouth and `round` narrows it through the sound. The mouth is widest at `hit +
  // 6.5` and roundest at `hit + 12.5`.
  meow.Hold(hit + 1).To(hit + 3, 0.35).To(hit + 6.5, 0.7).To(hit + 12.5, 0.5).To(hit + 18, 0.25).To(hit + 21.5, 0);
  round.Hold(hit + 6.5).To(hit + 12.5, 0.8).To(hit + 18, 0.65).To(hit + 21.5, 1);
  p.mouth_open = std::max(p.mouth_open, meow.At(f));
  p.mouth_wide *= round.At(f);
  // Keeps the mouth line from waving while the meow shapes the mouth.
  p.wavy *= 1 - Window(f, hit + 0.5, hit + 22, 1);

  const Vec belly = BodyToPicture(p, {164, 366});
  Track reach(0);
  // The hand comes from the lower right, goes 6 % past the belly on `hit` and settles back, then
  // pulls out by `hit + 6`.
  reach.Hold(2).To(hit - 1, 0.9, Ease::Out).To(hit, 1.06, Ease::In).To(hit + 1.5, 1).To(hit + 6, 0, Ease::In);
  DrawCat(cr, p, {nullptr, nullptr, [&](cairo_t* c) {
            const double r = reach.At(f);
            if (r > 0.01) DrawPointingHand(c, Lerp(Vec{380, 560}, belly, r), std::atan2(belly.y - 560, belly.x - 380));
            const double ring = Window(f, hit - 0.5, hit + 4, 0.5);
            for (int i = 0; i < 2; ++i) {
              // Two rings spread out from the belly for a few frames after the poke.
              Ellipse(c, belly, 14 + 9 * i + 3 * (f - hit), 8 + 5 * i + 2 * (f - hit));
              SetColour(c, kInk, ring * (0.8 - 0.3 * i));
              cairo_set_line_width(c, 2);
              cairo_stroke(c);
            }
          }});
}

// ---- 15: smiles shyly ----

void Shy(cairo_t* cr, double f) {
  Timeline t;
  t.To(5, [](Pose& p) {
     p.head_rot = -9;
     p.head_x = -2;
     p.look_x = -0.7;
     p.look_y = 0.6;
     p.lid_l = p.lid_r = 0.3;
     p.low_l = p.low_r = 0.35;
     p.blush = 1;
     p.smile = 0.8;
     p.mouth_wide = 0.8;
     p.mouth_x = -2;
     p.ear_l = p.ear_r = 10;
     p.paw_lx = 152, p.paw_ly = 306, p.paw_rx = 166, p.paw_ry = 304;
     p.tail_sway = 8;
   })
      .Hold(18)
      .Stand(23);
  Pose p = t.At(f);
  const double sway = Window(f, 4, 21, 3);
  p.body_rot += 2.5 * Wave(f - 5, 14) * sway;
  p.paw_lx += 2.5 * Wave(f, 4) * sway;
  p.paw_rx -= 2.5 * Wave(f, 4) * sway;
  p.foot_rx += 5 * Wave(f - 5, 7) * sway;
  // Only the positive half of the wave is used, so the foot lifts and never dips below where it
  // stands.
  p.foot_ry -= 4 * std::max(0.0, Wave(f - 5, 7, kPi / 2)) * sway;
  DrawCat(cr, p, {nullptr, nullptr, [&](cairo_t* c) {
            DrawHeart(c, HeadToPicture(p, {222, 112}) + Vec{0, -6 * Clamp01((f - 7) / 10)}, 11, 0.25,
                      Window(f, 7, 20, 2));
            Sparkle(c, HeadToPicture(p, {96, 118}), 6, Window(f, 9, 19, 2));
          }});
}

// ---- 16: talks ----

void Talk(cairo_t* cr, double f) {
  const double start = CueFrame(16);
  Timeline t;
  t.To(start - 2, [](Pose& p) {
     p.paw_lx = 108, p.paw_ly = 262;
     p.paw_l_rot = -30;
     p.brow = -0.4;
     p.brow_show = 0.6;
     p.eye_size = 1.06;
     p.mouth_open = 0.1;
     p.head_rot = 3;
     p.pads = 0.6;
   })
      .Hold(11)
      .Stand(14);
  Pose p = t.At(f);
  constexpr std::array<double, 9> kSyllables = {0.5, 0.2, 0.6, 0.3, 0.55, 0.12, 0.45, 0.25, 0.35};
  // Example: with `start` at 5, frames 4 to 12 each take one syllable's mouth opening, from index
  // 0 to index 8.
  const int i = static_cast<int>(f - start + 1);
  if (i >= 0 && i < static_cast<int>(kSyllables.size())) {
    const double talk = Window(f, start - 1.5, 13, 1.5);
    p.mouth_open = std::max(p.mouth_open, kSyllables[static_cast<std::size_t>(i)] * talk);
    p.head_y += 2 * Wave(f, 3) * talk;
    p.paw_lx += 7 * Wave(f, 4) * talk;
    p.paw_ly += 5 * Wave(f, 4, 1) * talk;
  }
  DrawCat(cr, p, {nullptr, nullptr, [&](cairo_t* c) {
            DrawWaves(c, HeadToPicture(p, {200, 222}), Radians(20), 2, Window(f, start, 12, 1) * 0.8);
          }});
}

// ---- 17: yawns ----

void Yawn(cairo_t* cr, double f) {
  // The mouth opens from `start - 1` to `start + 5` and is held open. It closes by `start + 15`,
  // and the tongue licks from `start + 17`.
  const double start = CueFrame(17);
  Timeline t;
  t.To(start - 1, [](Pose& p) {
     p.lid_l = p.lid_r = 0.55;
     p.mouth_open = 0.3;
     p.ear_l = p.ear_r = 10;
     p.head_y = -2;
     p.paw_lx = 120, p.paw_ly = 250, p.paw_rx = 196, p.paw_ry = 250;
   })
      .To(start + 5, [](Pose& p) {
        p.lid_l = p.lid_r = 1;
        p.low_l = p.low_r = 0.15;
        p.mouth_open = 1;
        p.mouth_wide = 1.35;
        p.tears = 0.5;
        p.head_y = -5;
        p.head_rot = -3;
        p.ear_l = p.ear_r = 28;
        p.paw_lx = 86, p.paw_ly = 200, p.paw_rx = 230, p.paw_ry = 200;
        p.body_sy = 1.03;
        p.whisker = -8;
      })
      .Hold(start + 11)
      .To(start + 15, [](Pose& p) {
        p.mouth_open = 0.05;
        p.mouth_wide = 1;
        p.paw_lx = 149, p.paw_ly = 318, p.paw_rx = 169, p.paw_ry = 316;
        p.lid_l = p.lid_r = 0.7;
        p.low_l = p.low_r = 0;
        p.tears = 0.3;
        p.body_sy = 1;
        p.head_y = 0;
        p.head_rot = 0;
        p.ear_l = p.ear_r = 8;
        p.whisker = 0;
      })
      .To(start + 17, [](Pose& p) {
        p.tongue = 0.8;
        p.tongue_side = -1;
      })
      .To(start + 19, [](Pose& p) { p.tongue_side = 1; }, Ease::Linear)
      .To(start + 21, [](Pose& p) {
        p.tongue = 0;
        p.lid_l = p.lid_r = 0.45;
      })
      .Stand(29);
  Pose p = t.At(f);
  // The stretch is held but breathes: a sway and a mouth that works a little.
  const double held = Window(f, start + 4, start + 12, 2);
  p.head_x += 1.5 * Wave(f, 5) * held;
  p.head_rot += 1.5 * Wave(f, 7, 1) * held;
  // Closes the held mouth by up to 0.08 along a wave with a 6-frame period.
  p.mouth_open -= 0.08 * (0.5 + 0.5 * Wave(f, 6)) * held;
  DrawCat(cr, p);
}

using Drawer = void (*)(cairo_t*, double);

// Left and right as seen on the picture: action 7 hurts the foot on the right.
void HopHoldingRightFoot(cairo_t* cr, double f) { Hop(cr, f, false); }
// The mirrored hop is the other foot.
void HopHoldingLeftFoot(cairo_t* cr, double f) { Hop(cr, f, true); }

// Indexed by action - 1.
constexpr std::array<Drawer, 17> kDrawers = {
    Scratch, AngryTail, Cymbals, Drink, Eat, Fart, HopHoldingRightFoot, HopHoldingLeftFoot, Happy,
    Knockout, Listen, Pie, Sneeze, Stomach, Shy, Talk, Yawn,
};

}  // namespace

// Draws a frame of an action. An action id outside the drawn range draws nothing. Example: with 30
// frames, frames 0 and 29 show the standing cat, and 1 to 28 come from that action's drawer with
// the frame number as `f`.
void DrawActionFrame(cairo_t* cr, ActionId action, int index, int count) {
  if (action < kFirstAction || action > kLastAction) return;
  // The standing pose ends every action, whatever its keys say.
  if (index <= 0 || index >= count - 1) {
    DrawStandingCat(cr);
    return;
  }
  // Each drawer may change line caps, colours or transforms. Saving and restoring keeps those
  // changes out of whatever is drawn next.
  cairo_save(cr);
  kDrawers[static_cast<std::size_t>(action - kFirstAction)](cr, index);
  cairo_restore(cr);
}

// The blink shows frame 0 for 500 ms, frame 1 for 100 ms and frame 2 through
// the two-second rest: open, shut, open. The rest is the standing pose itself, so
// the idle cat looks awake and an action starts without a twitch of the lids.
void DrawBlinkFrame(cairo_t* cr, int index) {
  Pose p;
  // Every index other than 1, including any past 2, draws the standing pose with the eyes open.
  if (index == 1) p.lid_l = p.lid_r = 1.0;
  DrawCat(cr, p);
}

void DrawStandingCat(cairo_t* cr) { DrawCat(cr, Pose{}); }

}  // namespace mewlo::art
