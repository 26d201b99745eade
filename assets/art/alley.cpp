// The alley, in two-point perspective: each wall maps (t along the wall from the
// picture edge to the corner, height as measured at the picture edge) to the picture.
#include "assets/art/alley.h"

#include <vector>

#include "assets/art/paint.h"

namespace mewlo::art {
namespace {

// The horizon height. Map pulls every height towards it by the wall's scale, so things shrink
// towards this line as they recede.
constexpr double kHorizon = 250;
// The corner where the two walls meet. Both walls end here at t = 1.
constexpr double kCornerX = 168;
constexpr double kCornerFloorY = 322;

// Maps one receding wall into the picture. t = 0 is the picture edge and t = 1 is the corner.
// Heights are given as they would read at the edge.
struct Wall {
  double edge_x;   // where the wall leaves the picture
  double floor_y;  // the wall's foot at that edge
  double k;        // how much smaller things are at the corner than at the edge

  // The scale is 1 at t = 0 and k at t = 1. It is a reciprocal of a linear term, so equal steps in
  // t crowd together near the corner. On the left wall, with k ≈ 0.679, Scale(0.5) = 1 / 1.236 ≈
  // 0.81.
  double Scale(double t) const { return 1.0 / (1.0 + t * (1.0 / k - 1.0)); }
  Vec Map(double t, double height) const {
    const double s = Scale(t);
    // At t = 1 the scale equals k, so (t / k) · s is 1 and x lands exactly on kCornerX. x does not
    // depend on height, so every line of constant t stays vertical, as two-point perspective needs
    // for walls.
    return {edge_x + (kCornerX - edge_x) * (t / k) * s, kHorizon + (height - kHorizon) * s};
  }
  // Near-edge pixels along the wall per unit of t.
  double Span() const { return std::abs(kCornerX - edge_x) / k; }
};

// k is chosen so that the foot's height, scaled at the corner, lands on kCornerFloorY. For the
// left wall, 250 + 106 · (72/106) = 322.
constexpr Wall kLeftWall{0, 356, (kCornerFloorY - kHorizon) / (356 - kHorizon)};
constexpr Wall kRightWall{320, 348, (kCornerFloorY - kHorizon) / (348 - kHorizon)};

// Builds only the path, from height −200 (above the top of the picture) down to the foot. The
// caller fills it or clips to it.
void WallOutline(cairo_t* cr, const Wall& w) {
  const Vec a = w.Map(0, -200), b = w.Map(1, -200), c = w.Map(1, w.floor_y), d = w.Map(0, w.floor_y);
  Polygon(cr, {a, b, c, d});
}

// Paints mortar over the whole wall, then bricks in rows from the foot upwards. seed keeps the two
// walls' colours and wear different.
void Bricks(cairo_t* cr, const Wall& w, int seed) {
  constexpr double kRow = 13, kBrick = 30, kGap = 1.0;
  const Colour kinds[] = {Hex(0x9a4a3a), Hex(0xa45743), Hex(0x8c4234), Hex(0xad6149),
                          Hex(0x94503f), Hex(0x7e3d32)};
  // For the left wall, Span ≈ 168 / 0.679 ≈ 247, so dt ≈ 0.121: a 30 px brick at the edge,
  // narrower towards the corner.
  const double dt = kBrick / w.Span();
  cairo_save(cr);
  WallOutline(cr, w);
  // The clip keeps bricks that hang past the corner or the edge off the picture. Preserving the
  // path lets the mortar fill reuse the outline.
  cairo_clip_preserve(cr);
  SetColour(cr, Hex(0x5e4a44));  // mortar
  cairo_fill(cr);
  for (int row = 0; row < 40; ++row) {
    const double bottom = w.floor_y - row * kRow, top = bottom - kRow;
    // Rows only climb, so once both ends of a row's foot are more than 10 px above the picture, no
    // later row can show. On the left wall this stops at row 38, and on the right wall at row 35,
    // both within the 40-row cap.
    if (w.Map(1, bottom).y < -10 && w.Map(0, bottom).y < -10) break;
    // Odd rows shift by half a brick to make a running bond.
    const double shift = (row % 2) * 0.5 * dt;
    // Starting at col −1 lets a shifted row begin left of t = 0, so no gap opens at the picture
    // edge. The clip trims the overhang.
    for (int col = -1; col * dt + shift < 1.0; ++col) {
      const double t0 = col * dt + shift, t1 = t0 + dt;
      // About 1 px in t near the edge (1/247 on the left wall), so the mortar joints shrink with
      // the bricks.
      const double g = kGap / w.Span();
      const Vec a = w.Map(t0 + g, top + kGap), b = w.Map(t1 - g, top + kGap);
      const Vec c = w.Map(t1 - g, bottom - kGap), d = w.Map(t0 + g, bottom - kGap);
      const double h = Hash01(row, col, seed);
      // Multiplying by 5.999 rather than 6 keeps even h = 1 on index 5, the last of the six
      // colours.
      Colour base = kinds[static_cast<int>(h * 5.999)];
      // Darkens each brick by up to a quarter, independently of its colour pick.
      base = Mix(base, Hex(0x5a3a34), Hash01(row, col, seed + 7) * 0.25);
      Polygon(cr, {a, b, c, d});
      SetColour(cr, base);
      cairo_fill(cr);
      // A lit top edge and a shaded foot give each brick a little thickness.
      cairo_set_line_width(cr, 1.1);
      cairo_move_to(cr, a.x, a.y + 0.6);
      cairo_line_to(cr, b.x, b.y + 0.6);
      SetColour(cr, Hex(0xe0a080), 0.28);
      cairo_stroke(cr);
      cairo_move_to(cr, d.x, d.y - 0.6);
      cairo_line_to(cr, c.x, c.y - 0.6);
      SetColour(cr, Hex(0x301814), 0.35);
      cairo_stroke(cr);
      // Worn spots.
      if (Hash01(row, col, seed + 3) > 0.82) {
        // The midpoints of the two diagonals lie close together, so the spot falls near the middle
        // of the brick.
        const Vec m = Lerp(Lerp(a, c, 0.5), Lerp(b, d, 0.5), Hash01(row, col, seed + 4));
        // Scaled by the wall's scale at the brick, so the worn spots shrink towards the corner.
        Ellipse(cr, m, 3.0 * w.Scale(t0), 1.6 * w.Scale(t0));
        SetColour(cr, Hex(0x4a2a24), 0.35);
        cairo_fill(cr);
      }
    }
  }
  // Also drops the wall clip, so later painting is not limited to this wall.
  cairo_restore(cr);
}

// The bubble-letter tag and the spray cat face, drawn in the left wall's own
// plane so they shrink towards the corner with the bricks.
void SprayStroke(cairo_t* cr, const std::vector<Vec>& points, double width) {
  // Draws one path three times: a dark outline 5 px wider, the green body, and a thin pale
  // highlight.
  SmoothOpen(cr, points, 0.3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // cairo_stroke clears the current path, so a copy is needed to stroke the same shape again.
  cairo_path_t* path = cairo_copy_path(cr);
  SetColour(cr, Hex(0x133a1a));
  cairo_set_line_width(cr, width + 5);
  cairo_stroke(cr);
  cairo_append_path(cr, path);
  SetColour(cr, Hex(0x3fbf3a));
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  // cairo_save and cairo_restore do not touch the current path, so the path appended under the
  // translation keeps its up-left offset after the restore. The highlight stroke then uses the
  // restored transform.
  cairo_save(cr);
  cairo_translate(cr, -1.2, -1.4);
  cairo_append_path(cr, path);
  cairo_restore(cr);
  SetColour(cr, Hex(0xb6f79c), 0.8);
  // The highlight is 28% of the body width. With width 9 that is about 2.5.
  cairo_set_line_width(cr, width * 0.28);
  cairo_stroke(cr);
  cairo_path_destroy(path);
}

// Used under a WallFrame transform, so "down" and the lengths follow the wall plane.
void Drip(cairo_t* cr, Vec from, double length) {
  cairo_move_to(cr, from.x, from.y);
  cairo_line_to(cr, from.x, from.y + length);
  SetColour(cr, Hex(0x2f9a2c), 0.9);
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // The blob at the end of the drip reuses the drip's green, which is still the source.
  Ellipse(cr, {from.x, from.y + length}, 1.6, 2.0);
  cairo_fill(cr);
}

// Sets an affine approximation of the wall plane around (u, v), in near-edge pixels.
void WallFrame(cairo_t* cr, const Wall& w, double u, double v) {
  // u and v are near-edge pixels. dt is one such pixel in t, so ex and ey are the image vectors
  // for one unit along the wall and one unit down it at that point.
  const double t = u / w.Span(), dt = 1.0 / w.Span();
  const Vec o = w.Map(t, v), ex = w.Map(t + dt, v) - o, ey = w.Map(t, v + 1) - o;
  cairo_matrix_t m;
  // In cairo's order (xx, yx, xy, yy, x0, y0), local x follows ex and local y follows ey. The
  // result is exact only at (u, v), which suits small drawings.
  cairo_matrix_init(&m, ex.x, ex.y, ey.x, ey.y, o.x, o.y);
  cairo_transform(cr, &m);
}

// Each letter, the underline and the face get their own WallFrame inside save/restore. Frames
// never stack, and line caps never leak out.
void Graffiti(cairo_t* cr) {
  const Wall& w = kLeftWall;
  // "MEW" in bubble letters above the cat's head.
  const std::vector<std::vector<Vec>> letters[] = {
      {{{0, 40}, {1, 0}, {15, 24}, {29, 0}, {30, 40}}},
      {{{28, 2}, {0, 0}, {0, 40}, {28, 40}}, {{0, 20}, {22, 20}}},
      {{{0, 0}, {7, 40}, {15, 14}, {23, 40}, {31, 0}}},
  };
  // Letter boxes are about 30 wide, so starts 44 and 42 apart leave small gaps. The rising v (14,
  // 16, 18) steps each letter lower.
  const double starts[] = {10, 54, 96};
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    WallFrame(cr, w, starts[i], 14 + i * 2.0);
    // Tilts the letters from −0.05 to +0.05 radians, left to right.
    cairo_rotate(cr, -0.05 + 0.05 * i);
    for (const auto& stroke : letters[i]) SprayStroke(cr, stroke, 9);
    // Both drips hang from y = 46, just under the letters' 40-unit height.
    Drip(cr, {2, 46}, 10 + 8 * Hash01(i, 1));
    Drip(cr, {24, 46}, 6 + 10 * Hash01(i, 2));
    cairo_restore(cr);
  }
  // An underline swoosh with a star.
  cairo_save(cr);
  // The underline is drawn in its own frame.
  WallFrame(cr, w, 4, 70);
  SprayStroke(cr, {{0, 6}, {40, 0}, {90, 4}, {130, -4}}, 5);
  cairo_restore(cr);

  // A spray-painted cat face lower on the wall, left of the cat.
  cairo_save(cr);
  // The face is about 46 × 52 local units, placed 196 units down the wall.
  WallFrame(cr, w, 10, 196);
  SprayStroke(cr, {{0, 30}, {2, 4}, {14, 14}, {32, 14}, {44, 4}, {46, 30}, {40, 46}, {23, 52},
                   {6, 46}, {0, 30}},
              5);
  SprayStroke(cr, {{14, 28}, {16, 30}}, 4);
  SprayStroke(cr, {{31, 28}, {33, 30}}, 4);
  SprayStroke(cr, {{16, 40}, {20, 43}, {23, 40}, {26, 43}, {30, 40}}, 2.5);
  Drip(cr, {8, 50}, 14);
  Drip(cr, {38, 50}, 22);
  // Stray specks of spray.
  for (int i = 0; i < 60; ++i) {
    // The specks lie on a ring of radius 30 to 44 around the face's centre (23, 28), squashed
    // vertically by 0.9.
    const double a = Hash01(i, 11) * 2 * kPi, r = 30 + 14 * Hash01(i, 12);
    Ellipse(cr, {23 + std::cos(a) * r, 28 + std::sin(a) * r * 0.9}, 0.7, 0.7);
    SetColour(cr, Hex(0x3fbf3a), 0.5);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// The floor polygon runs from each wall's foot at the picture edge to the corner, then down to the
// bottom of the 320 × 480 picture.
void Floor(cairo_t* cr) {
  const Vec left = kLeftWall.Map(0, kLeftWall.floor_y), corner{kCornerX, kCornerFloorY},
            right = kRightWall.Map(0, kRightWall.floor_y);
  cairo_save(cr);
  Polygon(cr, {left, corner, right, {320, 480}, {0, 480}});
  cairo_clip_preserve(cr);
  // The gradient runs from the corner's floor height to the bottom edge.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, kCornerFloorY, 0, 480);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.36, 0.35, 0.35);
  cairo_pattern_add_color_stop_rgb(g, 0.45, 0.55, 0.54, 0.52);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.64, 0.63, 0.60);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);

  // Speckles of the concrete.
  for (int i = 0; i < 1800; ++i) {
    // y spans 322 to 482. The floor clip trims speckles that fall above the wall feet.
    const double x = Hash01(i, 1, 5) * 320, y = kCornerFloorY + Hash01(i, 2, 5) * 160;
    const double r = 0.5 + Hash01(i, 3, 5) * 0.9;
    Ellipse(cr, {x, y}, r * 1.3, r * 0.7);
    SetColour(cr, Hash01(i, 4, 5) > 0.5 ? Hex(0x2e2c2a) : Hex(0xd8d4cc), 0.16);
    cairo_fill(cr);
  }
  // Slab joints running to the two vanishing points.
  const Vec vp_left{kCornerX / (1 - kLeftWall.k), kHorizon};
  // Extending the left wall's foot from (0, 356) through (168, 322) meets the horizon at 168 / (1
  // − k) ≈ 524, off the right of the picture; that point is vp_left. Doing the same for the right
  // wall gives 320 − 152 / (1 − k) ≈ −253.
  const Vec vp_right{320 - (320 - kCornerX) / (1 - kRightWall.k), kHorizon};
  cairo_set_line_width(cr, 1.2);
  for (double xb : {-260.0, -20.0, 210.0}) {
    cairo_move_to(cr, vp_left.x, vp_left.y);
    cairo_line_to(cr, xb, 480);
    SetColour(cr, Hex(0x2a2826), 0.35);
    cairo_stroke(cr);
    cairo_move_to(cr, vp_left.x, vp_left.y + 1.2);
    cairo_line_to(cr, xb, 481.2);
    SetColour(cr, Hex(0xe8e4dc), 0.18);
    cairo_stroke(cr);
  }
  for (double xb : {130.0, 360.0, 600.0}) {
    cairo_move_to(cr, vp_right.x, vp_right.y);
    cairo_line_to(cr, xb, 480);
    SetColour(cr, Hex(0x2a2826), 0.35);
    cairo_stroke(cr);
    cairo_move_to(cr, vp_right.x, vp_right.y + 1.2);
    cairo_line_to(cr, xb, 481.2);
    SetColour(cr, Hex(0xe8e4dc), 0.18);
    cairo_stroke(cr);
  }
  // Cracks.
  const Vec crack_starts[] = {{24, 392}, {250, 452}, {104, 352}};
  // Each crack takes 7 steps rightwards of 6 to 12 px. Vertical moves fall between −3.6 and +4.4,
  // drifting slightly downwards.
  for (int c = 0; c < 3; ++c) {
    Vec p = crack_starts[c];
    cairo_move_to(cr, p.x, p.y);
    for (int s = 0; s < 7; ++s) {
      p = p + Vec{6 + 6 * Hash01(c, s, 9), (Hash01(c, s, 10) - 0.45) * 8};
      cairo_line_to(cr, p.x, p.y);
    }
    SetColour(cr, Hex(0x272523), 0.55);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
  // A puddle catching the lamp light.
  Ellipse(cr, {52, 448}, 42, 9);
  SetColour(cr, Hex(0x3b434c), 0.75);
  cairo_fill(cr);
  Ellipse(cr, {52, 448}, 42, 9);
  SetColour(cr, Hex(0x1e2328), 0.6);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Two thin ellipses on the puddle act as reflections, one warm and one cool.
  Ellipse(cr, {64, 446}, 14, 2.2);
  SetColour(cr, Hex(0xf5e2b0), 0.35);
  cairo_fill(cr);
  Ellipse(cr, {36, 451}, 9, 1.4);
  SetColour(cr, Hex(0xa8b4c0), 0.3);
  cairo_fill(cr);
  // Drops the floor clip that also bounded the speckles, joints, cracks and puddle.
  cairo_restore(cr);
}

// cx and base place the bottom centre. darkness blends between two palettes: the back bin uses
// 0.55 and the front bin 0.2. fishbone adds scraps on the lid.
void Bin(cairo_t* cr, double cx, double base, double w, double h, double darkness, bool fishbone) {
  // The rim depth is 13% of the width. For the front bin (w = 56, h = 80) that gives rim ≈ 7.3 and
  // top = 332.
  const double top = base - h, rim = w * 0.13;
  // Contact shadow.
  Ellipse(cr, {cx + 6, base + 2}, w * 0.62, rim * 1.1);
  SetColour(cr, Hex(0x101010), 0.35);
  cairo_fill(cr);

  const Colour dark = Mix(Hex(0x2b3238), Hex(0x15191c), darkness);
  const Colour lit = Mix(Hex(0x66727c), Hex(0x3c444b), darkness);
  cairo_move_to(cr, cx - w / 2, top);
  cairo_line_to(cr, cx - w / 2 * 0.9, base);
  // The body tapers to 0.9 of its width at the base, and its bottom bows down by rim.
  cairo_curve_to(cr, cx - w / 4, base + rim, cx + w / 4, base + rim, cx + w / 2 * 0.9, base);
  cairo_line_to(cr, cx + w / 2, top);
  cairo_close_path(cr);
  // A horizontal gradient: shaded left edge, highlight at 30%, darker right side.
  cairo_pattern_t* g = cairo_pattern_create_linear(cx - w / 2, 0, cx + w / 2, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, dark.r * 0.7, dark.g * 0.7, dark.b * 0.7);
  cairo_pattern_add_color_stop_rgb(g, 0.3, lit.r, lit.g, lit.b);
  cairo_pattern_add_color_stop_rgb(g, 0.55, dark.r, dark.g, dark.b);
  cairo_pattern_add_color_stop_rgb(g, 1, dark.r * 0.55, dark.g * 0.55, dark.b * 0.55);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
  // Ribs.
  for (double f : {0.35, 0.7}) {
    const double y = top + h * f, half = w / 2 * (1 - 0.1 * f);
    cairo_move_to(cr, cx - half, y);
    cairo_curve_to(cr, cx - half / 2, y + rim, cx + half / 2, y + rim, cx + half, y);
    SetColour(cr, Hex(0x0c0e10), 0.7);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - half, y + 2.2);
    cairo_curve_to(cr, cx - half / 2, y + rim + 2.2, cx + half / 2, y + rim + 2.2, cx + half, y + 2.2);
    SetColour(cr, lit, 0.6);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
  // Lid: a shallow dome over the rim, with a handle.
  Ellipse(cr, {cx, top}, w / 2 + 2.5, rim);
  // Draws the lid's rim ellipse before the dome so the dome overlaps it.
  FillOutline(cr, Mix(dark, lit, 0.3), 2.0);
  cairo_move_to(cr, cx - w / 2 - 2, top);
  // A Bézier's midpoint rises three quarters of the way to its controls, so the dome peaks about
  // 1.95 · rim above top.
  cairo_curve_to(cr, cx - w / 3, top - rim * 2.6, cx + w / 3, top - rim * 2.6, cx + w / 2 + 2, top);
  cairo_close_path(cr);
  cairo_pattern_t* lid = cairo_pattern_create_linear(cx - w / 2, top - rim * 2, cx + w / 2, top);
  cairo_pattern_add_color_stop_rgb(lid, 0, lit.r, lit.g, lit.b);
  cairo_pattern_add_color_stop_rgb(lid, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr, lid);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(lid);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
  // The handle sits at 1.9 · rim, just below the dome's peak, so it reads as resting on the lid.
  cairo_move_to(cr, cx - 7, top - rim * 1.9);
  cairo_curve_to(cr, cx - 7, top - rim * 1.9 - 7, cx + 7, top - rim * 1.9 - 7, cx + 7, top - rim * 1.9);
  cairo_set_line_width(cr, 4.5);
  SetColour(cr, kInk);
  // An ink stroke 4.5 wide, then a lit stroke 2.0 wide over the same path, gives the handle an
  // outline.
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 2.0);
  SetColour(cr, lit);
  cairo_stroke(cr);

  if (fishbone) {
    // Someone's dinner left on the lid.
    const Vec head{cx + 4, top - rim * 2.1 - 2};
    // Sets a round cap with no save, so it stays on cr for the later drawing in DrawAlley.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, head.x - 20, head.y + 5);
    cairo_line_to(cr, head.x, head.y);
    SetColour(cr, Hex(0xe8e2d4));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
      const double x = head.x - 4 - i * 4, y = head.y + 1 + i * 1.0;
      cairo_move_to(cr, x - 1, y - 4);
      cairo_line_to(cr, x + 1, y + 4);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
    }
    Polygon(cr, {{head.x - 20, head.y + 5}, {head.x - 26, head.y + 1}, {head.x - 25, head.y + 9}});
    cairo_fill(cr);
    Ellipse(cr, {head.x + 3, head.y - 0.5}, 4, 3, -0.2);
    cairo_fill(cr);
  }
}

// The glow is painted first, over everything already drawn. The fixture is then painted on top.
void Lamp(cairo_t* cr) {
  // On the right wall, Scale(0.42) ≈ 0.868, which puts the mount near (245, 62).
  const Vec mount = kRightWall.Map(0.42, 34);
  // The light it throws on the walls and the floor.
  cairo_pattern_t* glow = cairo_pattern_create_radial(mount.x - 10, mount.y + 60, 10,
                                                       mount.x - 40, mount.y + 200, 330);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.86, 0.55, 0.40);
  cairo_pattern_add_color_stop_rgba(glow, 0.5, 1.0, 0.80, 0.50, 0.12);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.80, 0.50, 0.0);
  // SCREEN only brightens, so the walls and graffiti show through the glow. The operator must
  // return to OVER afterwards, or all later drawing would also screen.
  cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);

  // Bracket, shade and bulb.
  cairo_move_to(cr, mount.x, mount.y);
  cairo_line_to(cr, mount.x - 20, mount.y + 2);
  cairo_set_line_width(cr, 5);
  SetColour(cr, kInk);
  // The ink stroke is preserved, and the grey stroke over it gives the bracket an outline.
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 2.5);
  SetColour(cr, Hex(0x4a4f55));
  cairo_stroke(cr);
  Ellipse(cr, {mount.x + 1, mount.y}, 3, 6);
  FillOutline(cr, Hex(0x3a3f45), 1.5);
  const Vec shade{mount.x - 22, mount.y + 2};
  Polygon(cr, {{shade.x - 4, shade.y - 2}, {shade.x + 4, shade.y - 2}, {shade.x + 13, shade.y + 11},
               {shade.x - 13, shade.y + 11}});
  FillOutline(cr, Hex(0x2f4a3c), 2.0);
  // The bulb's halo fades from opaque white at its centre to clear at radius 22, centred 12 px
  // below the shade.
  cairo_pattern_t* bulb = cairo_pattern_create_radial(shade.x, shade.y + 12, 1, shade.x, shade.y + 12, 22);
  cairo_pattern_add_color_stop_rgba(bulb, 0, 1, 1, 0.9, 1);
  cairo_pattern_add_color_stop_rgba(bulb, 0.25, 1, 0.9, 0.55, 0.8);
  cairo_pattern_add_color_stop_rgba(bulb, 1, 1, 0.8, 0.4, 0);
  cairo_set_source(cr, bulb);
  Ellipse(cr, {shade.x, shade.y + 12}, 22, 22);
  cairo_fill(cr);
  cairo_pattern_destroy(bulb);
  Ellipse(cr, {shade.x, shade.y + 12}, 6, 3);
  SetColour(cr, Hex(0xfffbe8));
  cairo_fill(cr);
}

