// The SDL backend's parts that need no display: event mapping, pointer
// premultiplication, text, sound output through SDL's disk driver, sample
// conversion, and waiting without a window.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <numbers>
#include <stdexcept>
#include <thread>

#include "host/sdl/cursors.h"
#include "host/sdl/event_translation.h"
#include "host/sdl/sdl_platform.h"
#include "host/sdl/text_library.h"
#include "host/sdl/text_renderer.h"

namespace mewlo::host {
namespace {

using T = InputEvent::Type;
constexpr std::uint32_t kWake = SDL_USEREVENT + 7;

SDL_Event Window(Uint8 what, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint8 clicks) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.clicks = clicks;
  return e;
}
SDL_Event KeyDown(SDL_Keycode key, Uint16 mods) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mods;
  return e;
}
SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
SDL_Event OfType(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

SDL_Event KeyUp(SDL_Keycode key, Uint16 mods) {
  SDL_Event e = KeyDown(key, mods);
  e.type = SDL_KEYUP;
  return e;
}

// One queue, read in order: mouse events take the modifiers the key events
// before them left, whatever SDL's state is when the batch is read.
TEST(SdlEventTranslation, MapsWhatTheHostUsesInQueueOrder) {
  struct Case {
    const char* name;
    SDL_Event event;
    bool kept;
    InputEvent expected;
  };
  const Case cases[] = {
      {"quit", OfType(SDL_QUIT), true, {.type = T::Close}},
      {"close", Window(SDL_WINDOWEVENT_CLOSE), true, {.type = T::Close}},
      {"exposed", Window(SDL_WINDOWEVENT_EXPOSED), true, {.type = T::Exposed}},
      {"restored", Window(SDL_WINDOWEVENT_RESTORED), true, {.type = T::Exposed}},
      {"resized", Window(SDL_WINDOWEVENT_SIZE_CHANGED), true, {.type = T::Exposed}},
      {"leave", Window(SDL_WINDOWEVENT_LEAVE), true, {.type = T::MouseLeave}},
      {"focus in", Window(SDL_WINDOWEVENT_FOCUS_GAINED), true, {.type = T::FocusGained}},
      {"focus out", Window(SDL_WINDOWEVENT_FOCUS_LOST), true, {.type = T::FocusLost}},
      {"moved", Window(SDL_WINDOWEVENT_MOVED, -40, 1200), true, {.type = T::Moved, .x = -40, .y = 1200}},
      {"shown", Window(SDL_WINDOWEVENT_SHOWN), false, {}},
      {"move", Motion(7, 9), true, {.type = T::MouseMove, .x = 7, .y = 9}},
      {"shift down", KeyDown(SDLK_LSHIFT, KMOD_LSHIFT), true,
       {.type = T::KeyDown, .modifiers = kShift, .key = Key::Other}},
      {"move with shift", Motion(8, 9), true,
       {.type = T::MouseMove, .x = 8, .y = 9, .modifiers = kShift}},
      {"ctrl down", KeyDown(SDLK_RCTRL, KMOD_LSHIFT | KMOD_RCTRL), true,
       {.type = T::KeyDown, .modifiers = kShift | kCtrl, .key = Key::Other}},
      // SDL's click count is left behind: the host keeps its own double click.
      {"third click", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, 4, 3), true,
       {.type = T::MouseDown, .x = 3, .y = 4, .button = 1, .modifiers = kShift | kCtrl}},
      {"shift up", KeyUp(SDLK_LSHIFT, KMOD_RCTRL), false, {}},
      {"right up", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 6, 1), true,
       {.type = T::MouseUp, .x = 5, .y = 6, .button = 3, .modifiers = kCtrl}},
      {"ctrl up", KeyUp(SDLK_RCTRL, 0), false, {}},
      {"middle", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 2, 1), true,
       {.type = T::MouseDown, .x = 1, .y = 2, .button = 2}},
      {"side button", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 5, 6, 1), false, {}},
      {"esc", KeyDown(SDLK_ESCAPE, 0), true, {.type = T::KeyDown, .key = Key::Escape}},
      {"keypad enter", KeyDown(SDLK_KP_ENTER, 0), true, {.type = T::KeyDown, .key = Key::Enter}},
      {"alt tab", KeyDown(SDLK_TAB, KMOD_RALT), true,
       {.type = T::KeyDown, .modifiers = kAlt, .key = Key::Tab}},
      {"wake", OfType(kWake), false, {}},
      {"text", OfType(SDL_TEXTINPUT), false, {}},
  };
  sdl::EventTranslator translator(kWake);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputEvent got;
    ASSERT_EQ(translator.Translate(c.event, got), c.kept);
    if (!c.kept) continue;
    EXPECT_EQ(got.type, c.expected.type);
    EXPECT_EQ(got.x, c.expected.x);
    EXPECT_EQ(got.y, c.expected.y);
    EXPECT_EQ(got.button, c.expected.button);
    EXPECT_EQ(got.modifiers, c.expected.modifiers);
    EXPECT_EQ(got.key, c.expected.key);
  }
}

