// Drawing the cat from a Pose. The standing pose is laid out on the picture so
// that every spot of the body hit map covers the part it is named after.
#include "assets/art/cat_rig.h"

#include <algorithm>
#include <vector>

namespace mewlo::art {
namespace {

// The cat's palette, used by every drawing routine below; each Light and Shadow colour pairs with
// its base colour in the Shading values built from them.
const Colour kFur = Hex(0x8c93a1);
const Colour kFurLight = Hex(0xc3c9d4);
const Colour kFurShadow = Hex(0x3f4556);
const Colour kStripe = Hex(0x5f6676);
const Colour kCream = Hex(0xece5dc);
const Colour kCreamLight = Hex(0xfffdf9);
const Colour kCreamShadow = Hex(0xb9a898);
const Colour kPink = Hex(0xf4a3b3);
const Colour kNose = Hex(0xe66f8b);
const Colour kMouth = Hex(0x6a1d2c);
const Colour kTongue = Hex(0xf27d92);
const Colour kIrisDark = Hex(0x3f7f2a);
const Colour kIrisLight = Hex(0xd7ec6e);

// Body rotation and the body_sx/body_sy squash act about kFeetPivot, so tilting or squashing keeps
// the feet planted. Zoom acts about kZoomPivot in the middle of the body.
constexpr Vec kFeetPivot{158, 458};
constexpr Vec kZoomPivot{158, 330};
constexpr Vec kNeck{160, 236};
constexpr Vec kShoulderL{118, 262}, kShoulderR{198, 262};
// Arm bones total 96 and leg bones total 27; SolveReach cannot stretch a limb beyond the sum of
// its two bones.
constexpr double kUpperArm = 44, kForearm = 52;
constexpr Vec kHipL{140, 428}, kHipR{176, 428};
constexpr double kThigh = 13, kShin = 14;

// FurShading and CreamShading build fresh values, so callers such as DrawFoot and DrawArm can
// change the outline on their copy without affecting anyone else.
Shading FurShading() { return {kFur, kFurLight, kFurShadow, 2.6, {4.5, 5.5}, 0.42}; }
Shading CreamShading() { return {kCream, kCreamLight, kCreamShadow, 0, {3.5, 4.5}, 0.35}; }

// Cairo applies the last operation added to the matrix to a point first. So a point is zoomed
// about kZoomPivot, then scaled and rotated about kFeetPivot, then shifted by body_x and body_y.
// For example, with zoom 2 and every other term neutral, (158, 340) lies 10 below the zoom pivot
// and moves to (158, 350).
cairo_matrix_t BodyMatrix(const Pose& p) {
  cairo_matrix_t m;
  cairo_matrix_init_translate(&m, p.body_x, p.body_y);
  cairo_matrix_translate(&m, kFeetPivot.x, kFeetPivot.y);
  cairo_matrix_rotate(&m, Radians(p.body_rot));
  cairo_matrix_scale(&m, p.body_sx, p.body_sy);
  cairo_matrix_translate(&m, -kFeetPivot.x, -kFeetPivot.y);
  cairo_matrix_translate(&m, kZoomPivot.x, kZoomPivot.y);
  cairo_matrix_scale(&m, p.zoom, p.zoom);
  cairo_matrix_translate(&m, -kZoomPivot.x, -kZoomPivot.y);
  return m;
}

// Rotates the head about the neck by head_rot, then offsets it by head_x and head_y. It is meant
// to be composed inside the body matrix, as DrawCat and HeadToPicture do.
cairo_matrix_t HeadMatrix(const Pose& p) {
  cairo_matrix_t m;
  cairo_matrix_init_translate(&m, kNeck.x + p.head_x, kNeck.y + p.head_y);
  cairo_matrix_rotate(&m, Radians(p.head_rot));
  cairo_matrix_translate(&m, -kNeck.x, -kNeck.y);
  return m;
}

// v is taken by value, so the caller's point is left untouched and the mapped copy is returned.
Vec Apply(const cairo_matrix_t& m, Vec v) {
  cairo_matrix_transform_point(&m, &v.x, &v.y);
  return v;
}

// Two-bone reach from `root` towards `target`. Of the two ways the joint can bend,
// take the one that points more to `side` (-1 left, +1 right) and down, as elbows
// and knees do.
struct Reach {
  Vec joint, end;
};
// Solves the triangle with the law of cosines. d is first clamped so a triangle always exists: for
// the arm (44, 52), d stays within 8.5 to 95.95. A target beyond reach leaves `end` short of the
// target, still on the same heading. In cairo, y grows downward, so the 0.6 * y term in the score
// favours the lower of the two candidate joints.
Reach SolveReach(Vec root, Vec target, double a, double b, double side) {
  const Vec to = target - root;
  double d = Length(to);
  const double angle = std::atan2(to.y, to.x);
  d = std::clamp(d, std::abs(a - b) + 0.5, a + b - 0.05);
  // cos_root is the angle at the root between the root-to-target line and the first bone. Clamping
  // it keeps acos defined despite rounding.
  const double cos_root = std::clamp((a * a + d * d - b * b) / (2 * a * d), -1.0, 1.0);
  auto joint_for = [&](double bend) {
    const double joint_angle = angle + bend * std::acos(cos_root);
    return root + Vec{std::cos(joint_angle), std::sin(joint_angle)} * a;
  };
  const Vec j1 = joint_for(1), j2 = joint_for(-1);
  auto score = [&](Vec j) { return side * j.x + 0.6 * j.y; };
  return {score(j1) >= score(j2) ? j1 : j2, root + Vec{std::cos(angle), std::sin(angle)} * d};
}

// Tufts are placed only at odd spine indices (1, 3, 5, ...), and each takes its direction from its
// two neighbours. A spine with fewer than three points therefore draws nothing. Each tuft is a
// triangle with a base 10 long along the spine, and its tip is pushed `length` past half_width and
// 2 forward.
void Spikes(cairo_t* cr, const std::vector<Vec>& spine, double half_width, double length, Colour fill) {
  // Tufts standing out on both sides of a line; the shape drawn on top hides their roots.
  for (std::size_t i = 1; i + 1 < spine.size(); i += 2) {
    const Vec dir = spine[i + 1] - spine[i - 1];
    const double len = Length(dir);
    // A spine that doubles back on itself gives a zero direction and no usable normal, so that
    // tuft is skipped.
    if (len < 1e-6) continue;
    const Vec n{-dir.y / len, dir.x / len}, along = dir * (1.0 / len);
    for (double side : {-1.0, 1.0}) {
      const Vec base = spine[i] + n * (side * half_width * 0.6);
      const Vec tip = spine[i] + n * (side * (half_width + length)) + along * 2.0;
      Polygon(cr, {base - along * 5.0, tip, base + along * 5.0});
      FillOutline(cr, fill, 2.2);
    }
  }
}

// ---- tail ----

std::vector<Vec> TailSpine(const Pose& p) {
  const Vec base{186, 431};
  const double length = 104 + 24 * p.tail_pull;
  const double start = Radians(12 + p.tail_sway) * (1 - p.tail_pull) + Radians(-4) * p.tail_pull;
  const double turn = Radians(-178 - 50 * p.tail_curl) * (1 - p.tail_pull);
  std::vector<Vec> spine{base};
  constexpr int kSteps = 24;
  Vec at = base;
  for (int i = 1; i <= kSteps; ++i) {
    const double s = double(i) / kSteps;
    const double angle = start + turn * std::pow(s, 1.6);
    at = at + Vec{std::cos(angle), std::sin(angle)} * (length / kSteps);
    spine.push_back(at);
  }
  return spine;
}

void DrawTail(cairo_t* cr, const Pose& p) {
  const std::vector<Vec> spine = TailSpine(p);
  // Puff thickens the tail from 15 up to 26 wide and grows the tufts. Below 0.02, the tufts are
  // left out entirely.
  const double width = 15 + 11 * p.tail_puff;
  if (p.tail_puff > 0.02) {
    cairo_save(cr);
    Spikes(cr, spine, width / 2, 7 * p.tail_puff, kFur);
    cairo_restore(cr);
  }
  SmoothOpen(cr, spine);
  // The path is copied here because it is needed again for the highlight after StrokeLimb draws
  // the limb.
  cairo_path_t* path = cairo_copy_path(cr);
  StrokeLimb(cr, kFur, width, 2.6);
  // Light along the upper side and rings of the tabby, kept inside the outline.
  cairo_save(cr);
  // Cairo stores path points in device space. The appended copy therefore keeps its (2, -2.5)
  // offset after the restore, while the stroke that follows uses the restored matrix.
  cairo_translate(cr, 2, -2.5);
  cairo_append_path(cr, path);
  cairo_restore(cr);
  cairo_set_line_width(cr, width * 0.35);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, kFurLight, 0.55);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  // These fixed indices need both neighbours i-1 and i+1, so they rely on TailSpine producing 25
  // points. Each ring spans width/2 - 0.3 on either side, so with butt caps it stays inside the
  // outline.
  for (std::size_t i : {9u, 14u, 19u}) {
    const Vec dir = spine[i + 1] - spine[i - 1];
    const Vec n = Vec{-dir.y, dir.x} * (1.0 / Length(dir));
    const Vec a = spine[i] + n * (width / 2 - 0.3), b = spine[i] - n * (width / 2 - 0.3);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
  }
  cairo_set_line_width(cr, 4.2);
  SetColour(cr, kStripe);
  cairo_stroke(cr);
  cairo_path_destroy(path);
}

// ---- body ----

void TorsoPath(cairo_t* cr) {
  // The outline is symmetric about x = 158, the same x as kFeetPivot.
  SmoothClosed(cr, {{196, 234}, {210, 256}, {213, 290}, {210, 330}, {207, 366}, {210, 400},
                    {206, 428}, {188, 444}, {158, 448}, {128, 444}, {110, 428}, {106, 400},
                    {108, 366}, {105, 330}, {104, 290}, {107, 256}, {120, 234}, {158, 226}});
}

void DrawTorso(cairo_t* cr, const Pose& p) {
  if (p.bristle > 0.02) {
    // Fur standing up along both flanks.
    std::vector<Vec> left, right;
    // Builds 13 points per flank, from y = 250 to y = 418, with a slight wiggle. With half_width
    // 0, Spikes roots six tuft pairs on each line; the torso fill drawn next hides the inward
    // halves.
    for (int i = 0; i <= 12; ++i) {
      const double y = 250 + i * 14.0;
      left.push_back({104 - 2 * std::sin(i * 0.5), y});
      right.push_back({212 - 2 * std::sin(i * 0.5), y});
    }
    Spikes(cr, left, 0, 9 * p.bristle, kFur);
    Spikes(cr, right, 0, 9 * p.bristle, kFur);
  }
  TorsoPath(cr);
  // The torso path is kept so it can clip the markings and bib, and so it can be stroked last,
  // with nothing drawn over the outline.
  cairo_path_t* torso = cairo_copy_path(cr);
  FillShaded(cr, FurShading());

  cairo_save(cr);
  cairo_append_path(cr, torso);
  cairo_clip(cr);
  // Tabby marks on the flanks.
  for (int i = 0; i < 3; ++i) {
    // The tabby marks sit at y = 300, 330 and 360. They start outside the outline and rely on the
    // clip to cut them off.
    const double y = 300 + i * 30.0;
    cairo_move_to(cr, 100, y);
    cairo_curve_to(cr, 110, y + 2, 116, y + 8, 118, y + 16);
    cairo_move_to(cr, 218, y - 4);
    cairo_curve_to(cr, 208, y - 2, 202, y + 4, 200, y + 12);
  }
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, kStripe, 0.9);
  cairo_stroke(cr);
  // The cream chest and belly.
  std::vector<Vec> bib;
  // Nine points run from x = 126 to x = 190. Odd points drop 9 lower, giving the zigzag edge. The
  // parabola lifts the middle: at x = 158 it adds nothing (y 250), while at x = 126 it adds 20.48.
  for (int i = 0; i <= 8; ++i) {
    // A fluffy edge at the throat.
    const double x = 126 + i * 8.0;
    bib.push_back({x, 250 + (i % 2 ? 9.0 : 0.0) + 0.02 * (x - 158) * (x - 158)});
  }
  cairo_move_to(cr, bib[0].x, bib[0].y);
  for (const Vec& v : bib) cairo_line_to(cr, v.x, v.y);
  cairo_curve_to(cr, 194, 300, 192, 350, 190, 392);
  cairo_curve_to(cr, 188, 428, 174, 442, 158, 442);
  cairo_curve_to(cr, 142, 442, 128, 428, 126, 392);
  // The last curve returns to bib[0], so the bib is a single closed shape.
  cairo_curve_to(cr, 124, 350, 122, 300, bib[0].x, bib[0].y);
  cairo_close_path(cr);
  Shading cream = CreamShading();
  FillShaded(cr, cream);
  // A soft line where chest meets belly fur.
  cairo_move_to(cr, 134, 338);
  cairo_curve_to(cr, 146, 344, 172, 344, 184, 338);
  SetColour(cr, kCreamShadow, 0.5);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // Haunches and the line between the legs, so the body stands on two legs.
  cairo_move_to(cr, 114, 392);
  cairo_curve_to(cr, 124, 404, 132, 420, 134, 438);
  cairo_move_to(cr, 202, 392);
  cairo_curve_to(cr, 192, 404, 184, 420, 182, 438);
  cairo_move_to(cr, 158, 428);
  cairo_curve_to(cr, 157, 436, 158, 442, 158, 450);
  SetColour(cr, kInk, 0.55);
  cairo_set_line_width(cr, 2.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // The head's shadow on the chest.
  cairo_pattern_t* neck = cairo_pattern_create_radial(160, 238, 10, 160, 238, 60);
  cairo_pattern_add_color_stop_rgba(neck, 0, 0.12, 0.1, 0.18, 0.45);
  cairo_pattern_add_color_stop_rgba(neck, 1, 0.12, 0.1, 0.18, 0);
  cairo_set_source(cr, neck);
  Ellipse(cr, {160, 240}, 62, 26);
  cairo_fill(cr);
  cairo_pattern_destroy(neck);
  // This restore ends the torso clip before the outline is stroked.
  cairo_restore(cr);

  cairo_append_path(cr, torso);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 2.6);
  cairo_stroke(cr);
  cairo_path_destroy(torso);
}

