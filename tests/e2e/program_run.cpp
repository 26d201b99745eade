// The run directory, the screen matcher, the audio capture and the checks
// shared by the end-to-end tests; see program_run.h.
#include "e2e/program_run.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>
#include <sstream>

#include "assets/art/art_assets.h"
#include "host/files.h"
#include "host/jpeg_decoder.h"
#include "host/sound/sample_decoder.h"
#include "host/sound/wav_reader.h"

namespace mewlo::e2e {

namespace fs = std::filesystem;

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SleepUntil(double time) {
  const double left = time - Now();
  if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

std::string BuiltAssets(std::string_view folder) { return (fs::path(MEWLO_RUN_DIR) / folder).string(); }

std::pair<int, int> Centre(const HitRegion& region) {
  return {(region.x_low + region.x_high) / 2, (region.y_low + region.y_high) / 2};
}

std::vector<std::string> PossibleCueSounds(ActionId action) {
  std::vector<std::string> names;
  const ActionRecord* record = FindAction(action);
  if (!record) return names;
  for (std::string_view sound : record->sounds) {
    if (sound.empty()) continue;
    const std::size_t draw = sound.find('?');  // the random fart: 1..3
    if (draw == std::string_view::npos) {
      names.emplace_back(sound);
      continue;
    }
    for (char n : {'1', '2', '3'}) {
      std::string name(sound);
      name[draw] = n;
      names.push_back(name);
    }
  }
  return names;
}

std::string ProgramErrors(const ChildProcess& program) {
  std::istringstream text(program.ErrorText());
  std::string errors, line;
  while (std::getline(text, line)) {
    if (line.find("SDL disk i/o audio driver") != std::string::npos ||
        line.find("Writing to file [") != std::string::npos)
      continue;
    errors += line + "\n";
  }
  return errors;
}

// ---------------------------------------------------------------------------
// Pictures on screen

namespace {

// Every 3rd pixel of the visible part of the picture, both ways (316 x 478 of
// 320 x 480: the window is 317 wide and the box keeps a one-pixel edge). Fine
// enough to see the blink's eyelids, which cover about a hundred pixels.
constexpr int kStep = 3;
constexpr int kVisibleWidth = 316, kVisibleHeight = 478;

template <typename Pixel>
std::vector<std::uint32_t> Samples(const Pixel& pixel) {
  std::vector<std::uint32_t> out;
  for (int y = 1; y < kVisibleHeight; y += kStep)
    for (int x = 1; x < kVisibleWidth; x += kStep) out.push_back(pixel(x, y) & 0xFFFFFFu);
  return out;
}

// The picture's samples as the window shows them: only the picture's part of
// the window is read (picture point (x, y) at window point (x + 1, y + 1)),
// straight from the server's pixels, so that a screenshot takes a few
// milliseconds even in a sanitizer build. Empty when the window cannot be read.
std::vector<std::uint32_t> ScreenSamples(X11Fixture& x, XWindow window) {
  XImage* image = XGetImage(x.display(), window, 1, 1, kVisibleWidth, kVisibleHeight, AllPlanes, ZPixmap);
  if (!image) return {};
  std::vector<std::uint32_t> out;
  // Xvfb's 24-bit screens hold 0x00RRGGBB words.
  if (image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
      image->blue_mask == 0xFF) {
    out = Samples([&](int px, int py) {
      std::uint32_t word;
      std::memcpy(&word, image->data + static_cast<std::ptrdiff_t>(py) * image->bytes_per_line + px * 4, 4);
      return word;
    });
  } else {
    ADD_FAILURE() << "unexpected screen pixel layout: " << image->bits_per_pixel << " bits";
  }
  XDestroyImage(image);
  return out;
}

// Samples that differ by more than rounding in some colour, counted up to `enough`.
int Differences(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int enough) {
  const std::size_t count = std::min(a.size(), b.size());
  int differ = 0;
  for (std::size_t i = 0; i < count && differ < enough; ++i) {
    if (a[i] == b[i]) continue;
    for (int shift = 0; shift < 24; shift += 8) {
      if (std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF)) > 16) {
        ++differ;
        break;
      }
    }
  }
  return differ;
}

// The program shows decoded frames pixel for pixel: a few samples of slack,
// while the closest frames of an animation differ in dozens.
constexpr int kSameWithin = 2;

}  // namespace