TEST(SdlCursors, PremultipliesColourByAlpha) {
  struct Case {
    std::uint32_t straight, premultiplied;
  };
  const Case cases[] = {
      {0xFF102030, 0xFF102030},  // opaque: unchanged
      {0x00FFFFFF, 0x00000000},  // clear: no light fringe left
      {0x80FF0000, 0x80800000},  // 255 * 128 / 255
      {0x80004000, 0x80002000},  // 64 * 128 / 255 = 32.1
      {0x40FFFFFF, 0x40404040},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sdl::Premultiply(c.straight), c.premultiplied) << std::hex << c.straight;
  }
}

TEST(SdlText, FontconfigFindsAFaceWithTheChineseGlyphs) {
  sdl::TextLibrary library;
  std::string error;
  ASSERT_TRUE(library.Load(error)) << error;
  const sdl::TextFunctions& fn = library.fn();
  sdl::FontChoice choice;
  ASSERT_TRUE(sdl::FindCjkSansFont(fn, false, choice));
  fn.FcFini();
  // The glyph query is no part of the renderer's table: found in the loaded library itself.
  void* ttf = dlopen(sdl::TextLibraryNames{}.ttf, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(ttf, nullptr);
  const auto glyph_is_provided = reinterpret_cast<decltype(&TTF_GlyphIsProvided32)>(dlsym(ttf, "TTF_GlyphIsProvided32"));
  ASSERT_NE(glyph_is_provided, nullptr);
  ASSERT_EQ(fn.TTF_Init(), 0);
  TTF_Font* font = fn.TTF_OpenFontIndex(choice.file.c_str(), 12, choice.index);
  ASSERT_NE(font, nullptr) << choice.file;
  for (Uint32 ch : {0x5173u /*关*/, 0x95EDu /*闭*/, 0x7248u /*版*/, Uint32{'M'}}) {
    EXPECT_TRUE(glyph_is_provided(font, ch)) << std::hex << ch;
  }
  fn.TTF_CloseFont(font);
  fn.TTF_Quit();
  dlclose(ttf);
}

struct Ink {
  int inked = 0;       // pixels with any alpha
  int grey = 0;        // half-covered pixels (alpha 64..191): many mean a blur
  long coverage = 0;   // sum of alpha
  bool colour_kept = true;  // every inked pixel carries the style's colour (straight alpha)
};
Ink Measure(const Image& image, std::uint32_t colour) {
  Ink ink;
  for (std::uint32_t p : image.pixels) {
    const std::uint32_t a = p >> 24;
    if (a == 0) continue;
    ++ink.inked;
    ink.grey += a >= 64 && a < 192;
    ink.coverage += a;
    ink.colour_kept = ink.colour_kept && (p & 0xFFFFFF) == (colour & 0xFFFFFF);
  }
  return ink;
}

TEST(SdlText, RendersChineseAndLatinLinesInTheStyleColour) {
  struct Case {
    const char* text;
    int size;
    int ems;  // full-width glyphs are one em wide; 0: not checked
  };
  const Case cases[] = {{"关闭", 12, 2}, {"关闭", 24, 2}, {"Mewlo  PC版  V1.1", 12, 0}};
  SdlPlatform platform;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " @" + std::to_string(c.size));
    const TextStyle style{.pixel_size = c.size, .colour = 0xFF336699};
    const Image image = platform.RenderText(c.text, style);
    ASSERT_FALSE(image.empty());
    ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * image.height);
    EXPECT_GE(image.height, c.size);
    EXPECT_LE(image.height, 2 * c.size);
    if (c.ems) {
      EXPECT_NEAR(image.width, c.ems * c.size, c.size / 5 + 1);
    }
    const Ink ink = Measure(image, style.colour);
    EXPECT_GT(ink.inked, image.width * image.height / 20);
    // Hinted strokes sit on the pixel grid; an unhinted or scaled line is over half grey.
    EXPECT_LT(ink.grey, ink.inked * 45 / 100);
    EXPECT_TRUE(ink.colour_kept);
  }
}

