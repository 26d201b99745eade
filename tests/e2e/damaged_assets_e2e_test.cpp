// The real program with missing or damaged asset files: it starts without its
// asset folders, and a damaged frame or sound costs only that picture or that
// sound. The action keeps its time, nothing is reported, nothing crashes.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>

#include "assets/art/art_assets.h"
#include "e2e/real_program_test.h"
#include "host/files.h"
#include "host/jpeg_decoder.h"

namespace mewlo::e2e {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

void PutU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

void PutU32BigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Where a RIFF chunk's header starts, walking from the first chunk.
std::size_t ChunkAt(const Bytes& wav, const char (&id)[5]) {
  for (std::size_t at = 12; at + 8 <= wav.size();) {
    if (std::equal(id, id + 4, wav.begin() + static_cast<std::ptrdiff_t>(at))) return at;
    at += 8 + (wav[at + 4] | wav[at + 5] << 8 | wav[at + 6] << 16 | static_cast<std::size_t>(wav[at + 7]) << 24);
  }
  throw std::runtime_error(std::string("no chunk ") + id);
}

// A PNG of the picture, stored without compression: a picture file of another
// kind under a frame's name. It holds the background picture, so a host that
// reads PNG shows the same as one that gives up on it.
Bytes Png(const host::Image& picture) {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const auto chunk = [&](const char* type, const Bytes& data) {
    PutU32BigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = start; i < png.size(); ++i) crc = table[(crc ^ png[i]) & 0xFF] ^ (crc >> 8);
    PutU32BigEndian(png, crc ^ 0xFFFFFFFFu);
  };
  Bytes header;
  PutU32BigEndian(header, static_cast<std::uint32_t>(picture.width));
  PutU32BigEndian(header, static_cast<std::uint32_t>(picture.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, not interlaced
  chunk("IHDR", header);
  Bytes raw;
  for (int y = 0; y < picture.height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t p = picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
      raw.insert(raw.end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                             static_cast<std::uint8_t>(p)});
    }
  }
  Bytes zlib = {0x78, 0x01};
  for (std::size_t at = 0; at < raw.size(); at += 65535) {
    const auto n = static_cast<std::uint16_t>(std::min<std::size_t>(65535, raw.size() - at));
    zlib.insert(zlib.end(), {static_cast<std::uint8_t>(at + n == raw.size()), static_cast<std::uint8_t>(n),
                             static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(~n),
                             static_cast<std::uint8_t>(~n >> 8)});
    zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                raw.begin() + static_cast<std::ptrdiff_t>(at + n));
  }
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutU32BigEndian(zlib, b << 16 | a);
  chunk("IDAT", zlib);
  chunk("IEND", {});
  return png;
}

class DamagedAssetsE2E : public RealProgramTest {
 protected:
  // A frame of the action well inside it, unlike its neighbours and the
  // background, so that its place shows on screen.
  int MiddleFrame(ActionId action) {
    const std::vector<PictureSet::Id>& frames = Frames(action);
    for (std::size_t k = frames.size() / 2; k + 1 < frames.size(); ++k) {
      const bool distinct = !pictures_.Same(frames[k - 1], frames[k]) && !pictures_.Same(frames[k], frames[k + 1]) &&
                            !pictures_.Same(frames[k], Background());
      if (distinct) return static_cast<int>(k);
    }
    throw std::runtime_error("no distinct middle frame");
  }

  // The shots between the last that showed a frame before `k` and the first
  // that showed one after it: frame k's time on screen.
  std::vector<std::size_t> SlotOf(const Played& played, int k) {
    const FrameOrder order = OrderOf(played, std::array{k});
    std::size_t before = 0, after = order.seen.size();
    for (std::size_t i = 0; i < order.seen.size(); ++i) {
      if (order.seen[i].index >= 0 && order.seen[i].index < k) before = i;
      if (order.seen[i].index > k) {
        after = i;
        break;
      }
    }
    std::vector<std::size_t> slot;
    for (std::size_t i = before + 1; i < after; ++i) slot.push_back(order.seen[i].shot);
    return slot;
  }
};

