// The mixer called directly, as the audio thread would: sums, clamps, loops,
// stops, and hands voices between threads without losing or reusing one.
#include "host/sound/mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>

namespace mewlo::test {
namespace {

std::vector<float> Render(host::Mixer& mixer, int frames, int channels = 1) {
  std::vector<float> out(static_cast<std::size_t>(frames * channels), 99.0f);  // Render must overwrite
  mixer.Render(out.data(), frames, channels);
  return out;
}

TEST(Mixer, SilentWithoutVoices) { host::Mixer mixer; EXPECT_EQ(Render(mixer, 3), std::vector<float>(3, 0.0f)); }

TEST(Mixer, OverlappingVoicesAreSummed) {
  host::Mixer mixer;
  mixer.Add({0.125f, 0.25f, 0.375f, 0.5f}, 1, false);
  mixer.Add({0.25f, 0.25f}, 1, false);
  EXPECT_EQ(mixer.LiveVoices(), 2);
  EXPECT_EQ(Render(mixer, 5), (std::vector<float>{0.375f, 0.5f, 0.375f, 0.5f, 0.0f}));
  EXPECT_EQ(mixer.LiveVoices(), 0);
}

TEST(Mixer, ALaterVoiceDoesNotCutAnEarlierOne) {
  host::Mixer mixer;
  mixer.Add({0.125f, 0.25f, 0.375f, 0.5f}, 1, false);
  EXPECT_EQ(Render(mixer, 2), (std::vector<float>{0.125f, 0.25f}));
  mixer.Add({-0.5f, -0.5f, -0.5f}, 1, false);
  // The first goes on from its third frame, the second starts at its first.
  EXPECT_EQ(Render(mixer, 4), (std::vector<float>{-0.125f, 0.0f, -0.5f, 0.0f}));
}

TEST(Mixer, VoiceEndingOnABufferEdgeIsDoneThere) {
  host::Mixer mixer;
  mixer.Add({0.5f, 0.5f, 0.5f, 0.5f}, 1, false);
  Render(mixer, 2);
  EXPECT_EQ(mixer.LiveVoices(), 1);
  EXPECT_EQ(Render(mixer, 2), (std::vector<float>{0.5f, 0.5f}));
  EXPECT_EQ(mixer.LiveVoices(), 0);
}

TEST(Mixer, ClampsTheSumToPlusMinusOne) {
  host::Mixer mixer;
  mixer.Add({0.75f, -0.75f, 0.5f}, 1, false);
  mixer.Add({0.5f, -0.5f, 0.25f}, 1, false);
  EXPECT_EQ(Render(mixer, 3), (std::vector<float>{1.0f, -1.0f, 0.75f}));
}

TEST(Mixer, LoopStartsOverFromTheFirstFrame) {
  host::Mixer mixer;
  mixer.Add({0.125f, 0.25f, 0.5f}, 1, true);
  EXPECT_EQ(Render(mixer, 4), (std::vector<float>{0.125f, 0.25f, 0.5f, 0.125f}));
  EXPECT_EQ(Render(mixer, 4), (std::vector<float>{0.25f, 0.5f, 0.125f, 0.25f}));
  EXPECT_EQ(mixer.LiveVoices(), 1);
}

TEST(Mixer, StopAllSilencesFromTheNextRender) {
  host::Mixer mixer;
  mixer.Add(std::vector<float>(100, 0.5f), 1, true);
  Render(mixer, 10);
  mixer.Add(std::vector<float>(100, 0.25f), 1, false);  // not yet heard
  mixer.StopAll();
  EXPECT_EQ(Render(mixer, 4), std::vector<float>(4, 0.0f));
  EXPECT_EQ(mixer.LiveVoices(), 0);
  mixer.Add({0.25f}, 1, false);  // a sound after the stop plays
  EXPECT_EQ(Render(mixer, 2), (std::vector<float>{0.25f, 0.0f}));
}

TEST(Mixer, ChannelCountsThatDifferAreMapped) {
  host::Mixer mixer;
  mixer.Add({0.5f, 0.25f}, 1, false);  // mono into stereo: both sides
  EXPECT_EQ(Render(mixer, 2, 2), (std::vector<float>{0.5f, 0.5f, 0.25f, 0.25f}));
  mixer.Add({0.5f, -0.5f, 0.25f, -0.25f}, 2, false);  // stereo into mono: the left
  EXPECT_EQ(Render(mixer, 2, 1), (std::vector<float>{0.5f, 0.25f}));
}

TEST(Mixer, EmptySoundIsNotStarted) {
  host::Mixer mixer;
  mixer.Add({}, 2, false);
  mixer.Add({0.5f}, 2, false);  // less than one frame
  EXPECT_EQ(mixer.LiveVoices(), 0);
}

// An audio thread renders while this one adds and stops; the sanitizer build
// catches a voice freed while the audio thread still reads it.
TEST(Mixer, AddAndStopWhileTheAudioThreadRenders) {
  host::Mixer mixer;
  std::latch rendering(1);
  std::atomic<bool> adding_done{false};
  std::thread audio([&] {
    std::vector<float> out(512);
    mixer.Render(out.data(), 256, 2);
    rendering.count_down();
    while (!adding_done.load()) mixer.Render(out.data(), 256, 2);
  });
  rendering.wait();
  for (int i = 0; i < 2000; ++i) {
    mixer.Add(std::vector<float>(2048, 0.01f), 2, i % 7 == 0);  // 1024 frames
    if (i % 50 == 49) mixer.StopAll();
  }
  adding_done = true;
  audio.join();
  mixer.StopAll();
  Render(mixer, 16, 2);  // drops every voice
  EXPECT_EQ(mixer.LiveVoices(), 0);
  mixer.FreeFinished();
}

}  // namespace
}  // namespace mewlo::test