TEST(SdlText, BoldHasMoreInkAndEmptyTextNoPicture) {
  SdlPlatform platform;
  const Image regular = platform.RenderText("关闭", {.pixel_size = 16});
  const Image bold = platform.RenderText("关闭", {.pixel_size = 16, .bold = true});
  EXPECT_GT(Measure(bold, 0).coverage, Measure(regular, 0).coverage);
  EXPECT_TRUE(platform.RenderText("", {}).empty());
  EXPECT_TRUE(platform.RenderText("关闭", {.pixel_size = 0}).empty());
}

// The fonts are closed once the lines are drawn; a line drawn later (a repaint
// after the look changed, a message box) opens them again and comes out the same.
TEST(SdlText, ClosedFontsOpenAgainForTheNextLineWhichComesOutTheSame) {
  const TextStyle styles[] = {{.pixel_size = 13, .colour = 0xFF000000},
                              {.pixel_size = 26, .colour = 0xFF336699, .bold = true}};
  sdl::TextRenderer renderer;
  EXPECT_FALSE(renderer.Holding());
  for (const TextStyle& style : styles) {
    SCOPED_TRACE(style.pixel_size);
    const Image before = renderer.Render("Mewlo 关闭", style);
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(renderer.Holding());
    renderer.Release();
    EXPECT_FALSE(renderer.Holding());
    const Image after = renderer.Render("Mewlo 关闭", style);
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
    EXPECT_EQ(after.pixels, before.pixels);
  }
  // The platform lets them go before it sleeps.
  SdlPlatform platform;
  const Image before = platform.RenderText("关闭", styles[0]);
  platform.WaitForEvent(platform.Now());
  EXPECT_EQ(platform.RenderText("关闭", styles[0]).pixels, before.pixels);
}

// The text stack's libraries mapped into this process: SDL2_ttf and fontconfig
// and what they alone bring (the X libraries share zlib and expat; GLib cannot
// be unloaded once loaded).
std::vector<std::string> TextLibrariesMapped() {
  static const char* const kStack[] = {"libSDL2_ttf-", "libfontconfig.", "libfreetype.", "libharfbuzz.",
                                       "libgraphite2.", "libpng16.", "libbrotlidec.", "libbrotlicommon.",
                                       "libbz2."};
  std::vector<std::string> mapped;
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    const std::string file = std::filesystem::path(line.substr(line.find_last_of(" \t") + 1)).filename();
    for (const char* name : kStack)
      if (file.starts_with(name) && std::find(mapped.begin(), mapped.end(), file) == mapped.end())
        mapped.push_back(file);
  }
  return mapped;
}

// Objects the dynamic loader has added to this process so far.
unsigned long long LibrariesEverLoaded() {
  unsigned long long adds = 0;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) {
        *static_cast<unsigned long long*>(out) = info->dlpi_adds;
        return 1;
      },
      &adds);
  return adds;
}

// The labels are drawn once at start and kept as pixels: the libraries that
// drew them are loaded for the drawing only, once for all the lines drawn in
// one go, and gone while the program sleeps.
TEST(SdlText, TheTextLibrariesAreLoadedOnceForTheLinesDrawnAndUnloadedBeforeTheSleep) {
  ASSERT_EQ(TextLibrariesMapped(), std::vector<std::string>{}) << "mapped before any text was drawn";
  SdlPlatform platform;
  const unsigned long long before = LibrariesEverLoaded();
  const TextStyle styles[] = {{.pixel_size = 13}, {.pixel_size = 13, .bold = true}, {.pixel_size = 26}};
  for (const TextStyle& style : styles) {
    SCOPED_TRACE(style.pixel_size);
    ASSERT_FALSE(platform.RenderText("Mewlo 关闭", style).empty());
    EXPECT_NE(TextLibrariesMapped(), std::vector<std::string>{});
    // The loader adds the stack for the first line; the next ones use it as it is.
    if (&style == &styles[0]) {
      EXPECT_GT(LibrariesEverLoaded(), before);
    }
  }
  const unsigned long long after_first = LibrariesEverLoaded();
  EXPECT_FALSE(platform.RenderText("关闭", styles[0]).empty());
  EXPECT_EQ(LibrariesEverLoaded(), after_first);

  platform.WaitForEvent(platform.Now());
  EXPECT_EQ(TextLibrariesMapped(), std::vector<std::string>{});
}