PictureSet::Id PictureSet::Add(std::string name, const host::Image& picture) {
  if (picture.width != 320 || picture.height != 480)
    throw std::runtime_error("not a 320 x 480 picture: " + name);
  names_.push_back(std::move(name));
  samples_.push_back(Samples([&](int x, int y) {
    return picture.pixels[static_cast<std::size_t>(y) * 320 + static_cast<std::size_t>(x)];
  }));
  return static_cast<Id>(names_.size() - 1);
}

std::vector<PictureSet::Id> PictureSet::Match(const std::vector<std::uint32_t>& shot, std::span<const Id> among) const {
  std::vector<Id> out;
  if (shot.empty()) return out;
  for (Id id : among)
    if (Differences(shot, samples_[static_cast<std::size_t>(id)], kSameWithin + 1) <= kSameWithin) out.push_back(id);
  return out;
}

bool PictureSet::Same(Id a, Id b) const {
  return Differences(samples_[static_cast<std::size_t>(a)], samples_[static_cast<std::size_t>(b)], kSameWithin + 1) <=
         kSameWithin;
}

std::vector<Shot> Watch(X11Fixture& x, XWindow window, const PictureSet& pictures,
                        std::span<const PictureSet::Id> among,
                        const std::function<bool(const std::vector<Shot>&)>& done, double seconds,
                        double period) {
  std::vector<Shot> shots;
  const double end = Now() + seconds;
  for (double next = Now(); Now() < end; next += period) {
    SleepUntil(next);
    const std::vector<std::uint32_t> samples = ScreenSamples(x, window);
    const double taken = Now();
    shots.push_back({taken, pictures.Match(samples, among)});
    if (done(shots)) break;
    if (Now() > next + period) next = Now();  // late: no burst of catching up
  }
  return shots;
}

// ---------------------------------------------------------------------------
// The program under test

void RealProgramTest::SetUp() {
  x_ = std::make_unique<X11Fixture>(kScreenWidth, kScreenHeight);
  fs::copy_file(MEWLO_PROGRAM, run_.Path("mewlo"));
  fs::permissions(run_.Path("mewlo"), fs::perms::owner_all);
}

void RealProgramTest::LinkAssets() {
  for (const char* folder : {"animations", "sounds"})
    fs::create_directory_symlink(BuiltAssets(folder), run_.Path(folder));
}

void RealProgramTest::CopyAssets() {
  for (const char* folder : {"animations", "sounds"})
    fs::copy(BuiltAssets(folder), run_.Path(folder), fs::copy_options::recursive);
}

ChildProcess& RealProgramTest::Start(std::vector<std::string> prefix,
                                 std::vector<std::pair<std::string, std::string>> env) {
  prefix.push_back(run_.Path("mewlo"));
  ChildProcess& child = x_->Start({.argv = std::move(prefix), .env = std::move(env)});
  const auto window = x_->FindWindow(child.pid(), kWait);
  EXPECT_TRUE(window) << child.ErrorText();
  window_ = window.value_or(0);
  return child;
}

double RealProgramTest::ClickPicture(int x, int y, int clicks) {
  x_->MoveMouse(kWindowLeft + 1 + x, kWindowTop + 1 + y);
  double press = 0;
  for (int i = 0; i < clicks; ++i) {
    x_->Button(1, true);
    if (i == 0) press = Now();
    x_->Button(1, false);
  }
  x_->MoveMouse(8, 8);
  return press;
}

const std::vector<PictureSet::Id>& RealProgramTest::Frames(ActionId action) {
  auto [found, added] = frames_.try_emplace(action);
  if (!added) return found->second;
  std::vector<std::string> names;
  if (action == kIdleAction)
    names.assign(kBlinkFrames.begin(), kBlinkFrames.end());
  else
    names = FrameNames(action);
  for (const std::string& name : names) {
    const host::Bytes bytes = host::ReadFileBytes(BuiltAssets("animations") + "/" + name);
    found->second.push_back(pictures_.Add(name, host::DecodeJpeg(bytes)));
  }
  return found->second;
}

PictureSet::Id RealProgramTest::Background() {
  if (!background_) background_ = pictures_.Add("background", host::DecodeJpeg(embedded::kBackgroundPicture[0]));
  return *background_;
}