void DrawLeg(cairo_t* cr, Vec hip, Vec foot, double side) {
  // Aiming at the foot target, the leg reaches at most 26.95 from the hip. A farther foot leaves
  // the leg's end short, on the same heading.
  const Reach r = SolveReach(hip, foot, kThigh, kShin, side);
  cairo_move_to(cr, hip.x, hip.y);
  cairo_line_to(cr, r.joint.x, r.joint.y);
  cairo_line_to(cr, r.end.x, r.end.y);
  StrokeLimb(cr, kFur, 20, 2.6);
}

void DrawFoot(cairo_t* cr, Vec at, double side) {
  // The foot ellipse tilts by side * 0.05, opposite ways for the two feet.
  Ellipse(cr, at, 19.5, 11.5, side * 0.05);
  Shading s = CreamShading();
  s.outline = 2.6;
  FillShaded(cr, s);
  cairo_set_line_width(cr, 1.6);
  SetColour(cr, kInk);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The two toe lines splay slightly outward, by a factor of 1.05, as they run down.
  for (double dx : {-6.0, 6.0}) {
    cairo_move_to(cr, at.x + dx, at.y + 2);
    cairo_line_to(cr, at.x + dx * 1.05, at.y + 9);
  }
  cairo_stroke(cr);
}

// ---- arms ----