// Without the libraries the window has no text and works on; the user is told
// once why, and nothing of a half-done load stays mapped.
TEST(SdlText, LibrariesThatCannotBeLoadedGiveNoTextAndOneLineOnStderr) {
  struct Case {
    sdl::TextLibraryNames names;
    const char* named;  // what the line names
  };
  const Case cases[] = {
      {{.ttf = "libmewlo-no-such-ttf.so.0"}, "libmewlo-no-such-ttf.so.0"},
      {{.fontconfig = "libmewlo-no-such-fontconfig.so.1"}, "libmewlo-no-such-fontconfig.so.1"},
      // A library without the functions: the first one looked up is named.
      {{.ttf = "libfontconfig.so.1"}, "TTF_Init"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    sdl::TextRenderer renderer(c.names);
    testing::internal::CaptureStderr();
    const Image first = renderer.Render("关闭", {.pixel_size = 13});
    const Image second = renderer.Render("Mewlo", {.pixel_size = 26});
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(second.empty());
    EXPECT_FALSE(renderer.Holding());
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_TRUE(told.starts_with("mewlo: cannot load the text libraries")) << told;
    EXPECT_NE(told.find(c.named), std::string::npos) << told;
    EXPECT_EQ(TextLibrariesMapped(), std::vector<std::string>{});
  }
}

std::vector<float> Sine(int rate, int channels, double seconds, double hz, float amplitude) {
  const int frames = static_cast<int>(rate * seconds);
  std::vector<float> out;
  for (int i = 0; i < frames; ++i) {
    const float v = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / rate));
    for (int c = 0; c < channels; ++c) out.push_back(v);
  }
  return out;
}

TEST(SdlAudio, ConversionKeepsLengthAmplitudeAndPitch) {
  struct Case {
    AudioFormat from, to;
  };
  const Case cases[] = {
      {{22050, 1}, {48000, 2}}, {{44100, 2}, {48000, 2}}, {{48000, 2}, {22050, 1}}};
  constexpr double kHz = 440, kSeconds = 1;
  SdlPlatform platform;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from.rate) + "x" + std::to_string(c.from.channels) + " -> " +
                 std::to_string(c.to.rate) + "x" + std::to_string(c.to.channels));
    const std::vector<float> in = Sine(c.from.rate, c.from.channels, kSeconds, kHz, 0.5f);
    const std::vector<float> out = platform.ConvertAudio(in, c.from, c.to);
    ASSERT_EQ(out.size() % c.to.channels, 0u);
    const double frames = static_cast<double>(out.size()) / c.to.channels;
    EXPECT_NEAR(frames, c.to.rate * kSeconds, c.to.rate * kSeconds * 0.01);

    float peak = 0;
    int crossings = 0;
    for (std::size_t f = 0; f + 1 < static_cast<std::size_t>(frames); ++f) {
      const float v = out[f * c.to.channels], next = out[(f + 1) * c.to.channels];
      for (int ch = 1; ch < c.to.channels; ++ch) ASSERT_EQ(out[f * c.to.channels + ch], v);
      if (f > frames / 4 && f < frames * 3 / 4) peak = std::max(peak, std::abs(v));
      crossings += (v < 0) != (next < 0);
    }
    EXPECT_NEAR(peak, 0.5f, 0.02f);
    EXPECT_NEAR(crossings, 2 * kHz * kSeconds, 2 * kHz * kSeconds * 0.02);
  }
}

TEST(SdlAudio, ConversionOfSameFormatCopiesAndOfBadFormatsGivesNothing) {
  SdlPlatform platform;
  const std::vector<float> in = {0.1f, -0.2f, 0.3f, -0.4f, 0.5f};  // 2 whole stereo frames
  EXPECT_EQ(platform.ConvertAudio(in, {48000, 2}, {48000, 2}),
            (std::vector<float>{0.1f, -0.2f, 0.3f, -0.4f}));
  const std::pair<AudioFormat, AudioFormat> bad[] = {
      {{0, 2}, {48000, 2}}, {{48000, 0}, {48000, 2}}, {{48000, 2}, {48000, 9}}, {{48000, 2}, {-1, 2}}};
  for (const auto& [from, to] : bad) EXPECT_TRUE(platform.ConvertAudio(in, from, to).empty());
  EXPECT_TRUE(platform.ConvertAudio({}, {22050, 1}, {48000, 2}).empty());
}