namespace {

bool Shows(const Shot& shot, PictureSet::Id id) {
  return std::find(shot.shows.begin(), shot.shows.end(), id) != shot.shows.end();
}

// A frame of the set that the background does not look like.
bool ShowsDistinctFrame(const Shot& shot, std::span<const PictureSet::Id> frames, const PictureSet& pictures,
                        PictureSet::Id background) {
  for (PictureSet::Id id : frames)
    if (Shows(shot, id) && !pictures.Same(id, background)) return true;
  return false;
}

// Frames of an action take 50 ms each and a little more for loading; the
// sanitizer build of the program loads slower.
constexpr double kFrameSeconds = 0.050;
constexpr double kPaceAllowance = kSanitizedProgram ? 2.0 : 1.3;
constexpr double kBlinkOpenSeconds = 0.500;  // the blink's first frame, before the eyes shut

}  // namespace

Played RealProgramTest::ClickAndWatch(std::pair<int, int> point, std::vector<ActionId> possible, const Watching& how) {
  const PictureSet::Id background = Background();
  const std::vector<PictureSet::Id>& blink = Frames(kIdleAction);
  std::vector<PictureSet::Id> among = blink;
  among.push_back(background);
  int longest = 0;
  for (ActionId a : possible) {
    among.insert(among.end(), Frames(a).begin(), Frames(a).end());
    longest = std::max(longest, FindAction(a)->frame_count);
  }
  for (ActionId a : how.also_look_for) among.insert(among.end(), Frames(a).begin(), Frames(a).end());
  // The rest after the blink is the standing pose itself: only the shut eyes tell
  // that the blink has begun.
  const auto shut = [&](const Shot& shot) { return Shows(shot, blink[1]); };

  Played played;
  played.press = ClickPicture(point.first, point.second, how.clicks);
  bool acted = false;
  played.shots = Watch(
      *x_, window_, pictures_, among,
      [&](const std::vector<Shot>& shots) {
        if (how.meanwhile) how.meanwhile(shots.back().time - played.press);
        for (ActionId a : possible) acted = acted || ShowsDistinctFrame(shots.back(), Frames(a), pictures_, background);
        if (acted && shut(shots.back())) {
          played.blinking = shots.back().time;
          return true;
        }
        return false;
      },
      longest * kFrameSeconds * kPaceAllowance * 1.5 + 3.0, how.period);

  int most = 0;
  for (ActionId a : possible) {
    const auto count = std::count_if(played.shots.begin(), played.shots.end(), [&](const Shot& shot) {
      return ShowsDistinctFrame(shot, Frames(a), pictures_, background);
    });
    if (count > most) {
      most = static_cast<int>(count);
      played.action = a;
    }
  }
  return played;
}

::testing::AssertionResult RealProgramTest::WaitForIdleBlink() {
  const std::vector<PictureSet::Id>& blink = Frames(kIdleAction);
  const std::vector<Shot> shots = Watch(
      *x_, window_, pictures_, blink,
      [&](const std::vector<Shot>& s) {
        // Shut, then open again for two shots in a row.
        const auto shut = std::find_if(s.begin(), s.end(), [&](const Shot& shot) { return Shows(shot, blink[1]); });
        return shut != s.end() && s.end() - shut > 2 && Shows(s[s.size() - 2], blink[2]) && Shows(s.back(), blink[2]);
      },
      kWait / 1000.0);
  if (shots.size() > 1 && Shows(shots.back(), blink[2]) && Shows(shots[shots.size() - 2], blink[2]))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the cat never rested with its eyes open after a blink";
}