TEST_F(DamagedAssetsE2E, WithoutAssetFoldersTheStaticCatShowsAndClicksTakeTheirUsualTime) {
  AudioCapture audio(x_->audio_file());
  const SoundSet sounds(BuiltAssets("sounds"));
  ChildProcess& program = Start();
  // No frame loads: once painted, the box's own picture stays, through blinks
  // and rests.
  const PictureSet::Id background = Background();
  const std::vector<Shot> painted = Watch(
      *x_, window_, pictures_, std::array{background}, [](const std::vector<Shot>& s) { return !s.back().shows.empty(); },
      kWait / 1000.0);
  ASSERT_FALSE(painted.back().shows.empty()) << "the static cat never showed";
  const std::vector<Shot> still =
      Watch(*x_, window_, pictures_, std::array{background}, [](const std::vector<Shot>&) { return false; }, 1.5);
  for (const Shot& shot : still) EXPECT_EQ(shot.shows, std::vector{background}) << "not the static cat";

  // Scratching (56 frames, sound at 1200 ms) starts although nothing shows;
  // the folders appear midway, and the rest of its frames and its sound come
  // on time. A click on the nose during it is ignored, before the folders
  // appear and after.
  const auto nose = Centre(RegionRecord(BodyRegion::Nose));
  double linked = 0;
  int pokes = 0;
  Watching how;
  how.also_look_for = {13};
  how.meanwhile = [&](double since_press) {
    if ((pokes == 0 && since_press >= 0.3) || (pokes == 1 && since_press >= 1.0)) {
      ClickPicture(nose.first, nose.second);
      ++pokes;
    }
    if (linked == 0 && since_press >= 0.6) {
      LinkAssets();
      linked = since_press;
    }
  };
  const Played scratch = ClickAndWatch(Centre(RegionRecord(BodyRegion::ArmLeft)), {1}, how);
  EXPECT_EQ(pokes, 2);
  ASSERT_EQ(scratch.action, 1) << "no scratching frame showed";
  const FrameOrder order = OrderOf(scratch);
  EXPECT_FALSE(order.backwards) << order.trace;
  ASSERT_FALSE(order.seen.empty());
  // Frame i is set (i + 1) x 50 ms after the press and a little more for the
  // loading: the first one seen is where the action had got to by then.
  const double first_seen = scratch.shots[order.seen.front().shot].time - scratch.press;
  EXPECT_GE(order.seen.front().index, static_cast<int>(linked / (0.050 * (kSanitizedProgram ? 2.0 : 1.3))) - 2)
      << order.trace;
  EXPECT_LE(order.seen.front().index, static_cast<int>(first_seen / 0.050)) << order.trace;
  ExpectUsualPace(scratch);
  for (const Shot& shot : scratch.shots)
    for (PictureSet::Id id : Frames(13))
      EXPECT_TRUE(std::find(shot.shows.begin(), shot.shows.end(), id) == shot.shows.end() ||
                  pictures_.Same(id, Background()))
          << "a sneeze frame showed: " << pictures_.name(id);
  const double quiet = ExpectCueSound(scratch, audio, sounds);  // the scratch's, not a sneeze

  // After it, the nose is taken.
  double after = quiet;
  RetryIfLate([&](bool* on_time) {
    SleepUntil(after);
    const Played sneeze = ClickAndWatch(nose, {13});
    ExpectFramesInOrder(sneeze);
    after = ExpectCueSound(sneeze, audio, sounds, on_time);
  });

  EXPECT_EQ(x_->EndWithEsc(program, window_, kWait), 0);
  EXPECT_EQ(ProgramErrors(program), "");
}

