// Runs the whole program on the fake platform with tiny stand-in assets: every
// frame is a small picture of its own colour, every sound a constant level of
// its own, so a test can tell from the screen and the mixed output what shows
// and what sounds, and when.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/startup_shutdown.h"
#include "support/fake_platform.h"
#include "support/test_files.h"

namespace mewlo::test {

class FakeProgramTest : public ::testing::Test {
 public:
  struct Shown {
    host::Millis at;
    std::string frame;  // a frame name, or "background"
    friend bool operator==(const Shown&, const Shown&) = default;
  };

 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Runs the program until it ends (its exit code) or the clock reaches `until`.
  std::optional<int> RunUntil(host::Millis until);
  // Runs from a run directory that has no asset folders.
  std::optional<int> RunWithoutAssetsUntil(host::Millis until);

  // A press and release at a point of the cat picture (window point + 1).
  void ClickPicture(host::Millis when, int x, int y) { fake_.ClickAt(when, x + 1, y + 1); }
  void ClickWindow(host::Millis when, int x, int y) { fake_.ClickAt(when, x, y); }

  // Every change of the cat's picture on screen, in order.
  std::vector<Shown> Timeline() const;
  std::vector<Shown> TimelineFrom(host::Millis from) const;

  // The mixed level of what sounds now (channel 0 of one pulled frame).
  float SoundLevel() { return fake_.PullAudio(1)[0]; }
  // The level each sound file plays at.
  static float LevelOf(const std::string& sound);
  // The frame name ("background" for the picture) whose colour a probe shows.
  static std::string FrameShown(std::uint32_t probe);

  static host::Millis Start() { return 1000; }  // the fake clock at start
  // The run directory of RunUntil, with the frames and sounds.
  static std::string AssetsFolder() { return assets_->path().string(); }

  FakePlatform fake_;

 private:
  std::optional<int> Run(host::Millis until);
  static TempFolder* assets_;
  static TempFolder* empty_;
};

std::ostream& operator<<(std::ostream& out, const FakeProgramTest::Shown& s);

}  // namespace mewlo::test
