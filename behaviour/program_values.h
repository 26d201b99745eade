// The process-wide values the start-up handler sets and the behaviour reads:
// the two asset folders (absolute, ending in a separator) and the cat sprite.
#pragma once

#include <cstdint>
#include <string>

namespace mewlo {

struct ProgramValues {
  std::string animation_dir;  // AnimationDir
  std::string sound_dir;      // SoundDir
  std::int32_t cat_object = 0;  // CatObject
};

ProgramValues& Program();

}  // namespace mewlo