// The pipe stands at t = 0.17 on the right wall. Since Map's x depends only on t, the pipe comes
// out exactly vertical.
void DrainPipe(cairo_t* cr) {
  const Wall& w = kRightWall;
  const double t = 0.17;
  // Starting at height −60 runs the pipe off the top of the picture.
  const Vec top = w.Map(t, -60), bottom = w.Map(t, w.floor_y - 4);
  // Scale(0.17) ≈ 0.942 on this wall, so the pipe is about 8.5 px wide.
  const double width = 9 * w.Scale(t);
  cairo_move_to(cr, top.x, top.y);
  cairo_line_to(cr, bottom.x, bottom.y);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_width(cr, width + 4);
  SetColour(cr, kInk);
  cairo_stroke(cr);
  // The pipe is vertical, so a horizontal gradient across top.x ± width/2 shades its whole length.
  cairo_pattern_t* g = cairo_pattern_create_linear(top.x - width / 2, 0, top.x + width / 2, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.30, 0.33, 0.36);
  cairo_pattern_add_color_stop_rgb(g, 0.35, 0.55, 0.59, 0.62);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.20, 0.22, 0.24);
  cairo_set_source(cr, g);
  cairo_move_to(cr, top.x, top.y);
  cairo_line_to(cr, bottom.x, bottom.y);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  cairo_pattern_destroy(g);
  // The clamps at heights 40, 170 and 300 are mapped onto the same line, so they move closer
  // together as the pipe runs down towards the horizon.
  for (double h : {40.0, 170.0, 300.0}) {
    const Vec c = w.Map(t, h);
    cairo_rectangle(cr, c.x - width / 2 - 2, c.y - 2, width + 4, 4);
    FillOutline(cr, Hex(0x4a5055), 1.2);
  }
  // The shoe at the foot of the pipe.
  cairo_move_to(cr, bottom.x, bottom.y - 6);
  cairo_line_to(cr, bottom.x - 8, bottom.y + 2);
  cairo_set_line_width(cr, width);
  SetColour(cr, Hex(0x3d4247));
  cairo_stroke(cr);
}

