// Build tool: makes every sound the toy plays and writes them as WAV files into the
// sounds folder beside the program; with --review it draws the spectrogram sheet.
//   mewlo_sound_generator SOUNDS_DIR
//   mewlo_sound_generator --review SHEET.png
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "assets/sound/loudness.h"
#include "assets/sound/review_sheet.h"
#include "assets/sound/sounds.h"
#include "behaviour/action_catalogue.h"
#include "host/files.h"

namespace {

using namespace mewlo;

// Seconds from the sound's cue to the end of its action's frames (50 ms each).
double Budget(std::string_view name) {
  for (ActionId a = kFirstAction; a <= kLastAction; ++a) {
    const ActionRecord* record = FindAction(a);
    const bool random_fart = name.starts_with("fart00");
    for (std::string_view sound : record->sounds)
      if (!sound.empty() && (sound == name || (random_fart && sound.starts_with("fart00"))))
        return (record->frame_count * 50 - record->cue_delay_ms.value_or(0)) / 1000.0;
  }
  return 0;
}

// Every name the catalogue plays must have a recipe: a missing one fails the build.
bool CheckRecipes() {
  const auto recipes = sound::RecipeNames();
  bool ok = true;
  for (const std::string& name : AllSoundNames())
    if (std::find(recipes.begin(), recipes.end(), name) == recipes.end()) {
      std::fprintf(stderr, "no recipe for %s\n", name.c_str());
      ok = false;
    }
  return ok;
}

int Generate(const std::filesystem::path& dir) {
  const auto start = std::chrono::steady_clock::now();
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  double seconds = 0;
  for (const std::string& name : AllSoundNames()) {
    const sound::GeneratedSound made = sound::MakeSound(name);
    const auto bytes = sound::EncodeWav(made);
    if (!host::WriteFileBytes((dir / name).string(), {bytes})) {
      std::fprintf(stderr, "cannot write %s\n", (dir / name).c_str());
      return 1;
    }
    seconds += made.Seconds();
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  std::printf("sounds: %zu files, %.1f s of audio, made in %lld ms\n", AllSoundNames().size(), seconds,
              static_cast<long long>(ms.count()));
  return 0;
}

int Review(const std::string& png) {
  std::vector<sound::ReviewEntry> entries;
  for (const std::string& name : AllSoundNames()) {
    sound::ReviewEntry entry{sound::MakeSound(name), Budget(name)};
    float peak = 0;
    for (float v : entry.sound.samples) peak = std::max(peak, std::fabs(v));
    std::printf("%-20s %5.2f s  loudness %6.1f dB  peak %5.1f dBFS  (action ends %.2f s after the cue)\n",
                name.c_str(), entry.sound.Seconds(), sound::LoudnessDb(entry.sound.samples, entry.sound.channels),
                20 * std::log10(peak + 1e-9), entry.budget_seconds);
    entries.push_back(std::move(entry));
  }
  if (!sound::WriteReviewSheet(entries, png)) return 1;
  std::printf("wrote %s\n", png.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!CheckRecipes()) return 1;
  if (argc == 3 && std::string_view(argv[1]) == "--review") return Review(argv[2]);
  if (argc == 2) return Generate(argv[1]);
  std::fprintf(stderr, "usage: %s SOUNDS_DIR | --review SHEET.png\n", argv[0]);
  return 2;
}