void DrawArm(cairo_t* cr, Vec shoulder, Vec paw, double side, double paw_rot, const Pose& p) {
  const Reach r = SolveReach(shoulder, paw, kUpperArm, kForearm, side);
  cairo_move_to(cr, shoulder.x, shoulder.y);
  cairo_line_to(cr, r.joint.x, r.joint.y);
  cairo_line_to(cr, r.end.x, r.end.y);
  // As in DrawTail, the path is copied so the highlight can follow it after StrokeLimb.
  cairo_path_t* path = cairo_copy_path(cr);
  constexpr double kWidth = 21;
  StrokeLimb(cr, kFur, kWidth, 2.6);
  // A lit edge along the limb and two tabby bands across the forearm, inside the outline.
  cairo_save(cr);
  cairo_translate(cr, 2.5, -2.5);
  cairo_append_path(cr, path);
  cairo_restore(cr);
  cairo_set_line_width(cr, 7);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, kFurLight, 0.45);
  cairo_stroke(cr);
  const Vec fore = r.end - r.joint;
  // The max keeps the normal finite when the forearm has zero length.
  const Vec n = Vec{-fore.y, fore.x} * (1.0 / std::max(1e-6, Length(fore)));
  // Two bands are drawn across the forearm, at 30% and 52% of the way from elbow to paw.
  for (double f : {0.3, 0.52}) {
    const Vec c = Lerp(r.joint, r.end, f);
    const Vec a = c + n * (kWidth / 2 - 0.3), b = c - n * (kWidth / 2 - 0.3);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_width(cr, 4.5);
  SetColour(cr, kStripe);
  cairo_stroke(cr);
  cairo_path_destroy(path);

  // The paw: a cream mitten with two toe lines at its far end.
  const double angle = std::atan2(fore.y, fore.x) + Radians(paw_rot);
  cairo_save(cr);
  cairo_translate(cr, r.end.x, r.end.y);
  cairo_rotate(cr, angle);
  // Claws are drawn before the mitten so its fill hides their roots. The mitten ends at x = 15.5,
  // and the claw tips grow from about 15 to 23 as `claws` rises.
  if (p.claws > 0.02) {
    for (double dy : {-6.0, 0.0, 6.0}) {
      cairo_move_to(cr, 9, dy - 2);
      cairo_curve_to(cr, 14 + 5 * p.claws, dy - 2, 16 + 6 * p.claws, dy + 1, 15 + 8 * p.claws, dy + 3);
      cairo_line_to(cr, 9, dy + 2);
      cairo_close_path(cr);
      FillOutline(cr, Hex(0xfbfbf6), 1.3);
    }
  }
  Ellipse(cr, {2, 0}, 13.5, 11.5);
  Shading s = CreamShading();
  s.outline = 2.6;
  FillShaded(cr, s);
  // The pads fade in with alpha `pads` while the toe lines below fade out with 1 - pads. At pads
  // 1, only the pads show.
  if (p.pads > 0.02) {
    SetColour(cr, kPink, p.pads);
    Ellipse(cr, {-1, 0}, 5, 5.5);
    cairo_fill(cr);
    for (double dy : {-6.5, 0.0, 6.5}) {
      Ellipse(cr, {8, dy}, 2.4, 2.6);
      cairo_fill(cr);
    }
  }
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, kInk, 1 - p.pads);
  for (double dy : {-4.0, 4.0}) {
    cairo_move_to(cr, 8, dy);
    cairo_line_to(cr, 15, dy * 1.1);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

// ---- head ----

void HeadPath(cairo_t* cr) {
  // The outline is symmetric about x = 160, the x of kNeck.
  SmoothClosed(cr, {{160, 106}, {192, 109}, {215, 120}, {229, 141}, {234, 166}, {235, 192},
                    {228, 214}, {212, 230}, {188, 239}, {160, 242}, {132, 239}, {107, 230},
                    {90, 214}, {83, 192}, {84, 166}, {89, 141}, {103, 120}, {128, 109}});
}

// The ear rotates about the midpoint of its base. DrawHead passes -ear_l for the left ear, so
// equal values tilt the two ears as mirror images.
void DrawEar(cairo_t* cr, Vec base_a, Vec tip, Vec base_b, double angle) {
  const Vec pivot = Lerp(base_a, base_b, 0.5);
  cairo_save(cr);
  cairo_translate(cr, pivot.x, pivot.y);
  cairo_rotate(cr, Radians(angle));
  cairo_translate(cr, -pivot.x, -pivot.y);
  const Vec ta = Lerp(tip, base_a, 0.5), tb = Lerp(tip, base_b, 0.5);
  // (-bulge.y, bulge.x) is perpendicular to the base-to-tip direction. It pushes the first control
  // point sideways so the outer edge bows.
  const Vec bulge = (tip - pivot) * 0.08;
  cairo_move_to(cr, base_a.x, base_a.y);
  cairo_curve_to(cr, ta.x - bulge.y, ta.y + bulge.x, tip.x - 1, tip.y + 3, tip.x, tip.y);
  cairo_curve_to(cr, tip.x + 2, tip.y + 1, tb.x, tb.y - 2, base_b.x, base_b.y);
  cairo_close_path(cr);
  FillShaded(cr, FurShading());
  // Pink inside, with a few white hairs.
  const Vec ia = Lerp(base_a, base_b, 0.18), ib = Lerp(base_a, base_b, 0.8);
  const Vec it = Lerp(tip, pivot, 0.2);
  // The inner shape is drawn back towards the base by 12% of the tip-to-base distance, so the pink
  // stays inside the fur edge.
  const Vec inward = (pivot - tip) * 0.12;
  cairo_move_to(cr, ia.x + inward.x, ia.y + inward.y);
  cairo_curve_to(cr, Lerp(ia, it, 0.5).x, Lerp(ia, it, 0.5).y, it.x, it.y + 2, it.x, it.y);
  cairo_curve_to(cr, it.x + 2, it.y, Lerp(ib, it, 0.5).x, Lerp(ib, it, 0.5).y, ib.x + inward.x, ib.y + inward.y);
  cairo_close_path(cr);
  Shading pink{kPink, Hex(0xffd2da), Hex(0xc0607a), 0, {2.5, 3.0}, 0.45};
  FillShaded(cr, pink);
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, kCreamLight, 0.9);
  // Three hairs sit at 35%, 50% and 65% across the inner base, each reaching 45% of the way to the
  // inner tip.
  for (double f : {0.35, 0.5, 0.65}) {
    const Vec root = Lerp(ia, ib, f) + inward;
    const Vec end = Lerp(root, it, 0.45);
    cairo_move_to(cr, root.x, root.y);
    cairo_line_to(cr, end.x, end.y);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawTuft(cairo_t* cr, std::initializer_list<Vec> points) {
  Polygon(cr, points);
  FillOutline(cr, kFur, 2.4);
}

struct EyeLids {
  double upper, lower;
};

// `closed` is the stronger lid. `happy` is the lower lid's share of the total, and it falls to 0
// when both lids are 0 to avoid dividing by zero. meet(x) mixes a sleepy line below the centre
// with an arched line above it. Bulge is 1 at the centre and 0 at the eye's sides. For example,
// upper 1 and lower 0 give closed 1 and happy 0, so both lids meet at c.y + 0.57 * ry at the
// centre.
void Eye(cairo_t* cr, Vec c, EyeLids lids, bool left, const Pose& p, cairo_pattern_t* skin) {
  const double rx = 15 * p.eye_size, ry = 17.5 * p.eye_size;
  // Both lids close towards one line: sagging for a sleepy or blinking eye, arched
  // (^) for a happy one, mixed by how much each lid is asked to do.
  const double closed = std::max(lids.upper, lids.lower);
  const double happy = lids.upper + lids.lower > 1e-6 ? lids.lower / (lids.upper + lids.lower) : 0;
  auto meet = [&](double x) {
    const double q = (x - c.x) / rx, bulge = 1 - q * q;
    const double sleepy = c.y + 0.15 * ry + 0.42 * ry * bulge;
    const double arched = c.y - 0.05 * ry - 0.55 * ry * bulge;
    return sleepy + (arched - sleepy) * happy;
  };
  // At closed 0, the lids sit at 1.3 * ry beyond the centre, outside the eye, so the eye is fully
  // open. At closed 1, they lie on meet(x).
  auto upper = [&](double x) { return c.y - 1.3 * ry + (meet(x) - (c.y - 1.3 * ry)) * closed; };
  auto lower = [&](double x) { return c.y + 1.3 * ry + (meet(x) - (c.y + 1.3 * ry)) * closed; };
  // Appends the lid edge to the current path, or starts a new one.
  auto curve = [&](auto f) {
    for (int i = 0; i <= 16; ++i) {
      // The curve takes 17 samples spanning 1.05 * rx on each side, just past the eye's edge.
      const double x = c.x - rx * 1.05 + i * (2.1 * rx / 16);
      if (i == 0 && !cairo_has_current_point(cr)) cairo_move_to(cr, x, f(x));
      else cairo_line_to(cr, x, f(x));
    }
  };
  // `seen` is the open gap at the eye's centre, clipped to the eye. With closed 0 it is 2 * ry,
  // giving openness 1; fully shut, it is 0. The outline below fades with openness, so a shut eye
  // shows only its lid line.
  const double seen = std::min(lower(c.x), c.y + ry) - std::max(upper(c.x), c.y - ry);
  const double openness = Clamp01(seen / (0.6 * ry));
  // Screwed-shut and dizzy eyes replace the eye outright, as a cartoon swaps drawings.
  const bool squeezed = p.squeeze >= 0.5 && p.squeeze >= p.dizzy;
  const bool dizzy = p.dizzy >= 0.5 && !squeezed;

  if (!squeezed && !dizzy) {
    cairo_save(cr);
    Ellipse(cr, c, rx, ry);
    cairo_clip(cr);
    SetColour(cr, Hex(0xfdfdfb));
    cairo_paint(cr);
    // Gaze moves the iris up to 0.34 * rx across and 0.3 * ry down or up, and it always sits 0.05
    // * ry low.
    const Vec iris = c + Vec{p.look_x * rx * 0.34, p.look_y * ry * 0.3 + ry * 0.05};
    const double ri = rx * 0.8;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, iris.y - ri, 0, iris.y + ri);
    cairo_pattern_add_color_stop_rgb(g, 0, kIrisDark.r, kIrisDark.g, kIrisDark.b);
    cairo_pattern_add_color_stop_rgb(g, 1, kIrisLight.r, kIrisLight.g, kIrisLight.b);
    Ellipse(cr, iris, ri, ri * 1.08);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetColour(cr, kInk, 0.7);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    Ellipse(cr, iris + Vec{0, 0.5}, ri * 0.5 * p.pupil, ri * 0.66 * p.pupil);
    SetColour(cr, Hex(0x17121c));
    cairo_fill(cr);
    Ellipse(cr, iris + Vec{-ri * 0.34, -ri * 0.42}, ri * 0.3, ri * 0.34);
    SetColour(cr, Hex(0xffffff));
    cairo_fill(cr);
    Ellipse(cr, iris + Vec{ri * 0.36, ri * 0.38}, ri * 0.13, ri * 0.13);
    cairo_fill(cr);
    cairo_restore(cr);
    // The lids, in the face's own fur; a little past the eye's edge so no rim of
    // white shows around a shut eye.
    cairo_save(cr);
    Ellipse(cr, c, rx + 1.5, ry + 1.5);
    cairo_clip(cr);
    cairo_move_to(cr, c.x - rx * 1.2, c.y - ry * 1.5);
    curve(upper);
    cairo_line_to(cr, c.x + rx * 1.2, c.y - ry * 1.5);
    cairo_close_path(cr);
    cairo_move_to(cr, c.x - rx * 1.2, c.y + ry * 1.5);
    curve(lower);
    cairo_line_to(cr, c.x + rx * 1.2, c.y + ry * 1.5);
    cairo_close_path(cr);
    cairo_set_source(cr, skin);
    cairo_fill(cr);
    cairo_restore(cr);

    Ellipse(cr, c, rx, ry);
    SetColour(cr, kInk, openness);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    cairo_save(cr);
    Ellipse(cr, c, rx * 1.15, ry * 1.15);
    cairo_clip(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The upper lid line is drawn for the sleepy share and the lower lid line for the happy share,
    // so an arched eye shows the ^ stroke.
    if (closed * (1 - happy) > 0.02) {
      curve(upper);
      SetColour(cr, kInk);
      cairo_set_line_width(cr, 2.9);
      cairo_stroke(cr);
    }
    if (closed * happy > 0.02) {
      curve(lower);
      SetColour(cr, kInk);
      cairo_set_line_width(cr, 2.7);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (squeezed) {
    // Screwed shut: > < pointing at the nose.
    const double s = left ? 1 : -1;
    cairo_move_to(cr, c.x - s * rx * 0.7, c.y - ry * 0.5);
    cairo_line_to(cr, c.x + s * rx * 0.6, c.y + ry * 0.05);
    cairo_line_to(cr, c.x - s * rx * 0.7, c.y + ry * 0.55);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
  }
  if (dizzy) {
    Ellipse(cr, c, rx, ry);
    SetColour(cr, Hex(0xfdfdfb));
    cairo_fill_preserve(cr);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    const double turn = Radians(p.spin) * (left ? 1 : -1);
    // The spiral has 41 points. The angle runs to 10 radians while the radius grows from 1.2 to
    // 13.7, stretched 1.1 times vertically and turned by `spin` degrees.
    for (int i = 0; i <= 40; ++i) {
      const double a = i * 0.25;
      const double r = 1.2 + a * 1.25;
      const Vec v = c + Rotate(Vec{std::cos(a) * r, std::sin(a) * r * 1.1}, turn * (left ? 1 : -1));
      if (i == 0) cairo_move_to(cr, v.x, v.y);
      else cairo_line_to(cr, v.x, v.y);
    }
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
  }
}

// Hidden below brow_show 0.01. A negative `brow` raises the brow by 4 * |brow|. The tilt is 24° *
// brow, mirrored between the sides by s; at brow -1 the brow is raised 4 and tilted by -24° on the
// left.
void Brow(cairo_t* cr, Vec centre, bool left, const Pose& p) {
  if (p.brow_show < 0.01) return;
  const double s = left ? 1 : -1;
  cairo_save(cr);
  cairo_translate(cr, centre.x, centre.y - 4 * std::max(0.0, -p.brow));
  cairo_rotate(cr, s * Radians(24) * p.brow);
  cairo_move_to(cr, -12, 1);
  cairo_curve_to(cr, -5, -3, 5, -3, 12, 1);
  SetColour(cr, kInk, p.brow_show);
  cairo_set_line_width(cr, 4.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// r grows from 2.5 to 5 as `amount` goes from 0 to 1. The drop has a point 2.2 * r above `at` and
// a round bottom, and every part fades with `amount`.
void Tear(cairo_t* cr, Vec at, double amount) {
  if (amount < 0.01) return;
  const double r = 2.5 + 2.5 * amount;
  cairo_move_to(cr, at.x, at.y - r * 2.2);
  cairo_curve_to(cr, at.x + r * 0.4, at.y - r, at.x + r, at.y - r * 0.3, at.x + r, at.y + r * 0.2);
  cairo_arc(cr, at.x, at.y + r * 0.2, r, 0, kPi);
  cairo_curve_to(cr, at.x - r, at.y - r * 0.3, at.x - r * 0.4, at.y - r, at.x, at.y - r * 2.2);
  cairo_close_path(cr);
  SetColour(cr, Hex(0x8fd3ff), amount);
  cairo_fill_preserve(cr);
  SetColour(cr, Hex(0x2c5f8a), amount);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  Ellipse(cr, at + Vec{-r * 0.35, -r * 0.1}, r * 0.25, r * 0.35);
  SetColour(cr, Hex(0xffffff), amount);
  cairo_fill(cr);
}

void DrawMouth(cairo_t* cr, const Pose& p) {
  // Low enough on the muzzle that the line a user sees lies in the mouth's click spot.
  const Vec c{164 + p.mouth_x, kMouthCentre.y - 3};
  // At mouth_wide 1, w is 11. The closed mouth spans about 24, and the open mouth's half width
  // grows by up to 55%.
  const double w = 11 * p.mouth_wide, s = p.smile;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

  if (p.mouth_open > 0.01) {
    const double o = p.mouth_open;
    // For example, mouth_open 1 with mouth_wide 1 gives a depth of 37 and a half width of 17.05.
    const double depth = 3 + 34 * o, half = w * (1.0 + 0.55 * o);
    const double top = c.y + 2.5;
    auto opening = [&] {
      cairo_move_to(cr, c.x - half, top);
      cairo_curve_to(cr, c.x - half * 0.6, top - 2, c.x + half * 0.6, top - 2, c.x + half, top);
      cairo_curve_to(cr, c.x + half * 1.02, top + depth * 0.8, c.x + half * 0.45, top + depth,
                     c.x, top + depth);
      cairo_curve_to(cr, c.x - half * 0.45, top + depth, c.x - half * 1.02, top + depth * 0.8,
                     c.x - half, top);
      cairo_close_path(cr);
    };
    // The opening is built three times: filled, used as a clip so the tongue and fangs stay
    // inside, and finally stroked so its outline lies on top of them.
    opening();
    SetColour(cr, kMouth);
    cairo_fill(cr);
    cairo_save(cr);
    opening();
    cairo_clip(cr);
    Ellipse(cr, {c.x, top + depth * 0.92}, half * 0.7, depth * 0.38);
    SetColour(cr, kTongue);
    cairo_fill(cr);
    if (p.fangs > 0.01) {
      for (double side : {-1.0, 1.0}) {
        const double x = c.x + side * half * 0.5;
        Polygon(cr, {{x - 3.2, top - 1}, {x + 3.2, top - 1}, {x + side * 0.6, top + 5 + 4 * o}});
        SetColour(cr, Hex(0xffffff), p.fangs);
        cairo_fill_preserve(cr);
        SetColour(cr, kInk, p.fangs);
        cairo_set_line_width(cr, 1.1);
        cairo_stroke(cr);
      }
    }
    cairo_restore(cr);
    opening();
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
  }

  // The philtrum from the nose.
  cairo_move_to(cr, 164, 195);
  cairo_line_to(cr, c.x, c.y);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);

  // Smile raises both corners by 4 * s and lowers the two lobes by 1.5 * s. A wavy value of 0.5 or
  // more swaps in a 30-wide zigzag of 12 steps, 2.6 above and below the line.
  if (p.wavy < 0.5) {
    const Vec l = c + Vec{-w - 1, -1 - 4 * s}, r = c + Vec{w + 1, -1 - 4 * s};
    const Vec lb = c + Vec{-w * 0.5, 5 + 1.5 * s}, rb = c + Vec{w * 0.5, 5 + 1.5 * s};
    cairo_move_to(cr, l.x, l.y);
    cairo_curve_to(cr, l.x + 1, l.y + 5, lb.x - 4, lb.y, lb.x, lb.y);
    cairo_curve_to(cr, lb.x + 4, lb.y, c.x, c.y + 3, c.x, c.y);
    cairo_curve_to(cr, c.x, c.y + 3, rb.x - 4, rb.y, rb.x, rb.y);
    cairo_curve_to(cr, rb.x + 4, rb.y, r.x - 1, r.y + 5, r.x, r.y);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
  } else {
    cairo_move_to(cr, c.x - 15, c.y + 5);
    for (int i = 1; i <= 12; ++i) {
      const double x = c.x - 15 + i * 2.5;
      cairo_line_to(cr, x, c.y + 5 + ((i % 2) ? -2.6 : 2.6));
    }
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2.3);
    cairo_stroke(cr);
  }
  if (p.tongue > 0.01) {
    // The tongue shifts 9 per unit of tongue_side, and its length grows from 3 to 12 with
    // `tongue`.
    const double x = c.x + p.tongue_side * 9, len = 3 + 9 * p.tongue;
    const double top = c.y + 3;
    cairo_move_to(cr, x - 5.5, top);
    cairo_curve_to(cr, x - 6, top + len, x + 6, top + len, x + 5.5, top);
    cairo_close_path(cr);
    FillOutline(cr, kTongue, 2.0);
    cairo_move_to(cr, x, top + 1);
    cairo_line_to(cr, x, top + len * 0.6);
    SetColour(cr, Hex(0xb8485e));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
}

void DrawHead(cairo_t* cr, const Pose& p) {
  // Cheek ruffs and ears go behind the head shape, which hides their roots.
  DrawTuft(cr, {{92, 198}, {71, 203}, {86, 210}, {74, 218}, {95, 220}});
  DrawTuft(cr, {{226, 196}, {248, 200}, {234, 208}, {246, 216}, {224, 220}});
  DrawEar(cr, {87, 160}, {70, 97}, {130, 113}, -p.ear_l);
  DrawEar(cr, {190, 112}, {247, 99}, {232, 160}, p.ear_r);

  HeadPath(cr);
  cairo_path_t* head = cairo_copy_path(cr);
  double x0, y0, x1, y1;
  // The head's fill extents bound the LitGradient. The same `skin` pattern is handed to both eyes
  // for their lids and is destroyed only after both eyes are drawn.
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  cairo_pattern_t* skin = LitGradient(FurShading(), x0, y0, x1, y1);
  FillShaded(cr, FurShading());
  cairo_save(cr);
  cairo_append_path(cr, head);
  cairo_clip(cr);
  // Forehead stripes.
  for (const auto& [x, len] : {std::pair{150.0, 16.0}, {161.0, 21.0}, {172.0, 16.0}}) {
    cairo_move_to(cr, x - 4.5, 104);
    cairo_curve_to(cr, x - 3, 110, x - 1, 104 + len - 3, x, 104 + len);
    cairo_curve_to(cr, x + 1, 104 + len - 3, x + 3, 110, x + 4.5, 104);
    cairo_close_path(cr);
  }
  for (double side : {-1.0, 1.0}) {
    // Two marks on each side of the face.
    const double x = side < 0 ? 85 : 234;
    for (int i = 0; i < 2; ++i) {
      const double y = 156 + i * 11.0;
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x - side * 8, y - 1, x - side * 14, y + 1, x - side * 17, y + 3);
      cairo_line_to(cr, x - side * 4, y + 6);
      cairo_close_path(cr);
    }
  }
  SetColour(cr, kStripe);
  cairo_fill(cr);
  // The light lower face.
  cairo_move_to(cr, 100, 226);
  cairo_curve_to(cr, 108, 196, 128, 182, 146, 184);
  cairo_curve_to(cr, 156, 176, 172, 176, 182, 184);
  cairo_curve_to(cr, 200, 182, 220, 196, 226, 226);
  cairo_curve_to(cr, 210, 244, 116, 244, 100, 226);
  cairo_close_path(cr);
  FillShaded(cr, CreamShading());
  cairo_restore(cr);
  // The outline is stroked after the clip ends, so the full stroke width shows and covers the
  // edges of the markings.
  cairo_append_path(cr, head);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 2.8);
  cairo_stroke(cr);
  cairo_path_destroy(head);

  // Blush under the eyes.
  if (p.blush > 0.01) {
    for (Vec at : {Vec{111, 192}, Vec{212, 192}}) {
      cairo_pattern_t* g = cairo_pattern_create_radial(at.x, at.y, 2, at.x, at.y, 15);
      cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.45, 0.55, 0.75 * p.blush);
      cairo_pattern_add_color_stop_rgba(g, 1, 1.0, 0.45, 0.55, 0);
      cairo_set_source(cr, g);
      Ellipse(cr, at, 16, 10);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
      for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, at.x + i * 5 + 2, at.y - 3);
        cairo_line_to(cr, at.x + i * 5 - 2, at.y + 3);
      }
      SetColour(cr, Hex(0xd9485f), Clamp01(p.blush * 1.5 - 0.5));
      cairo_set_line_width(cr, 1.4);
      cairo_stroke(cr);
    }
  }

  Eye(cr, kEyeLeft, {p.lid_l, p.low_l}, true, p, skin);
  Eye(cr, kEyeRight, {p.lid_r, p.low_r}, false, p, skin);
  cairo_pattern_destroy(skin);
  Brow(cr, {130, 131}, true, p);
  Brow(cr, {191, 132}, false, p);

  // Muzzle pads and the chin.
  const double puff = 1 + 0.35 * p.cheek_puff;
  for (Vec at : {Vec{151, 210}, Vec{177, 210}}) {
    Ellipse(cr, at + Vec{(at.x - 164) * (puff - 1), 0}, 14 * puff, 10.5 * puff);
    SetColour(cr, kCreamLight);
    cairo_fill_preserve(cr);
    SetColour(cr, kCreamShadow, 0.55);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  // The six whisker dots are filled one at a time.
  for (Vec at : {Vec{146, 209}, Vec{152, 214}, Vec{144, 216}, Vec{182, 209}, Vec{176, 214}, Vec{184, 216}}) {
    Ellipse(cr, at, 1.1, 1.1);
    SetColour(cr, Hex(0x8a7a70));
    cairo_fill(cr);
  }

  // Nose, wrinkles above it.
  cairo_move_to(cr, 164, 195.5);
  cairo_curve_to(cr, 158, 193, 153.5, 187.5, 155, 184);
  cairo_curve_to(cr, 157, 181, 171, 181, 173, 184);
  cairo_curve_to(cr, 174.5, 187.5, 170, 193, 164, 195.5);
  cairo_close_path(cr);
  Shading nose{kNose, Hex(0xffa0b4), Hex(0x9c3550), 2.2, {2, 2.5}, 0.5};
  FillShaded(cr, nose);
  Ellipse(cr, {160.5, 185}, 2.6, 1.4, -0.2);
  SetColour(cr, Hex(0xffffff), 0.85);
  cairo_fill(cr);
  if (p.nose_wrinkle > 0.01) {
    cairo_set_line_width(cr, 1.6);
    SetColour(cr, kInk, p.nose_wrinkle);
    for (double dx : {-7.0, 0.0, 7.0}) {
      cairo_move_to(cr, 164 + dx - 3, 176 - std::abs(dx) * 0.2);
      cairo_curve_to(cr, 164 + dx - 1, 174, 164 + dx + 1, 174, 164 + dx + 3, 176 - std::abs(dx) * 0.2);
    }
    cairo_stroke(cr);
  }

  DrawMouth(cr, p);

  // Whiskers.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 1.5);
  SetColour(cr, kInk, 0.85);
  // Three whiskers per side have roots stepping 6 downward. The droop rotation has the opposite
  // sign on each side, so both sides droop alike.
  for (int i = 0; i < 3; ++i) {
    const double droop = Radians(p.whisker);
    const Vec lroot{140.0 + i * 0.6, 205.0 + i * 6}, rroot{188.0 - i * 0.6, 205.0 + i * 6};
    const Vec ltip = lroot + Rotate(Vec{-44, -11.0 + i * 12}, -droop);
    const Vec rtip = rroot + Rotate(Vec{44, -11.0 + i * 12}, droop);
    cairo_move_to(cr, lroot.x, lroot.y);
    cairo_curve_to(cr, lroot.x - 15, lroot.y - 3, ltip.x + 15, ltip.y - 1, ltip.x, ltip.y);
    cairo_move_to(cr, rroot.x, rroot.y);
    cairo_curve_to(cr, rroot.x + 15, rroot.y - 3, rtip.x - 15, rtip.y - 1, rtip.x, rtip.y);
  }
  cairo_stroke(cr);

  // The tears sit beside the outer corners and slide a further 10 down as `tears` reaches 1.
  Tear(cr, kEyeLeft + Vec{-15, 14 + 10 * p.tears}, p.tears);
  Tear(cr, kEyeRight + Vec{15, 14 + 10 * p.tears}, p.tears);
}

// The shadow is drawn in picture space, outside the body transform. Lifting the body (a negative
// body_y) shrinks the shadow by 0.4% per pixel and fades it by 0.6%. At a lift of 50, the radii
// become 0.8 times their size and the peak alpha is 0.35. Zoom widens only rx.
void DrawShadow(cairo_t* cr, const Pose& p) {
  const double lift = std::max(0.0, -p.body_y);
  const double rx = 66 * p.zoom * (1 - lift * 0.004), ry = 11 * (1 - lift * 0.004);
  const Vec at{150 + p.body_x + (p.body_rot * 1.5), 460};
  cairo_save(cr);
  cairo_translate(cr, at.x, at.y);
  // Scaling turns the unit circle and the gradient into an ellipse with radii rx and ry.
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0.2, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.05, 0.04, 0.06, 0.5 * (1 - lift * 0.006));
  cairo_pattern_add_color_stop_rgba(g, 1, 0.05, 0.04, 0.06, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

}  // namespace

// Blends each field named by MEWLO_POSE_FIELDS linearly: t 0 gives a, t 1 gives b, and t outside 0
// to 1 extrapolates. Any field not named keeps the default of r.
Pose Blend(const Pose& a, const Pose& b, double t) {
  Pose r;
#define MEWLO_POSE_BLEND(name, value) r.name = a.name + (b.name - a.name) * t;
  MEWLO_POSE_FIELDS(MEWLO_POSE_BLEND)
#undef MEWLO_POSE_BLEND
  return r;
}

// Offsets are measured from the default Pose, so limbs mirror about the standing layout rather
// than about x = 0. For example, if paw_rx sits 10 right of standing, the mirrored paw_lx sits 10
// left of standing. Fields not assigned here keep p's values.
Pose Mirror(const Pose& p) {
  const Pose n;  // the standing pose
  Pose m = p;
  // Paired sides swap; horizontal offsets from the standing pose reverse.
  m.paw_lx = n.paw_lx - (p.paw_rx - n.paw_rx);
  m.paw_rx = n.paw_rx - (p.paw_lx - n.paw_lx);
  m.paw_ly = n.paw_ly + (p.paw_ry - n.paw_ry);
  m.paw_ry = n.paw_ry + (p.paw_ly - n.paw_ly);
  m.foot_lx = n.foot_lx - (p.foot_rx - n.foot_rx);
  m.foot_rx = n.foot_rx - (p.foot_lx - n.foot_lx);
  m.foot_ly = n.foot_ly + (p.foot_ry - n.foot_ry);
  m.foot_ry = n.foot_ry + (p.foot_ly - n.foot_ly);
  m.paw_l_rot = -p.paw_r_rot;
  m.paw_r_rot = -p.paw_l_rot;
  m.ear_l = p.ear_r;
  m.ear_r = p.ear_l;
  m.lid_l = p.lid_r;
  m.lid_r = p.lid_l;
  m.low_l = p.low_r;
  m.low_r = p.low_l;
  m.body_x = -p.body_x;
  m.body_rot = -p.body_rot;
  m.head_x = -p.head_x;
  m.head_rot = -p.head_rot;
  m.look_x = -p.look_x;
  m.mouth_x = -p.mouth_x;
  m.tongue_side = -p.tongue_side;
  return m;
}

// Repeats DrawArm's reach and paw frame with the same side values DrawCat passes (-1 for left, +1
// for right). A point given in the paw's rotated frame therefore lands on the drawn paw, and the
// body matrix then maps it into the picture.
Vec PawToPicture(const Pose& pose, bool left, Vec local) {
  const Reach r = left ? SolveReach(kShoulderL, {pose.paw_lx, pose.paw_ly}, kUpperArm, kForearm, -1)
                       : SolveReach(kShoulderR, {pose.paw_rx, pose.paw_ry}, kUpperArm, kForearm, 1);
  const Vec fore = r.end - r.joint;
  const double angle = std::atan2(fore.y, fore.x) + Radians(left ? pose.paw_l_rot : pose.paw_r_rot);
  return BodyToPicture(pose, r.end + Rotate(local, angle));
}

Vec TailToPicture(const Pose& pose, double along) {
  const std::vector<Vec> spine = TailSpine(pose);
  // `along` is clamped to 0 to 1 and spread over the 24 segments. The min keeps i at most 23, so
  // along 1 gives i 23 with a fraction of 1, which is the tip. Along 0.5 gives exactly spine[12].
  const double at = Clamp01(along) * double(spine.size() - 1);
  const std::size_t i = std::min(spine.size() - 2, static_cast<std::size_t>(at));
  return BodyToPicture(pose, Lerp(spine[i], spine[i + 1], at - double(i)));
}

void ApplyBodyTransform(cairo_t* cr, const Pose& pose) {
  const cairo_matrix_t m = BodyMatrix(pose);
  cairo_transform(cr, &m);
}

void ApplyHeadTransform(cairo_t* cr, const Pose& pose) {
  const cairo_matrix_t m = HeadMatrix(pose);
  cairo_transform(cr, &m);
}

Vec BodyToPicture(const Pose& pose, Vec point) { return Apply(BodyMatrix(pose), point); }

// The head matrix is applied first and the body matrix second, matching DrawCat, which applies the
// head transform inside the body transform.
Vec HeadToPicture(const Pose& pose, Vec point) {
  return Apply(BodyMatrix(pose), Apply(HeadMatrix(pose), point));
}

// Drawing order sets overlap. The shadow and the `behind` layer go in picture space. The tail,
// legs, torso and feet follow in body space, and the head goes in the nested head space. The
// `held` layer is drawn in body space before the arms, so the paws cover it. The `front` layer
// goes in picture space last. Each layer is bracketed by save and restore, so changes it makes to
// the context do not reach later drawing.
void DrawCat(cairo_t* cr, const Pose& p, const CatLayers& layers) {
  cairo_save(cr);
  DrawShadow(cr, p);
  if (layers.behind) {
    cairo_save(cr);
    layers.behind(cr);
    cairo_restore(cr);
  }
  ApplyBodyTransform(cr, p);
  DrawTail(cr, p);
  // The legs aim 4 above each foot's centre, inside the foot ellipse that is drawn over them.
  DrawLeg(cr, kHipL, {p.foot_lx, p.foot_ly - 4}, -1);
  DrawLeg(cr, kHipR, {p.foot_rx, p.foot_ry - 4}, 1);
  DrawTorso(cr, p);
  DrawFoot(cr, {p.foot_lx, p.foot_ly}, -1);
  DrawFoot(cr, {p.foot_rx, p.foot_ry}, 1);
  cairo_save(cr);
  ApplyHeadTransform(cr, p);
  DrawHead(cr, p);
  cairo_restore(cr);
  if (layers.held) {
    cairo_save(cr);
    layers.held(cr);
    cairo_restore(cr);
  }
  DrawArm(cr, kShoulderL, {p.paw_lx, p.paw_ly}, -1, p.paw_l_rot, p);
  DrawArm(cr, kShoulderR, {p.paw_rx, p.paw_ry}, 1, p.paw_r_rot, p);
  cairo_restore(cr);
  if (layers.front) {
    cairo_save(cr);
    layers.front(cr);
    cairo_restore(cr);
  }
}

}  // namespace mewlo::art