// Runs before Floor, so the floor painted afterwards covers any darkening that spills below the
// walls' feet.
void Shadows(cairo_t* cr) {
  // The right wall faces away from the lamp.
  cairo_save(cr);
  WallOutline(cr, kRightWall);
  SetColour(cr, Hex(0x101422), 0.30);
  cairo_fill(cr);
  cairo_restore(cr);
  // Night sky above: the walls darken upwards.
  cairo_pattern_t* top = cairo_pattern_create_linear(0, 0, 0, 230);
  cairo_pattern_add_color_stop_rgba(top, 0, 0.05, 0.06, 0.14, 0.55);
  cairo_pattern_add_color_stop_rgba(top, 1, 0.05, 0.06, 0.14, 0.0);
  // The rectangle reaches y = 362, but the gradient's last stop is fully clear at 230. Cairo's
  // default pad extend keeps everything below 230 clear.
  cairo_rectangle(cr, 0, 0, 320, kCornerFloorY + 40);
  cairo_set_source(cr, top);
  cairo_fill(cr);
  cairo_pattern_destroy(top);
  // Where the walls meet each other and the floor, less light gets in.
  cairo_pattern_t* corner = cairo_pattern_create_linear(kCornerX - 30, 0, kCornerX + 30, 0);
  cairo_pattern_add_color_stop_rgba(corner, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(corner, 0.5, 0.05, 0.03, 0.05, 0.45);
  cairo_pattern_add_color_stop_rgba(corner, 1, 0, 0, 0, 0);
  // A 60 px band centred on the corner, darkest at the corner line.
  cairo_rectangle(cr, kCornerX - 30, 0, 60, kCornerFloorY + 2);
  cairo_set_source(cr, corner);
  cairo_fill(cr);
  cairo_pattern_destroy(corner);
  for (const Wall* w : {&kLeftWall, &kRightWall}) {
    const Vec a = w->Map(0, w->floor_y), b = w->Map(1, w->floor_y);
    // The gradient runs from 24 px above the average of the foot's two ends down to that average,
    // darkening the band 30 units up each wall.
    cairo_pattern_t* foot = cairo_pattern_create_linear(0, (a.y + b.y) / 2 - 24, 0, (a.y + b.y) / 2);
    cairo_pattern_add_color_stop_rgba(foot, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(foot, 1, 0.05, 0.03, 0.03, 0.4);
    Polygon(cr, {w->Map(0, w->floor_y - 30), w->Map(1, w->floor_y - 30), b, a});
    cairo_set_source(cr, foot);
    cairo_fill(cr);
    cairo_pattern_destroy(foot);
  }
  // A dark line marks the join of the two walls.
  cairo_move_to(cr, kCornerX, 0);
  cairo_line_to(cr, kCornerX, kCornerFloorY);
  SetColour(cr, Hex(0x1a1012), 0.5);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// The inner circle, of radius 120, stays clear, and the darkening grows towards the edges and
// corners.
void Vignette(cairo_t* cr) {
  cairo_pattern_t* v = cairo_pattern_create_radial(165, 300, 120, 165, 280, 400);
  cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(v, 1, 0.02, 0.02, 0.06, 0.55);
  cairo_set_source(cr, v);
  cairo_paint(cr);
  cairo_pattern_destroy(v);
}

}  // namespace

// The order matters. Graffiti and pipe go over the bricks, shadows over those, and the floor after
// the shadows. The lamp's glow comes after the floor so it lights the floor. The bins come after
// the glow, and the vignette last. The outer save/restore keeps caps and sources from reaching the
// caller.
void DrawAlley(cairo_t* cr) {
  cairo_save(cr);
  Bricks(cr, kLeftWall, 1);
  Bricks(cr, kRightWall, 2);
  Graffiti(cr);
  DrainPipe(cr);
  Shadows(cr);
  Floor(cr);
  Lamp(cr);
  // The back bin is smaller, higher and darker. The front bin is drawn second so it overlaps the
  // back one.
  Bin(cr, 296, 374, 46, 66, 0.55, false);
  Bin(cr, 268, 412, 56, 80, 0.2, true);
  Vignette(cr);
  cairo_restore(cr);
}

}  // namespace mewlo::art