TEST_F(DamagedAssetsE2E, ADamagedFileCostsOnlyItsPictureOrItsSound) {
  CopyAssets();
  const auto frame_path = [&](ActionId action, int k) {
    return RunPath("animations/" + FrameNames(action)[static_cast<std::size_t>(k)]);
  };
  const auto replace = [](const std::string& path, const Bytes& bytes) {
    fs::remove(path);
    test::WriteFile(path, bytes);
  };
  enum class Outcome {
    Background,     // the box's picture shows in the frame's place
    Silent,         // nothing sounds
    SoundsAsUsual,  // the sound plays all the same
  };
  struct Case {
    const char* damage;
    BodyRegion spot;
    ActionId action;
    Outcome outcome;
    std::function<void(int k)> apply;  // k: the damaged frame, if any
  };
  const Case cases[] = {
      {"a truncated JPEG", BodyRegion::Chest, 3, Outcome::Background,
       [&](int k) {
         const Bytes jpeg = host::ReadFileBytes(frame_path(3, k));
         replace(frame_path(3, k), Bytes(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() / 2)));
       }},
      {"a JPEG header claiming 60000 x 60000 pixels", BodyRegion::Tail, 2, Outcome::Background,
       [&](int k) {
         Bytes jpeg = host::ReadFileBytes(frame_path(2, k));
         bool patched = false;
         for (std::size_t i = 2; i + 8 < jpeg.size() && !patched; ++i)
           if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {  // baseline frame header: height, width
             for (std::size_t at : {i + 5, i + 7}) {
               jpeg[at] = 60000 >> 8;
               jpeg[at + 1] = 60000 & 0xFF;
             }
             patched = true;
           }
         ASSERT_TRUE(patched);
         replace(frame_path(2, k), jpeg);
       }},
      {"a PNG named .jpg", BodyRegion::CheekLeft, 9, Outcome::Background,
       [&](int k) { replace(frame_path(9, k), Png(host::DecodeJpeg(embedded::kBackgroundPicture[0]))); }},
      {"a frame of zero bytes", BodyRegion::Nose, 13, Outcome::Background,
       [&](int k) { replace(frame_path(13, k), {}); }},
      {"a folder in a frame's place", BodyRegion::Belly, 14, Outcome::Background,
       [&](int k) {
         fs::remove(frame_path(14, k));
         fs::create_directory(frame_path(14, k));
       }},
      {"a WAV whose chunk sizes run past its end", BodyRegion::FootRight, 7, Outcome::Silent,
       [&](int) {
         Bytes wav = host::ReadFileBytes(RunPath("sounds/p_foot3.wav"));
         PutU32(wav, 4, 0xFFFFFFF0u);
         PutU32(wav, ChunkAt(wav, "fmt ") + 4, 0x7FFFFFF0u);
         replace(RunPath("sounds/p_foot3.wav"), wav);
       }},
      // A data chunk stated longer than the file is cut at its end: the sound is all there.
      {"a WAV stating 2 GB of data", BodyRegion::FootLeft, 8, Outcome::SoundsAsUsual,
       [&](int) {
         Bytes wav = host::ReadFileBytes(RunPath("sounds/p_foot4.wav"));
         PutU32(wav, ChunkAt(wav, "data") + 4, 0x80000000u);
         replace(RunPath("sounds/p_foot4.wav"), wav);
       }},
      {"a WAV of zero channels", BodyRegion::EyeLeft, 12, Outcome::Silent,
       [&](int) {
         Bytes wav = host::ReadFileBytes(RunPath("sounds/slap2.wav"));
         const std::size_t fmt = ChunkAt(wav, "fmt ");
         wav[fmt + 10] = 0;
         wav[fmt + 11] = 0;
         replace(RunPath("sounds/slap2.wav"), wav);
       }},
  };
  std::vector<int> damaged_frame;
  for (const Case& c : cases) {
    damaged_frame.push_back(c.outcome == Outcome::Background ? MiddleFrame(c.action) : -1);
    c.apply(damaged_frame.back());
  }

  AudioCapture audio(x_->audio_file());
  const SoundSet sounds(BuiltAssets("sounds"));
  ChildProcess& program = Start();
  ASSERT_TRUE(WaitForIdleBlink());
  double quiet = 0;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const int k = damaged_frame[i];
    SCOPED_TRACE(c.damage);
    RetryIfLate([&](bool* on_time) {
      SleepUntil(quiet);
      Watching how;
      how.period = 0.010;  // a frame's place lasts 50 ms: several screenshots see it
      const Played played = ClickAndWatch(Centre(RegionRecord(c.spot)), {c.action}, how);
      ASSERT_EQ(played.action, c.action) << "no frame of the action showed";
      const std::vector<int> lost = k >= 0 ? std::vector{k} : std::vector<int>{};
      const FrameOrder order = OrderOf(played, lost);
      EXPECT_FALSE(order.backwards) << order.trace;
      EXPECT_GE(order.covered, order.coverable * 6 / 10) << order.trace;
      ExpectUsualPace(played);
      if (k >= 0) {
        const std::vector<std::size_t> slot = SlotOf(played, k);
        EXPECT_FALSE(slot.empty()) << "frame " << k << "'s place was not seen:" << order.trace;
        for (std::size_t s : slot) {
          const Shot& shot = played.shots[s];
          EXPECT_NE(std::find(shot.shows.begin(), shot.shows.end(), Background()), shot.shows.end())
              << "in frame " << k << "'s place:" << order.trace;
        }
        for (const FrameOrder::Seen& seen : order.seen) EXPECT_NE(seen.index, FrameOrder::kOther) << order.trace;
        quiet = ExpectCueSound(played, audio, sounds, on_time);
      } else {
        for (const FrameOrder::Seen& seen : order.seen) EXPECT_GE(seen.index, 0) << "not a frame:" << order.trace;
        if (c.outcome == Outcome::Silent) {
          EXPECT_TRUE(SilentBetween(audio, played.press, played.blinking));
          quiet = Now();
        } else {
          quiet = ExpectCueSound(played, audio, sounds, on_time);
        }
      }
    });
  }
  EXPECT_FALSE(program.WaitForExit(0)) << "the program ended";
  EXPECT_EQ(x_->EndWithEsc(program, window_, kWait), 0);
  EXPECT_EQ(ProgramErrors(program), "");
}

TEST_F(DamagedAssetsE2E, ASoundsFolderThatIsAFilePlaysNothing) {
  fs::create_directory_symlink(BuiltAssets("animations"), RunPath("animations"));
  fs::copy_file(BuiltAssets("sounds") + "/p_sneeze.wav", RunPath("sounds"));
  AudioCapture audio(x_->audio_file());
  ChildProcess& program = Start();
  ASSERT_TRUE(WaitForIdleBlink());
  for (BodyRegion spot : {BodyRegion::Nose, BodyRegion::Belly}) {
    const HitRegion& region = RegionRecord(spot);
    SCOPED_TRACE(region.name);
    const Played played = ClickAndWatch(Centre(region), {region.action});
    ExpectFramesInOrder(played);
    ExpectUsualPace(played);
    EXPECT_TRUE(SilentBetween(audio, played.press, played.blinking));
  }
  EXPECT_EQ(x_->EndWithEsc(program, window_, kWait), 0);
  EXPECT_EQ(ProgramErrors(program), "");
}

}  // namespace
}  // namespace mewlo::e2e
