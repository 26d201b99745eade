/*
 * Answers lookups on the hit table: a region's record, the first rectangle in table order
 * containing a click point, and a region's action, where the mouth draws drink or eat at random.
 */
#include "behaviour/body_hit_map.h"

#include "host/random.h"

namespace mewlo {

const HitRegion& RegionRecord(BodyRegion region) {
  for (const HitRegion& r : kHitRegions)
    if (r.region == region) return r;
  return kHitRegions.front();  // unreachable: every region has a record
}

const HitRegion* FindRegion(int x, int y) {
  for (const HitRegion& region : kHitRegions)
    if (region.Contains(x, y)) return &region;
  return nullptr;
}

ActionId ChooseAction(const HitRegion& region) {
  if (region.action != kMouthChoice) return region.action;
  host::SeedRandom();
  return host::RandomInRange(1, 2) == 1 ? 4 : 5;
}

}  // namespace mewlo
