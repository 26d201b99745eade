// Drawing the props and effects of the actions.
#include "assets/art/props.h"

#include <algorithm>
#include <functional>

namespace mewlo::art {
namespace {

// Draws each prop and effect with Cairo as a path built in the prop's own units under a translate,
// rotate and scale, then filled through the shared paint helpers. Effects that fade take an alpha
// and go through WithAlpha, which renders them into a clipped group and paints that group once, so
// overlapping strokes and fills do not show through one another. StarPath supplies the outlines
// for DrawStar and DrawBurst. CartonSpout repeats DrawCarton's placement so a stream can start at
// the spout. Every function here that transforms the context saves it first and restores it at the
// end.
const Colour kSkin = Hex(0xf6c6a2);
const Colour kSkinShadow = Hex(0xc98a66);
const Colour kSleeve = Hex(0x3b6fb6);

// Draws at a uniform transparency. The group is limited to `reach` around `centre`,
// which holds everything `draw` paints, so it stays small.
void WithAlpha(cairo_t* cr, double alpha, Vec centre, double reach, const std::function<void()>& draw) {
  // Nearly invisible draws are skipped, and nearly opaque ones are painted directly with no group,
  // which also means no clip and no save around `draw`.
  if (alpha <= 0.005) return;
  if (alpha >= 0.995) {
    draw();
    return;
  }
  cairo_save(cr);
  // The clip bounds the offscreen group to a square of side 2 * reach, so `reach` must cover
  // everything `draw` paints or the edges get cut off.
  cairo_rectangle(cr, centre.x - reach, centre.y - reach, 2 * reach, 2 * reach);
  cairo_clip(cr);
  // Painting into a group and then compositing it once keeps the transparency uniform; without it,
  // an outline stroked over its own fill would show darker where the two overlap.
  cairo_push_group(cr);
  draw();
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

void StarPath(cairo_t* cr, Vec c, double outer, double inner, int points, double angle) {
  // The loop makes 2 * points vertices, alternating outer and inner radius, each pi / points
  // apart. It starts at angle - pi / 2, which is straight up in Cairo's y-down space. With 5
  // points the step is 36 degrees.
  for (int i = 0; i < points * 2; ++i) {
    const double a = angle - kPi / 2 + i * kPi / points;
    const double r = (i % 2) ? inner : outer;
    const Vec v = c + Vec{std::cos(a) * r, std::sin(a) * r};
    if (i == 0) cairo_move_to(cr, v.x, v.y);
    else cairo_line_to(cr, v.x, v.y);
  }
  cairo_close_path(cr);
}

}  // namespace

void DrawStar(cairo_t* cr, Vec centre, double radius, double angle, double alpha) {
  // The group's reach is 1.3 * radius, which leaves room for the outline around the outer points.
  WithAlpha(cr, alpha, centre, radius * 1.3, [&] {
    StarPath(cr, centre, radius, radius * 0.48, 5, angle);
    // The outline width has a floor: a radius of 5 would give 0.8, so 1.2 is used instead.
    Shading s{Hex(0xffd23f), Hex(0xfff6b0), Hex(0xd08a10), std::max(1.2, radius * 0.16), {1.5, 2}, 0.5};
    FillShaded(cr, s);
    // A small white ellipse up and to the left of the centre serves as the glint.
    Ellipse(cr, centre + Vec{-radius * 0.2, -radius * 0.25}, radius * 0.16, radius * 0.12);
    SetColour(cr, Hex(0xffffff), 0.9);
    cairo_fill(cr);
  });
}

void DrawBurst(cairo_t* cr, Vec centre, double radius, double angle, double alpha) {
  // The reach is 1.6 * radius so the outer flash, whose points reach 1.45 * radius, fits inside
  // the clip.
  WithAlpha(cr, alpha, centre, radius * 1.6, [&] {
    // A faint outer flash behind the star.
    StarPath(cr, centre, radius * 1.45, radius * 0.9, 9, angle + 0.17);
    SetColour(cr, Hex(0xfff3b0), 0.55);
    cairo_fill(cr);
    // Three nine-point stars are drawn in turn: the pale flash, the shaded body, and a light core
    // turned 0.2 radians against it.
    StarPath(cr, centre, radius, radius * 0.55, 9, angle);
    Shading s{Hex(0xffb02e), Hex(0xfff4a8), Hex(0xe0601a), 2.4, {2, 2}, 0.4};
    FillShaded(cr, s);
    StarPath(cr, centre, radius * 0.55, radius * 0.32, 9, angle + 0.2);
    SetColour(cr, Hex(0xfffbe0));
    cairo_fill(cr);
  });
}

void DrawHeart(cairo_t* cr, Vec centre, double size, double angle, double alpha) {
  WithAlpha(cr, alpha, centre, size * 1.6, [&] {
    // The heart is designed in a 20-unit box and scaled by size / 10, so `size` is its half-width.
    cairo_save(cr);
    cairo_translate(cr, centre.x, centre.y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, size / 10, size / 10);
    cairo_move_to(cr, 0, 9);
    cairo_curve_to(cr, -4, 5, -10, 1, -10, -4);
    cairo_curve_to(cr, -10, -9, -3, -11, 0, -5);
    cairo_curve_to(cr, 3, -11, 10, -9, 10, -4);
    cairo_curve_to(cr, 10, 1, 4, 5, 0, 9);
    cairo_close_path(cr);
    // Restoring before the fill keeps the built path in device space but drops the scale, so the
    // outline width in FillShaded is not multiplied by size / 10.
    cairo_restore(cr);
    Shading s{Hex(0xff5c7f), Hex(0xffb3c4), Hex(0xb0203f), 1.8, {1.5, 2}, 0.45};
    FillShaded(cr, s);
    // The highlight offset is rotated by hand because the rotation has already been restored.
    Ellipse(cr, centre + Rotate({-size * 0.45, -size * 0.45}, angle), size * 0.15, size * 0.1, angle - 0.6);
    SetColour(cr, Hex(0xffffff), 0.9);
    cairo_fill(cr);
  });
}

void DrawDrop(cairo_t* cr, Vec centre, double radius, double angle, Colour fill, double alpha) {
  // The drop runs from its tip at -2.2r to its bottom at 1.1r, so a reach of 3r covers it.
  WithAlpha(cr, alpha, centre, radius * 3, [&] {
    cairo_save(cr);
    cairo_translate(cr, centre.x, centre.y);
    cairo_rotate(cr, angle);
    const double r = radius;
    cairo_move_to(cr, 0, -r * 2.2);
    cairo_curve_to(cr, r * 0.5, -r, r, -r * 0.4, r, r * 0.1);
    // The half circle centred 0.1r below the origin sweeps from the right side through the bottom
    // to the left, which gives the drop its round base.
    cairo_arc(cr, 0, r * 0.1, r, 0, kPi);
    cairo_curve_to(cr, -r, -r * 0.4, -r * 0.5, -r, 0, -r * 2.2);
    cairo_close_path(cr);
    // The transform is restored before stroking so the 1.2 outline is not scaled by the rotation's
    // context. Inside DrawCarton the carton's own scale still applies.
    cairo_restore(cr);
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    // The outline colour is `fill` blended with kInk by 0.6, so it follows any fill colour.
    SetColour(cr, Mix(fill, kInk, 0.6));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  });
}

void DrawCloud(cairo_t* cr, const std::vector<Puff>& puffs, Colour fill, Colour light, Colour line,
               double alpha) {
  // The clip centre is the mean of the puff centres, and the reach is the farthest puff edge plus
  // 3, which covers the 1.6 outline ring. For example, puffs of radius 10 at (0,0) and (20,0) give
  // a centre of (10,0) and a reach of 23.
  Vec centre{0, 0};
  for (const Puff& p : puffs) centre = centre + p.centre * (1.0 / double(puffs.size()));
  double reach = 0;
  for (const Puff& p : puffs) reach = std::max(reach, Length(p.centre - centre) + p.radius + 3);
  WithAlpha(cr, alpha, centre, reach, [&] {
    // Every enlarged outline disc is painted before any fill, so each fill covers the outline arcs
    // where puffs overlap. What stays visible is one outline around the merged shape.
    for (const Puff& p : puffs) {
      Ellipse(cr, p.centre, p.radius + 1.6, p.radius + 1.6);
      SetColour(cr, line);
      cairo_fill(cr);
    }
    for (const Puff& p : puffs) {
      Ellipse(cr, p.centre, p.radius - 0.8, p.radius - 0.8);
      SetColour(cr, fill);
      cairo_fill(cr);
    }
    for (const Puff& p : puffs) {
      Ellipse(cr, p.centre + Vec{-p.radius * 0.25, -p.radius * 0.3}, p.radius * 0.45, p.radius * 0.35);
      SetColour(cr, light, 0.8);
      cairo_fill(cr);
    }
  });
}

// The path has 16 points rising `height` upward from `base` and swaying 4 px through one full sine
// period, shifted by `phase`. The clip is centred halfway up.
void DrawWhiffs(cairo_t* cr, Vec base, double height, double phase, Colour colour, double alpha) {
  WithAlpha(cr, alpha, base - Vec{0, height / 2}, height / 2 + 10, [&] {
    for (int i = 0; i < 16; ++i) {
      const double t = i / 15.0;
      const Vec v = base + Vec{std::sin(phase + t * 2 * kPi) * 4, -t * height};
      if (i == 0) cairo_move_to(cr, v.x, v.y);
      else cairo_line_to(cr, v.x, v.y);
    }
    // Ink is stroked at 4.4 and the colour at 2.2 over it, which leaves a 1.1 px border on each
    // side. The round cap stays set on the context afterwards.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 4.4);
    cairo_stroke_preserve(cr);
    SetColour(cr, colour);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
  });
}

void DrawWaves(cairo_t* cr, Vec centre, double angle, int count, double alpha) {
  // The arcs have radii 8, 15, 22 and so on. With count 3 the outermost is 22, well within the
  // reach of 33.
  WithAlpha(cr, alpha, centre, 12.0 + 7 * count, [&] {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
      const double r = 8 + i * 7;
      // Starting a new sub-path for each arc stops Cairo from joining the end of one arc to the
      // start of the next with a straight line.
      cairo_new_sub_path(cr);
      cairo_arc(cr, centre.x, centre.y, r, angle - 0.6, angle + 0.6);
    }
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
  });
}

void DrawCymbal(cairo_t* cr, Vec centre, double scale, double tilt) {
  // A near-zero scale is skipped, since scaling by zero leaves Cairo with a matrix it cannot
  // invert. Unlike the effects, the cymbal has no alpha.
  if (scale <= 0.01) return;
  cairo_save(cr);
  cairo_translate(cr, centre.x, centre.y);
  cairo_rotate(cr, tilt);
  cairo_scale(cr, scale, scale);
  // Seen a little from the side: a tall ellipse with grooves and a dome.
  Ellipse(cr, {0, 0}, 13, 27);
  Shading s{Hex(0xe7b236), Hex(0xfff0a0), Hex(0x9a6a12), 2.4, {3, 3}, 0.5};
  FillShaded(cr, s);
  // The grooves are drawn at 45% and 72% of the rim's size. Their width of 1.0 is multiplied by
  // `scale`.
  for (double f : {0.45, 0.72}) {
    Ellipse(cr, {0, 0}, 13 * f, 27 * f);
    SetColour(cr, Hex(0xa87414), 0.6);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
  Ellipse(cr, {0, 0}, 4.5, 8);
  Shading dome{Hex(0xd9a02c), Hex(0xffe890), Hex(0x8a5a10), 1.6, {1.5, 1.5}, 0.5};
  FillShaded(cr, dome);
  Ellipse(cr, {-4, -12}, 2.2, 6, 0.15);
  SetColour(cr, Hex(0xffffff), 0.8);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The carton is drawn 1.3 times larger than the coordinates written in DrawCarton.
constexpr double kCartonSize = 1.3;

// The spout offset in carton units is scaled, rotated and moved in the same order DrawCarton
// applies its transform: (-15, -27) becomes (-19.5, -35.1) before the turn. It must be kept in
// step with the spout polygon below.
Vec CartonSpout(Vec centre, double angle) { return centre + Rotate(Vec{-15, -27} * kCartonSize, angle); }

void DrawCarton(cairo_t* cr, Vec centre, double angle) {
  cairo_save(cr);
  cairo_translate(cr, centre.x, centre.y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, kCartonSize, kCartonSize);
  // Body.
  cairo_rectangle(cr, -17, -20, 34, 56);
  Shading body{Hex(0xf4f6fa), Hex(0xffffff), Hex(0x9aa6b8), 2.4, {3, 3}, 0.4};
  FillShaded(cr, body);
  // Blue band with a white drop on it.
  cairo_rectangle(cr, -15.8, 4, 31.6, 18);
  SetColour(cr, Hex(0x3d7fd6));
  cairo_fill(cr);
  // The drop is drawn at alpha 1.0, so WithAlpha paints it directly in the carton's transform. Its
  // outline is therefore scaled by 1.3 as well.
  DrawDrop(cr, {0, 15}, 4.2, 0, Hex(0xffffff), 1.0);
  // Gable top and its fin; the spout is the open left corner.
  Polygon(cr, {{-17, -20}, {0, -34}, {17, -20}});
  Shading roof{Hex(0xdfe6f0), Hex(0xffffff), Hex(0x8d99ab), 2.4, {2, 2}, 0.4};
  FillShaded(cr, roof);
  cairo_rectangle(cr, -2.5, -40, 5, 9);
  FillOutline(cr, Hex(0xe8edf5), 1.8);
  Polygon(cr, {{-17, -20}, {-11, -25}, {-15, -30}, {-21, -25}});
  FillOutline(cr, Hex(0xd6dee9), 1.8);
  cairo_restore(cr);
}

void DrawStream(cairo_t* cr, Vec from, Vec to, double from_t, double to_t, double wobble) {
  // An empty or reversed span draws nothing.
  if (to_t <= from_t) return;
  // Milk leaves the spout sideways and falls: a quadratic arc.
  const Vec control{from.x + (to.x - from.x) * 0.15, from.y + (to.y - from.y) * 0.05};
  auto at = [&](double t) {
    return from * ((1 - t) * (1 - t)) + control * (2 * t * (1 - t)) + to * (t * t);
  };
  // 21 samples are taken between from_t and to_t, each shifted sideways by up to 1.2 px through a
  // sine of t * 9 + wobble, so changing `wobble` makes the stream ripple.
  for (int i = 0; i <= 20; ++i) {
    const double t = from_t + (to_t - from_t) * i / 20.0;
    const Vec v = at(t) + Vec{std::sin(t * 9 + wobble) * 1.2, 0};
    if (i == 0) cairo_move_to(cr, v.x, v.y);
    else cairo_line_to(cr, v.x, v.y);
  }
  // These calls are not inside a save, so the round cap and join remain set on the caller's
  // context.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // A grey stroke of 9.5 is drawn under a white one of 7, leaving a 1.25 px edge on each side.
  SetColour(cr, Hex(0x8f9bb0));
  cairo_set_line_width(cr, 9.5);
  cairo_stroke_preserve(cr);
  SetColour(cr, Hex(0xfdfdfb));
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
}

void DrawBowl(cairo_t* cr, Vec centre, double scale, double angle, double milk) {
  if (scale <= 0.01) return;
  cairo_save(cr);
  cairo_translate(cr, centre.x, centre.y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, scale, scale);
  // Body below the rim.
  cairo_move_to(cr, -27, 0);
  cairo_curve_to(cr, -25, 14, -14, 19, 0, 19);
  cairo_curve_to(cr, 14, 19, 25, 14, 27, 0);
  cairo_close_path(cr);
  Shading body{Hex(0x3f86d8), Hex(0x9cc8f5), Hex(0x1d4f8f), 2.4, {3, 3}, 0.45};
  FillShaded(cr, body);
  cairo_move_to(cr, -20, 9);
  cairo_curve_to(cr, -8, 13, 8, 13, 20, 9);
  SetColour(cr, Hex(0xffffff), 0.8);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  // Rim and inside.
  Ellipse(cr, {0, 0}, 27, 7.5);
  FillOutline(cr, Hex(0xe8f0fa), 2.4);
  Ellipse(cr, {0, 0.8}, 22.5, 5.2);
  SetColour(cr, Hex(0x2e6bb5));
  cairo_fill(cr);
  if (milk > 0.01) {
    // The milk surface sinks by 2.5 * (1 - milk) and shrinks to 55% + 45% * milk of the inside. At
    // milk 0.5 its centre is 2.05 down and its radii are about 17.4 by 4.0. At milk 1 it matches
    // the inside ellipse exactly.
    Ellipse(cr, {0, 0.8 + 2.5 * (1 - milk)}, 22.5 * (0.55 + 0.45 * milk), 5.2 * (0.55 + 0.45 * milk));
    SetColour(cr, Hex(0xfdfcf7));
    cairo_fill(cr);
    Ellipse(cr, {-6, 0.2 + 2.5 * (1 - milk)}, 6 * milk, 1.4 * milk);
    SetColour(cr, Hex(0xffffff));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void DrawFish(cairo_t* cr, Vec centre, double angle, double eaten, double scale) {
  cairo_save(cr);
  cairo_translate(cr, centre.x, centre.y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, scale, scale);
  // Bites take the fish from the head end: clip away a scalloped front.
  const double cut = -30 + 52 * eaten;
  if (eaten > 0.001) {
    cairo_move_to(cr, 60, -40);
    cairo_line_to(cr, cut, -40);
    // The clip keeps everything right of `cut`, plus five half-round bumps of radius 4.2 bulging
    // toward the head at y = -16 to 16. Since they are 8 apart, neighbouring bumps just overlap.
    // The final restore also undoes this clip.
    for (int i = 0; i <= 4; ++i) {
      const double y = -16 + i * 8;
      cairo_arc_negative(cr, cut, y, 4.2, -kPi / 2, kPi / 2);
    }
    cairo_line_to(cr, cut, 40);
    cairo_line_to(cr, 60, 40);
    cairo_close_path(cr);
    cairo_clip(cr);
  }
  // Tail fin.
  cairo_move_to(cr, 22, 0);
  cairo_curve_to(cr, 28, -4, 32, -11, 36, -13);
  cairo_curve_to(cr, 34, -5, 34, 5, 36, 13);
  cairo_curve_to(cr, 32, 11, 28, 4, 22, 0);
  cairo_close_path(cr);
  FillOutline(cr, Hex(0x6f9fc4), 2.2);
  // Body.
  cairo_move_to(cr, -30, 0);
  cairo_curve_to(cr, -22, -13, 10, -14, 24, 0);
  cairo_curve_to(cr, 10, 14, -22, 13, -30, 0);
  cairo_close_path(cr);
  Shading s{Hex(0x8ab4d6), Hex(0xe6f2fb), Hex(0x3d6688), 2.4, {2, 3}, 0.45};
  FillShaded(cr, s);
  cairo_move_to(cr, -14, -8);
  cairo_curve_to(cr, -10, -3, -10, 3, -14, 8);
  SetColour(cr, kInk, 0.8);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  Ellipse(cr, {-21, -2}, 2.6, 2.6);
  FillOutline(cr, Hex(0xffffff), 1.2);
  Ellipse(cr, {-21, -2}, 1.2, 1.2);
  SetColour(cr, kInk);
  cairo_fill(cr);
  cairo_restore(cr);
  // The bitten face is skipped both when nothing is eaten and when the whole body is gone.
  if (eaten > 0.001 && eaten < 1) {
    // The bitten face shows the fish's pale inside.
    cairo_save(cr);
    cairo_translate(cr, centre.x, centre.y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale, scale);
    // The body is treated as an ellipse centred at x = -3, with half-length 27 and half-thickness
    // 12, to size the bite face. At eaten 0.25, the cut is at -17 and the half-height is about 12
    // * 0.855, or 10.3. It never drops below 2.
    const double half = std::max(2.0, 12 * std::sqrt(std::max(0.0, 1 - std::pow((cut + 3) / 27, 2))));
    Ellipse(cr, {cut + 2, 0}, 3, half);
    SetColour(cr, Hex(0xf7d9cf));
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

void DrawPie(cairo_t* cr, Vec centre, double scale, double angle) {
  cairo_save(cr);
  cairo_translate(cr, centre.x, centre.y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, scale, scale);
  // Tin.
  cairo_move_to(cr, -30, -2);
  cairo_line_to(cr, -25, 12);
  cairo_curve_to(cr, -10, 17, 10, 17, 25, 12);
  cairo_line_to(cr, 30, -2);
  cairo_close_path(cr);
  Shading tin{Hex(0xb9c0c8), Hex(0xf2f4f6), Hex(0x5e6670), 2.4, {3, 2}, 0.5};
  FillShaded(cr, tin);
  // The nine flute lines lean inward, from x = i * 6.2 at the rim to i * 5.4 at the base, which
  // follows the tin's taper.
  for (int i = -4; i <= 4; ++i) {
    cairo_move_to(cr, i * 6.2, 3);
    cairo_line_to(cr, i * 5.4, 13);
  }
  SetColour(cr, Hex(0x6e7781), 0.6);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Cream heaped on top, and a cherry.
  std::vector<Vec> cream;
  // Thirteen points lie on the upper half of a 31 by 14 ellipse. Every odd point is pushed down 3,
  // which scallops the edge of the cream. The underside curve then closes the shape back at (-31,
  // -2).
  for (int i = 0; i <= 12; ++i) {
    const double a = kPi + i * kPi / 12;
    cream.push_back({std::cos(a) * 31, -2 + std::sin(a) * 14 + ((i % 2) ? 3.0 : 0.0)});
  }
  cairo_move_to(cr, -31, -2);
  for (const Vec& v : cream) cairo_line_to(cr, v.x, v.y);
  cairo_curve_to(cr, 20, 4, -20, 4, -31, -2);
  cairo_close_path(cr);
  Shading top{Hex(0xfff5e6), Hex(0xffffff), Hex(0xd9c3a6), 2.4, {2, 3}, 0.45};
  FillShaded(cr, top);
  Ellipse(cr, {2, -17}, 5.5, 5.5);
  Shading cherry{Hex(0xe0283c), Hex(0xff8090), Hex(0x800818), 2, {1.5, 1.5}, 0.5};
  FillShaded(cr, cherry);
  cairo_move_to(cr, 2, -22);
  cairo_curve_to(cr, 3, -26, 6, -28, 9, -29);
  SetColour(cr, Hex(0x3b7a28));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawSplat(cairo_t* cr, Vec centre, double scale, double drip, double alpha) {
  WithAlpha(cr, alpha, centre, 100 * scale, [&] {
    cairo_save(cr);
    cairo_translate(cr, centre.x, centre.y);
    cairo_scale(cr, scale, scale);
    // The edge is a 26-point loop, squashed to 1.05 wide and 0.92 tall, around a radius of 46 with
    // three lobes from sin(3a + 1).
    std::vector<Vec> edge;
    for (int i = 0; i < 26; ++i) {
      // A round heap with a few lobes; drips run down from its lower half.
      const double a = i * 2 * kPi / 26;
      const double r = 46 + 7 * std::sin(3 * a + 1) + 5 * Hash01(i, 3);
      double dy = 0;
      // Only every third vertex in the lower part, where sin(a) > 0.35, gets a drip: i = 3, 6 and
      // 9. Their length grows with `drip`.
      if (std::sin(a) > 0.35 && i % 3 == 0) dy = drip * (12 + 20 * Hash01(i, 7));
      edge.push_back({std::cos(a) * r * 1.05, std::sin(a) * r * 0.92 + dy});
    }
    SmoothClosed(cr, edge);
    Shading cream{Hex(0xfbf1e0), Hex(0xffffff), Hex(0xd6bf9c), 2.6, {4, 5}, 0.45};
    FillShaded(cr, cream);
    // Swirls in the cream and the cherry sliding off the top.
    for (int i = 0; i < 3; ++i) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, -18 + 18 * i, -8 + 10 * (i % 2), 10, kPi * 1.1, kPi * 1.8);
    }
    SetColour(cr, Hex(0xd8c4a4), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // As `drip` goes from 0 to 1 the cherry slides from y -40 down to -10, and the flung blobs
    // drop by 14.
    Ellipse(cr, {26, -40 + 30 * drip}, 6, 6);
    Shading cherry{Hex(0xe0283c), Hex(0xff8090), Hex(0x800818), 2, {1.5, 1.5}, 0.5};
    FillShaded(cr, cherry);
    // Flung blobs.
    for (int i = 0; i < 7; ++i) {
      const double a = i * 2 * kPi / 7 + 0.4;
      const double r = 64 + 8 * Hash01(i, 5);
      Ellipse(cr, {std::cos(a) * r, std::sin(a) * r * 0.9 + drip * 14}, 4 + 3 * Hash01(i, 6), 4);
      FillOutline(cr, Hex(0xfbf4e8), 2);
    }
    cairo_restore(cr);
  });
}

void DrawPot(cairo_t* cr, Vec centre, double angle) {
  cairo_save(cr);
  cairo_translate(cr, centre.x, centre.y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, 1.4, 1.4);
  // A little flower first, the pot in front of its stem.
  cairo_move_to(cr, 0, -14);
  cairo_curve_to(cr, 2, -22, -2, -28, 1, -34);
  SetColour(cr, Hex(0x2f7a2a));
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  Ellipse(cr, {-6, -24}, 5, 2.6, -0.5);
  FillOutline(cr, Hex(0x4fae3c), 1.4);
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * kPi / 5;
    Ellipse(cr, Vec{1, -36} + Vec{std::cos(a) * 5, std::sin(a) * 5}, 4, 4);
    FillOutline(cr, Hex(0xffe04d), 1.4);
  }
  Ellipse(cr, {1, -36}, 3, 3);
  FillOutline(cr, Hex(0xf08a24), 1.2);
  Polygon(cr, {{-15, -10}, {15, -10}, {11, 16}, {-11, 16}});
  Shading clay{Hex(0xc4643a), Hex(0xeaa070), Hex(0x7a3218), 2.4, {3, 3}, 0.45};
  FillShaded(cr, clay);
  cairo_rectangle(cr, -18, -16, 36, 8);
  Shading rim{Hex(0xcf7044), Hex(0xf0b080), Hex(0x7a3218), 2.4, {2, 2}, 0.4};
  FillShaded(cr, rim);
  cairo_restore(cr);
}

void DrawFist(cairo_t* cr, Vec fist, double angle) {
  cairo_save(cr);
  cairo_translate(cr, fist.x, fist.y);
  cairo_rotate(cr, angle);
  // The arm reaches along +x; the sleeve trails behind, off the picture.
  cairo_rectangle(cr, -160, -12, 146, 24);
  Shading sleeve{kSleeve, Hex(0x7fa8e0), Hex(0x1c3a6a), 2.4, {0, 4}, 0.45};
  FillShaded(cr, sleeve);
  cairo_rectangle(cr, -20, -13, 8, 26);
  FillOutline(cr, Hex(0x2d5594), 2.2);
  SmoothClosed(cr, {{-12, -11}, {4, -14}, {14, -9}, {15, 3}, {9, 13}, {-6, 13}, {-12, 9}});
  Shading skin{kSkin, Hex(0xffe6d0), kSkinShadow, 2.4, {2, 3}, 0.45};
  FillShaded(cr, skin);
  cairo_set_line_width(cr, 1.6);
  SetColour(cr, kInk);
  for (double y : {-5.0, 1.0, 7.0}) {
    cairo_move_to(cr, 7, y);
    cairo_line_to(cr, 14, y + 0.5);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawPointingHand(cairo_t* cr, Vec tip, double angle) {
  cairo_save(cr);
  cairo_translate(cr, tip.x, tip.y);
  cairo_rotate(cr, angle);
  // Finger along +x ending at the origin; hand and sleeve behind it.
  cairo_rectangle(cr, -200, -14, 146, 28);
  Shading sleeve{kSleeve, Hex(0x7fa8e0), Hex(0x1c3a6a), 2.4, {0, 4}, 0.45};
  FillShaded(cr, sleeve);
  cairo_rectangle(cr, -60, -15, 9, 30);
  FillOutline(cr, Hex(0x2d5594), 2.2);
  SmoothClosed(cr, {{-52, -12}, {-34, -14}, {-22, -10}, {-20, 6}, {-28, 14}, {-46, 14}, {-53, 8}});
  Shading skin{kSkin, Hex(0xffe6d0), kSkinShadow, 2.4, {2, 3}, 0.45};
  FillShaded(cr, skin);
  // The pointing finger.
  cairo_move_to(cr, -26, -9);
  cairo_line_to(cr, -4, -5);
  cairo_arc(cr, -4, 0, 5, -kPi / 2, kPi / 2);
  cairo_line_to(cr, -24, 2);
  cairo_close_path(cr);
  FillShaded(cr, skin);
  Ellipse(cr, {-5, -1.5}, 2.5, 2, 0);
  SetColour(cr, Hex(0xffe9e0));
  cairo_fill(cr);
  cairo_set_line_width(cr, 1.5);
  SetColour(cr, kInk);
  for (double y : {6.0, 11.0}) {
    cairo_move_to(cr, -30, y);
    cairo_line_to(cr, -22, y - 1);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace mewlo::art