FrameOrder RealProgramTest::OrderOf(const Played& played, std::span<const int> damaged) {
  const PictureSet::Id background = Background();
  const std::vector<PictureSet::Id>& frames = Frames(played.action);
  FrameOrder order;
  std::set<int> covered;
  int current = -1;
  std::ostringstream trace;
  // From the first frame that tells the action apart to the last.
  std::size_t first = played.shots.size(), last = 0;
  for (std::size_t i = 0; i < played.shots.size(); ++i) {
    if (!ShowsDistinctFrame(played.shots[i], frames, pictures_, background)) continue;
    first = std::min(first, i);
    last = i;
  }
  for (std::size_t s = first; s <= last && s < played.shots.size(); ++s) {
    const Shot& shot = played.shots[s];
    std::vector<int> indices;
    for (std::size_t i = 0; i < frames.size(); ++i)
      if (Shows(shot, frames[i]) && !pictures_.Same(frames[i], background)) indices.push_back(static_cast<int>(i));
    if (indices.empty()) {
      const int what = Shows(shot, background) ? FrameOrder::kBackground : FrameOrder::kOther;
      order.seen.push_back({s, what});
      trace << (what == FrameOrder::kBackground ? " B" : " ?");
      continue;
    }
    covered.insert(indices.begin(), indices.end());
    // Identical frames tie: the earliest that keeps the order is taken, which
    // leaves the most room for the shots that follow.
    const auto next = std::lower_bound(indices.begin(), indices.end(), current);
    if (next == indices.end()) {
      order.backwards = true;
      trace << " <" << indices.front();
      order.seen.push_back({s, indices.front()});
    } else {
      current = *next;
      trace << ' ' << current;
      order.seen.push_back({s, current});
    }
  }
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const bool lost = std::find(damaged.begin(), damaged.end(), static_cast<int>(i)) != damaged.end();
    if (!lost && !pictures_.Same(frames[i], background)) ++order.coverable;
  }
  order.covered = static_cast<int>(covered.size());
  order.trace = trace.str();
  return order;
}

void RealProgramTest::ExpectFramesInOrder(const Played& played, std::span<const int> damaged) {
  ASSERT_NE(played.action, kIdleAction) << "no frame of the action showed";
  const FrameOrder order = OrderOf(played, damaged);
  EXPECT_FALSE(order.backwards) << order.trace;
  // Screenshots every 20 ms see most of the 50 ms frames.
  EXPECT_GE(order.covered, order.coverable * 6 / 10) << order.trace;
  for (const FrameOrder::Seen& seen : order.seen)
    EXPECT_NE(seen.index, FrameOrder::kOther) << "a picture of no frame showed: " << order.trace;
  EXPECT_GT(played.blinking, 0) << "the cat did not blink afterwards";
}

void RealProgramTest::ExpectUsualPace(const Played& played) {
  ASSERT_NE(played.action, kIdleAction);
  ASSERT_GT(played.blinking, 0) << "the cat did not blink afterwards";
  const double frames = FindAction(played.action)->frame_count * kFrameSeconds;
  const double took = played.blinking - played.press;
  EXPECT_GE(took, frames + kBlinkOpenSeconds);
  // The shut eyes last 100 ms: a late screenshot may see only the next frame.
  EXPECT_LE(took, frames * kPaceAllowance + kBlinkOpenSeconds + 0.100 + 0.200);
}

// ---------------------------------------------------------------------------
// Captured audio

AudioCapture::AudioCapture(std::string path) : path_(std::move(path)), thread_([this] { Sample(); }) {}

AudioCapture::~AudioCapture() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  thread_.join();
}

