// The reader paths behind every fuzz target and the regression test, with the
// promises each result makes checked (see reader_runs.h).
#include "fuzz/reader_runs.h"

#include <turbojpeg.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "fuzz/fuzz_platform.h"
#include "host/cursor_file.h"
#include "host/icon_image.h"
#include "host/jpeg_decoder.h"
#include "host/sound/sample_decoder.h"
#include "host/sound/sound_player.h"
#include "host/sound/wav_reader.h"
#include "skin/engine/skin_format.h"

namespace mewlo::fuzz {
namespace {

// Any failed check prints the reader and the broken promise to stderr and aborts the process, so
// one failing input stops the run at once.
void Require(bool ok, const char* reader, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "%s: %s\n", reader, what);
  std::abort();
}

// Compares addresses, so it only shows containment when `part` points into the same buffer as
// `whole`; the part's last byte must not pass the whole's end.
bool Inside(host::ByteView part, host::ByteView whole) {
  return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

// A picture the program may draw: sides within the limit, one pixel for each.
bool WholePicture(const host::Image& image, int max_side) {
  // Sides are multiplied as size_t so that even 1024 x 1024 (1048576 pixels) cannot overflow int,
  // and a zero side or a pixel count that disagrees fails.
  return image.width > 0 && image.height > 0 && image.width <= max_side && image.height <= max_side &&
         image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
}

// Little-endian: the low byte comes first, so 0x1234 is written as 34 12.
void PutU16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
void PutU32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The look is compared byte for byte, the glass strength as a value and the name as a C string.
bool SameTheme(const skin::SkinTheme& a, const skin::SkinTheme& b) {
  return std::memcmp(&a.look, &b.look, sizeof a.look) == 0 && a.glass == b.glass &&
         std::strcmp(a.name, b.name) == 0;
}

// Parses; a parsed skin must come back the same through the writer.
bool ParseAndRewrite(host::ByteView bytes) {
  // A refused parse returns false with no further checks; only an accepted theme must keep its
  // ranges and survive a write and a second parse.
  skin::SkinTheme theme;
  if (skin::ParseSkin(bytes, theme) != skin::SkinError::kNone) return false;
  Require(theme.look.button_radius >= 0 && theme.look.button_radius <= MEWLO_SKIN_MAX_RADIUS,
          "skin", "corner radius out of range");
  Require(theme.glass <= 255, "skin", "glass strength out of range");
  Require(std::strlen(theme.name) <= skin::kSkinMaxNameBytes, "skin", "name too long");
  const std::vector<std::uint8_t> written = skin::WriteSkin(theme);
  skin::SkinTheme again;
  Require(skin::ParseSkin(written, again) == skin::SkinError::kNone, "skin", "rewritten skin refused");
  Require(SameTheme(theme, again), "skin", "rewritten skin differs");
  return true;
}

// A small good picture (8 x 8, one colour), made once.
const std::vector<std::uint8_t>& ReferenceJpeg() {
  // Made on the first call only (static initialisation): an 8 x 8 grey RGB picture compressed at
  // quality 90 with 4:4:4 sampling; pitch 0 lets TurboJPEG take width times 3 bytes per row.
  static const std::vector<std::uint8_t> jpeg = [] {
    const std::vector<std::uint8_t> rgb(8 * 8 * 3, 0x80);
    tjhandle tj = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    std::vector<std::uint8_t> bytes;
    if (tj && tjCompress2(tj, rgb.data(), 8, 0, 8, TJPF_RGB, &out, &size, TJSAMP_444, 90, 0) == 0)
      bytes.assign(out, out + size);
    tjFree(out);
    if (tj) tjDestroy(tj);
    Require(!bytes.empty(), "jpeg", "cannot make the reference picture");
    return bytes;
  }();
  return jpeg;
}

}  // namespace

bool RunWav(host::ByteView bytes) {
  // The fuzz platform is installed once, through the initialiser of a static, so later inputs
  // reuse the same platform.
  static FuzzPlatform platform;
  static const bool platform_set = (host::SetPlatform(&platform), true);
  (void)platform_set;

  const std::optional<host::WavSound> sound = host::ReadWav(bytes);
  if (sound) {
    // An accepted sound must have sample data that points into the input bytes themselves.
    Require(!sound->data.empty() && Inside(sound->data, bytes), "wav", "data outside the file");
    const host::DecodedSound decoded = host::DecodeSamples(*sound);
    if (!decoded.empty()) {
      const int channels = decoded.format.channels;
      Require(channels == 1 || channels == 2, "wav", "decoded to more than two channels");
      Require(decoded.format.rate > 0, "wav", "decoded without a rate");
      // Samples are interleaved by channel, so their count must be a whole number of frames; for
      // example, 7 samples in stereo fail.
      Require(decoded.samples.size() % static_cast<std::size_t>(channels) == 0, "wav", "a partial frame");
      for (float v : decoded.samples)
        Require(std::isfinite(v) && v >= -1.0f && v <= 1.0f, "wav", "a sample outside [-1, 1]");
    }
  }
  // The player's whole path, ConvertForDevice included, as a click plays it.
  const int played = host::PlaySoundBytes(bytes);
  // After stopping everything, no sound and no MIDI may remain, so each input starts with an empty
  // player.
  host::StopAllSounds(true);
  Require(host::LiveSoundCount() == 0 && !host::MidiPlaying(), "wav", "a sound outlived StopAllSounds");
  // True only when ReadWav accepted the bytes and the player reported 1 for them.
  return sound.has_value() && played == 1;
}

bool RunCursor(host::ByteView bytes) {
  const std::optional<host::CursorPicture> cursor = host::ReadCursorFile(bytes);
  if (!cursor) return false;
  // The 256 limit matches the largest side that ReadBitmap accepts.
  Require(WholePicture(cursor->image, 256), "cursor", "picture sizes disagree or exceed 256");
  return true;
}

bool RunSkin(host::ByteView bytes) {
  const bool parsed = ParseAndRewrite(bytes);
  // The second pass only runs on inputs long enough for a header and within the skin size limit.
  // It copies the bytes, writes a correct magic, version, header size and total length over the
  // header, and computes the checksum over everything after the header.
  if (bytes.size() >= skin::kSkinHeaderSize && bytes.size() <= skin::kSkinMaxSize) {
    std::vector<std::uint8_t> fixed(bytes.begin(), bytes.end());
    std::memcpy(fixed.data(), skin::kSkinMagic, sizeof skin::kSkinMagic);
    PutU16(fixed.data() + 4, skin::kSkinVersion);
    PutU16(fixed.data() + 6, static_cast<std::uint16_t>(skin::kSkinHeaderSize));
    PutU32(fixed.data() + 8, static_cast<std::uint32_t>(fixed.size()));
    PutU32(fixed.data() + 12, skin::SkinChecksum(std::span(fixed).subspan(skin::kSkinHeaderSize)));
    ParseAndRewrite(fixed);
  }
  // The result reflects only the original bytes; the result of the repaired copy's parse is
  // ignored.
  return parsed;
}

bool RunJpeg(host::ByteView bytes) {
  const host::Image picture = host::DecodeJpeg(bytes);
  const bool accepted = !picture.empty();
  if (accepted) {
    // Checked before reading pixels[0]: WholePicture guarantees at least one pixel, and the
    // volatile read forces the load to really happen.
    Require(WholePicture(picture, host::kMaxPictureSide), "jpeg", "picture sizes disagree or exceed the limit");
    // SetSpritePicture takes the first pixel's colour as the transparent one.
    volatile std::uint32_t first = picture.pixels[0];
    (void)first;
  }
  // The frames of an animation are decoded one after another: a damaged one
  // must not spoil the next.
  const host::Image next = host::DecodeJpeg(ReferenceJpeg());
  Require(next.width == 8 && next.height == 8, "jpeg", "a good picture fails after this one");
  return accepted;
}

bool RunIcon(host::ByteView bytes) {
  const host::Image icon = host::DecodeIconImage(bytes);
  if (icon.empty()) return false;
  // Icons may be up to 1024 pixels on a side.
  Require(WholePicture(icon, 1024), "icon", "picture sizes disagree or exceed 1024");
  return true;
}

}  // namespace mewlo::fuzz