// A source that writes a ramp (or throws) and tells when enough was pulled.
class RampSource : public AudioSource {
 public:
  explicit RampSource(bool throws) : throws_(throws) {}
  static float Value(long frame, int channel) {
    return static_cast<float>(frame % 1000) / 2000.0f * (channel == 0 ? 1 : -1);
  }
  void Render(float* out, int frames, int channels) override {
    if (!throws_) {
      for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) out[f * channels + c] = Value(next_ + f, c);
      }
    }
    {
      std::lock_guard lock(mutex_);
      next_ += frames;
    }
    pulled_.notify_all();
    if (throws_) throw std::runtime_error("mixer failed");
  }
  bool WaitForFrames(long frames) {
    std::unique_lock lock(mutex_);
    return pulled_.wait_for(lock, std::chrono::seconds(10), [&] { return next_ >= frames; });
  }

 private:
  bool throws_;
  std::mutex mutex_;
  std::condition_variable pulled_;
  long next_ = 0;
};

class SdlAudioDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = std::filesystem::temp_directory_path() /
            ("mewlo-disk-audio-" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove(file_); }
  std::vector<float> Written() {
    std::ifstream in(file_, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
  }
  std::filesystem::path file_;
};

TEST_F(SdlAudioDevice, DiskDriverReceivesWhatTheSourceRenders) {
  for (bool throws : {false, true}) {
    SCOPED_TRACE(throws ? "throwing source" : "ramp source");
    SdlPlatform platform;
    RampSource source(throws);
    AudioFormat got;
    ASSERT_TRUE(platform.OpenAudio(source, got));
    EXPECT_GT(got.rate, 0);
    ASSERT_GE(got.channels, 1);
    constexpr long kFrames = 4096;
    ASSERT_TRUE(source.WaitForFrames(kFrames));
    platform.CloseAudio();

    // The device may play a buffer of silence before it is unpaused.
    const std::vector<float> written = Written();
    const auto first_sound = std::find_if(written.begin(), written.end(),
                                          [](float v) { return v != 0.0f; });
    if (throws) {
      // A throwing mixer must give silence, not garbage or a crash.
      EXPECT_GE(written.size(), static_cast<std::size_t>(kFrames / 2 * got.channels));
      EXPECT_EQ(first_sound, written.end());
      continue;
    }
    ASSERT_NE(first_sound, written.end());
    const std::size_t first = static_cast<std::size_t>(first_sound - written.begin());
    ASSERT_EQ(first % got.channels, 0u);
    const std::size_t start = first / got.channels - 1;  // the ramp's frame 0 is silent
    ASSERT_GE(written.size(), (start + kFrames / 2) * got.channels);
    for (long f = 0; f < kFrames / 2; ++f) {
      for (int c = 0; c < got.channels; ++c) {
        ASSERT_EQ(written[(start + f) * got.channels + c], RampSource::Value(f, c)) << "frame " << f;
      }
    }
  }
}

TEST_F(SdlAudioDevice, NoUsableDeviceMeansSilenceThenARealOneStillOpens) {
  struct Case {
    const char* driver;
    const char* device;
  };
  const Case cases[] = {{"alsa", "hw:99,0"}, {"no-such-driver", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    if (c.device) setenv("AUDIODEV", c.device, 1);
    SdlPlatform platform;
    RampSource source(false);
    AudioFormat got;
    EXPECT_FALSE(platform.OpenAudio(source, got));
    platform.CloseAudio();  // harmless when nothing is open
    unsetenv("AUDIODEV");

    setenv("SDL_AUDIODRIVER", "disk", 1);
    EXPECT_TRUE(platform.OpenAudio(source, got));
    platform.CloseAudio();
  }
}

TEST_F(SdlAudioDevice, TheOutputStreamIsNamedAfterTheProgram) {
  // What a sound server's mixer shows: SDL hands it the app-name hint.
  unsetenv("SDL_APP_NAME");
  SdlPlatform platform;
  RampSource source(false);
  AudioFormat got;
  ASSERT_TRUE(platform.OpenAudio(source, got));
  const char* name = SDL_GetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME);
  if (name == nullptr || *name == '\0') name = SDL_GetHint(SDL_HINT_APP_NAME);
  EXPECT_STREQ(name, "Mewlo");
  platform.CloseAudio();
}

TEST(SdlWaiting, WithoutAWindowWakeEndsAnEndlessWaitAndIsNoEvent) {
  SdlPlatform platform;
  std::thread waker([&] { platform.Wake(); });
  platform.WaitForEvent(kNoDeadline);  // hangs (and times out) if Wake is lost
  waker.join();
  InputEvent event;
  EXPECT_FALSE(platform.PollEvent(event));
}

TEST(SdlWaiting, WithoutAWindowADeadlineIsKept) {
  SdlPlatform platform;
  const Millis deadline = platform.Now() + 60;
  platform.WaitForEvent(deadline);
  EXPECT_GE(platform.Now(), deadline);
}

}  // namespace
}  // namespace mewlo::host