void AudioCapture::Sample() {
  for (;;) {
    struct stat st {};
    const double bytes = ::stat(path_.c_str(), &st) == 0 ? static_cast<double>(st.st_size) : -1.0;
    const double time = Now();
    {
      std::lock_guard lock(mutex_);
      if (stop_) return;
      // Only changes and the moments around them matter; a plateau is kept
      // as its two ends.
      if (sizes_.size() >= 2 && sizes_.back().second == bytes && sizes_[sizes_.size() - 2].second == bytes)
        sizes_.back().first = time;
      else
        sizes_.emplace_back(time, bytes);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
  }
}

namespace {

// Least squares y = a + b x over the points whose x lies within `half` of
// `around`, widening the window when too few do; y at x = `around`. Centred
// on the means: clock readings are large next to their differences.
std::optional<double> Fit(const std::vector<std::pair<double, double>>& points, double around, double half) {
  for (int widen = 0; widen < 8; ++widen, half *= 2) {
    std::vector<std::pair<double, double>> near;
    for (const auto& point : points)
      if (std::fabs(point.first - around) <= half) near.push_back(point);
    if (near.size() < 8) continue;
    double mx = 0, my = 0;
    for (const auto& [x, y] : near) {
      mx += x;
      my += y;
    }
    mx /= static_cast<double>(near.size());
    my /= static_cast<double>(near.size());
    double sxx = 0, sxy = 0;
    for (const auto& [x, y] : near) {
      sxx += (x - mx) * (x - mx);
      sxy += (x - mx) * (y - my);
    }
    if (sxx <= 0) continue;
    return my + sxy / sxx * (around - mx);
  }
  return std::nullopt;
}

constexpr double kFrameBytes = AudioCapture::kChannels * sizeof(float);
constexpr double kBytesPerSecond = AudioCapture::kRate * kFrameBytes;
// The stretch of stream (and of time) the local fits look at: long enough to
// average out the sampling, short enough to follow the driver's hiccups.
constexpr double kFitSeconds = 0.25;

}  // namespace

AudioCapture::Stream AudioCapture::Read() const {
  Stream stream;
  {
    std::lock_guard lock(mutex_);
    // The samples since the file was last made or truncated, and the one before.
    std::size_t first = 0;
    for (std::size_t i = 1; i < sizes_.size(); ++i)
      if (sizes_[i].second < sizes_[i - 1].second) first = i;
    for (std::size_t i = first; i < sizes_.size(); ++i) {
      const auto [time, bytes] = sizes_[i];
      if (bytes < 0) continue;
      if (stream.opened == 0) stream.opened = time;
      // Each growth shows that the stream's byte `bytes - 1` had been rendered
      // by then, and not yet at the sample before. Whatever the write and
      // buffering sizes, these moments lie on the stream's pace.
      const double before = i > 0 ? sizes_[i - 1].second : -1;
      if (i > 0 && bytes > 0 && (bytes > before || i == first))
        stream.growth.emplace_back(bytes, (time + sizes_[i - 1].first) / 2);
    }
  }
  const host::Bytes bytes = host::ReadFileBytes(path_);
  stream.samples.resize(bytes.size() / (kChannels * sizeof(float)) * kChannels);
  if (!stream.samples.empty()) std::memcpy(stream.samples.data(), bytes.data(), stream.samples.size() * sizeof(float));
  return stream;
}

bool AudioCapture::OpenedAfter(double time) const {
  std::lock_guard lock(mutex_);
  for (std::size_t i = 1; i < sizes_.size(); ++i)
    if (sizes_[i].first > time && sizes_[i].second < sizes_[i - 1].second) return true;
  return false;
}

double AudioCapture::Stream::TimeOf(double frame) const {
  return Fit(growth, frame * kFrameBytes, kFitSeconds * kBytesPerSecond).value_or(std::nan(""));
}

double AudioCapture::Stream::FrameAt(double time) const {
  std::vector<std::pair<double, double>> by_time;  // (time, bytes)
  for (const auto& [bytes, t] : growth) by_time.emplace_back(t, bytes);
  return Fit(by_time, time, kFitSeconds).value_or(std::nan("")) / kFrameBytes;
}

// ---------------------------------------------------------------------------
// Sounds

namespace {

// Correlation is taken at a quarter of the capture's rate: the box average
// drowns the differences between our plain resampling and SDL's.
constexpr int kDecimate = 4;
constexpr auto kDecimateSize = static_cast<std::size_t>(kDecimate);

std::vector<float> Decimate(std::span<const float> mono) {
  std::vector<float> out(mono.size() / kDecimateSize);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float sum = 0;
    for (std::size_t k = 0; k < kDecimateSize; ++k) sum += mono[i * kDecimateSize + k];
    out[i] = sum / kDecimate;
  }
  return out;
}

double Correlation(std::span<const float> a, std::span<const float> b) {
  const std::size_t n = std::min(a.size(), b.size());
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < n; ++i) {
    ab += double{a[i]} * b[i];
    aa += double{a[i]} * a[i];
    bb += double{b[i]} * b[i];
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

bool Silent(const AudioCapture::Stream& stream, std::size_t frame) {
  return std::fabs(stream.samples[2 * frame]) <= 1e-6f && std::fabs(stream.samples[2 * frame + 1]) <= 1e-6f;
}

}  // namespace

SoundSet::SoundSet() {
  for (const std::string& name : AllSoundNames()) {
    const host::Bytes bytes = host::ReadFileBytes(BuiltAssets("sounds") + "/" + name);
    const auto wav = host::ReadWav(bytes);
    if (!wav) throw std::runtime_error("cannot read " + name);
    const host::DecodedSound decoded = host::DecodeSamples(*wav);
    const auto channels = static_cast<std::size_t>(decoded.format.channels);
    if (channels == 0) throw std::runtime_error("cannot decode " + name);
    const std::size_t frames = decoded.samples.size() / channels;
    std::vector<float> mono(frames);
    for (std::size_t f = 0; f < frames; ++f) {
      float sum = 0;
      for (std::size_t c = 0; c < channels; ++c) sum += decoded.samples[f * channels + c];
      mono[f] = sum / static_cast<float>(channels);
    }
    // Linear interpolation to the capture's rate.
    Sound sound{name, {}, 0};
    const double step = static_cast<double>(decoded.format.rate) / AudioCapture::kRate;
    for (double at = 0; at + 1 < static_cast<double>(frames); at += step) {
      const auto i = static_cast<std::size_t>(at);
      const double w = at - static_cast<double>(i);
      sound.mono.push_back(static_cast<float>(mono[i] * (1 - w) + mono[i + 1] * w));
    }
    while (sound.lead < sound.mono.size() && std::fabs(sound.mono[sound.lead]) <= 1e-6f) ++sound.lead;
    sounds_.push_back(std::move(sound));
  }
}

const SoundSet::Sound& SoundSet::Find(const std::string& name) const {
  for (const Sound& sound : sounds_)
    if (sound.name == name) return sound;
  throw std::runtime_error("no sound " + name);
}

std::size_t SoundSet::Lead(const std::string& name) const { return Find(name).lead; }

double SoundSet::Seconds(const std::string& name) const {
  return static_cast<double>(Find(name).mono.size()) / AudioCapture::kRate;
}

double SoundSet::Score(const AudioCapture::Stream& stream, const std::string& name, std::ptrdiff_t start,
                       double from, double to, double search_seconds) const {
  const Sound& sound = Find(name);
  const auto first = std::min(sound.mono.size(), static_cast<std::size_t>(from * AudioCapture::kRate));
  const auto end = std::min(sound.mono.size(), static_cast<std::size_t>(to * AudioCapture::kRate));
  if (first >= end) return 0;
  const std::vector<float> reference = Decimate(std::span(sound.mono).subspan(first, end - first));
  const auto search = static_cast<std::ptrdiff_t>(search_seconds * AudioCapture::kRate);
  const std::ptrdiff_t at = start + static_cast<std::ptrdiff_t>(first);
  // The stream around there, mixed to mono and decimated from each phase.
  const std::ptrdiff_t low = std::max<std::ptrdiff_t>(0, at - search);
  const std::ptrdiff_t high =
      std::min(static_cast<std::ptrdiff_t>(stream.frames()), at + search + static_cast<std::ptrdiff_t>(end - first));
  if (high <= low || high < at + search + static_cast<std::ptrdiff_t>(end - first)) return 0;  // not all captured
  std::vector<float> mono(static_cast<std::size_t>(high - low));
  for (std::size_t f = 0; f < mono.size(); ++f) {
    const std::size_t s = 2 * (static_cast<std::size_t>(low) + f);
    mono[f] = (stream.samples[s] + stream.samples[s + 1]) / 2;
  }
  std::vector<std::vector<float>> phases;
  for (std::size_t phase = 0; phase < kDecimateSize; ++phase)
    phases.push_back(Decimate(std::span(mono).subspan(std::min(phase, mono.size()))));
  double best = 0;
  for (std::ptrdiff_t lag = -search; lag <= search; ++lag) {
    const std::ptrdiff_t offset = at + lag - low;
    if (offset < 0) continue;
    const std::vector<float>& heard = phases[static_cast<std::size_t>(offset) % kDecimateSize];
    const std::size_t index = static_cast<std::size_t>(offset) / kDecimateSize;
    if (index + reference.size() > heard.size()) continue;
    best = std::max(best, Correlation(std::span(heard).subspan(index, reference.size()), reference));
  }
  return best;
}

std::vector<SoundSet::Match> SoundSet::Rank(const AudioCapture::Stream& stream, std::size_t onset) const {
  std::vector<Match> ranking;
  for (const Sound& sound : sounds_) {
    const auto start = static_cast<std::ptrdiff_t>(onset) - static_cast<std::ptrdiff_t>(sound.lead);
    ranking.push_back({sound.name, Score(stream, sound.name, start, 0.0, 0.5, 0.002)});
  }
  std::sort(ranking.begin(), ranking.end(), [](const Match& a, const Match& b) { return a.score > b.score; });
  return ranking;
}

std::optional<HeardSound> FirstSoundAfter(const AudioCapture& audio, const SoundSet& sounds, double after) {
  AudioCapture::Stream stream = audio.Read();
  if (stream.growth.empty() || stream.frames() == 0) return std::nullopt;
  // Opened after that moment: the whole stream is later.
  const double from = stream.opened > after ? 0.0 : std::max(0.0, stream.FrameAt(after));
  if (!std::isfinite(from)) return std::nullopt;
  for (auto f = static_cast<std::size_t>(from); f < stream.frames(); ++f) {
    if (Silent(stream, f)) continue;
    HeardSound heard;
    heard.ranking = sounds.Rank(stream, f);
    heard.frame = static_cast<std::ptrdiff_t>(f) - static_cast<std::ptrdiff_t>(sounds.Lead(heard.ranking.front().name));
    heard.start = stream.TimeOf(static_cast<double>(heard.frame));
    heard.stream = std::move(stream);
    return heard;
  }
  return std::nullopt;
}

::testing::AssertionResult SilentBetween(const AudioCapture& audio, double from, double to) {
  if (audio.OpenedAfter(from)) return ::testing::AssertionFailure() << "the audio output was opened";
  const AudioCapture::Stream stream = audio.Read();
  if (stream.growth.empty()) return ::testing::AssertionSuccess();  // never opened
  const double first = std::max(0.0, stream.FrameAt(from));
  const double last = std::min(static_cast<double>(stream.frames()), stream.FrameAt(to));
  if (!std::isfinite(first) || !std::isfinite(last))
    return ::testing::AssertionFailure() << "the stream cannot be placed in time";
  for (auto f = static_cast<std::size_t>(first); static_cast<double>(f) < last; ++f)
    if (!Silent(stream, f))
      return ::testing::AssertionFailure() << "a sound at " << stream.TimeOf(static_cast<double>(f)) - from << " s";
  return ::testing::AssertionSuccess();
}

double ExpectCueSound(const Played& played, const AudioCapture& audio, const SoundSet& sounds, bool* on_time) {
  const ActionRecord* record = FindAction(played.action);
  const std::vector<std::string> names = PossibleCueSounds(played.action);
  if (!record || !record->cue_delay_ms || names.empty()) {
    EXPECT_TRUE(SilentBetween(audio, played.press, std::max(Now(), played.blinking)));
    return Now();
  }
  const double cue = played.press + *record->cue_delay_ms / 1000.0;
  double longest = 0;
  for (const std::string& name : names) longest = std::max(longest, sounds.Seconds(name));
  // The whole of it captured: the driver runs a few per cent slow, and its
  // file lags behind by a block.
  const double quiet = cue + longest * 1.1 + 0.2;
  SleepUntil(quiet);

  const auto heard = FirstSoundAfter(audio, sounds, played.press);
  if (!heard) {
    ADD_FAILURE() << "no sound after the press";
    return quiet;
  }
  const std::string& best = heard->ranking.front().name;
  std::ostringstream ranking;
  for (std::size_t i = 0; i < std::min<std::size_t>(3, heard->ranking.size()); ++i)
    ranking << ' ' << heard->ranking[i].name << ' ' << heard->ranking[i].score;
  EXPECT_NE(std::find(names.begin(), names.end(), best), names.end()) << "heard:" << ranking.str();
  EXPECT_GT(heard->ranking.front().score, 0.9) << "heard:" << ranking.str();
  EXPECT_GE(heard->start - cue, -kCueEarly) << "heard:" << ranking.str();
  if (on_time && heard->start - cue > kCueLate) {
    std::printf("the sound came %.0f ms after its cue; measuring once more\n", (heard->start - cue) * 1000);
    *on_time = false;
  } else {
    EXPECT_LE(heard->start - cue, kCueLate) << "heard:" << ranking.str();
  }
  // Every sound of a pair starts with the first, within the same tolerance:
  // each is checked where it sounds alone, after the others have ended.
  if (record->sounds[1].empty()) return quiet;
  for (const std::string& name : names) {
    double others = 0;
    for (const std::string& other : names)
      if (other != name) others = std::max(others, sounds.Seconds(other));
    if (sounds.Seconds(name) <= others + 0.2) continue;
    EXPECT_GT(sounds.Score(heard->stream, name, heard->frame, others + 0.05, sounds.Seconds(name), kPairWithin), 0.8)
        << name;
  }
  return quiet;
}

void RetryIfLate(const std::function<void(bool* on_time)>& attempt) {
  bool on_time = true;
  attempt(&on_time);
  if (!on_time) attempt(nullptr);
}

}  // namespace mewlo::e2e
