// The sound review sheet: one labelled spectrogram strip per sound, so a person can
// see at a glance what each sound is made of, how long it rings and where it ends.
#pragma once

#include <string>
#include <vector>

#include "assets/sound/sounds.h"

namespace mewlo::sound {

struct ReviewEntry {
  GeneratedSound sound;
  double budget_seconds = 0;  // the time it has before its action ends; 0: unknown
};

// Writes the sheet as a PNG; false when it cannot be written.
bool WriteReviewSheet(const std::vector<ReviewEntry>& entries, const std::string& png_path);

}  // namespace mewlo::sound
