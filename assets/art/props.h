// The things the actions bring in (milk carton, fish, cymbals, pie, flower pot,
// a hand) and their effects (stars, bursts, clouds, drops, hearts, scratches),
// in the same outlined style as the cat. Positions are picture pixels.
#pragma once

#include <cairo.h>

#include <vector>

#include "assets/art/paint.h"

namespace mewlo::art {

void DrawStar(cairo_t* cr, Vec centre, double radius, double angle, double alpha);
// An impact flash with speed lines around it.
void DrawBurst(cairo_t* cr, Vec centre, double radius, double angle, double alpha);
void DrawHeart(cairo_t* cr, Vec centre, double size, double angle, double alpha);
void DrawDrop(cairo_t* cr, Vec centre, double radius, double angle, Colour fill, double alpha);

struct Puff {
  Vec centre;
  double radius;
};
// Overlapping round puffs merged into one outlined cloud.
void DrawCloud(cairo_t* cr, const std::vector<Puff>& puffs, Colour fill, Colour light, Colour line,
               double alpha);
// Wavy lines rising from a smell or steam.
void DrawWhiffs(cairo_t* cr, Vec base, double height, double phase, Colour colour, double alpha);
// Curved lines standing for sound or vibration, opening towards `angle`.
void DrawWaves(cairo_t* cr, Vec centre, double angle, int count, double alpha);

void DrawCymbal(cairo_t* cr, Vec centre, double scale, double tilt);
// The carton's spout in picture pixels for a carton at `centre` turned by `angle` radians.
Vec CartonSpout(Vec centre, double angle);
void DrawCarton(cairo_t* cr, Vec centre, double angle);  // 1.3 times its drawn size
// A milk stream between two points, shown from `from_t` to `to_t` of its length.
void DrawStream(cairo_t* cr, Vec from, Vec to, double from_t, double to_t, double wobble);
// A milk bowl seen from a little above; `milk` 0..1 fills it.
void DrawBowl(cairo_t* cr, Vec centre, double scale, double angle, double milk);
// The fish lying along x, head on the left; `eaten` 0..1 of it bitten away from the head.
void DrawFish(cairo_t* cr, Vec centre, double angle, double eaten, double scale);
void DrawPie(cairo_t* cr, Vec centre, double scale, double angle);
void DrawSplat(cairo_t* cr, Vec centre, double scale, double drip, double alpha);
void DrawPot(cairo_t* cr, Vec centre, double angle);
// A hand coming in from off the picture along `angle` (the direction it reaches in).
void DrawFist(cairo_t* cr, Vec fist, double angle);
void DrawPointingHand(cairo_t* cr, Vec tip, double angle);

}  // namespace mewlo::art
