// Writes hand-made seed inputs for every fuzz target into <folder>/<reader>/:
// each format's variants (sample encodings, bit depths, subsamplings, optional
// sections) and its edge cases (empty, truncated, sizes far past the data).
// Usage: mewlo_fuzz_seeds <folder>
#include <turbojpeg.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/little_endian.h"
#include "skin/engine/skin_format.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;
using mewlo::host::AppendLe16;
using mewlo::host::AppendLe32;
using mewlo::host::StoreLe32;

// Appends exactly four bytes with no terminator; the argument must hold at least four characters.
void Text(Bytes& b, const char* four) { b.insert(b.end(), four, four + 4); }
// Writes little-endian over existing bytes; at + 4 must not pass the end.
void PutU32At(Bytes& b, std::size_t at, std::uint32_t v) { StoreLe32(b.data() + at, v); }
// Keeps the first half, rounded down (401 bytes keep 200), to cut a file in the middle.
Bytes Half(const Bytes& b) { return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(b.size() / 2)); }

// One per reader folder: each call writes one file and counts it, and the count is printed when
// the seeds function returns and the writer goes out of scope.
class Writer {
 public:
  // Creates the folder and its parents before the first write; a seed with an existing name is
  // overwritten.
  Writer(fs::path root, const char* reader) : folder_(std::move(root) / reader) { fs::create_directories(folder_); }
  void operator()(const std::string& name, const Bytes& bytes) {
    std::ofstream out(folder_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ++count_;
  }
  ~Writer() { std::printf("%-7s %d seeds\n", folder_.filename().c_str(), count_); }

 private:
  fs::path folder_;
  int count_ = 0;
};

// --- WAV: a RIFF of chunks, each {id, payload}.
struct Chunk {
  const char* id;
  Bytes payload;
  // Set to another value, such as 0xFFFFFFF0, to claim a size the payload does not have.
  std::uint32_t stated = 0xFFFFFFFFu;  // the size to write; all-ones: the payload's
};

// Payloads are not padded to even length, so an odd payload like the 7-byte LIST chunk leaves the
// next chunk at an odd offset.
Bytes Riff(const std::vector<Chunk>& chunks, std::uint32_t riff_size = 0) {
  Bytes b;
  Text(b, "RIFF");
  AppendLe32(b, 0);
  Text(b, "WAVE");
  for (const Chunk& c : chunks) {
    Text(b, c.id);
    AppendLe32(b, c.stated == 0xFFFFFFFFu ? static_cast<std::uint32_t>(c.payload.size()) : c.stated);
    b.insert(b.end(), c.payload.begin(), c.payload.end());
  }
  // With riff_size 0 the field is the real size less the 8 bytes of "RIFF" and itself: a 16-byte
  // fmt and 64-byte data give 12 + 24 + 72 = 108 bytes, stored as 100.
  PutU32At(b, 4, riff_size ? riff_size : static_cast<std::uint32_t>(b.size() - 8));
  return b;
}

Bytes Fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
          std::uint16_t sub_tag = 0) {
  Bytes f;
  // Bytes per frame: 2 channels of 16 bits give 4, so 48000 Hz gives a byte rate of 192000; 4-bit
  // mono gives 0.
  const std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
  AppendLe16(f, tag);
  AppendLe16(f, channels);
  AppendLe32(f, rate);
  // A 32-bit product, so a huge rate wraps: 0x7FFFFFFF times 4 stores 0xFFFFFFFC.
  AppendLe32(f, rate * block);
  AppendLe16(f, block);
  AppendLe16(f, bits);
  // The extensible form adds a 22-byte extension: valid bits, a zero channel mask, then sub_tag
  // and 14 fixed bytes filling the 16-byte subformat.
  if (tag == 0xFFFE) {
    AppendLe16(f, 22);
    AppendLe16(f, bits);
    AppendLe32(f, 0);
    AppendLe16(f, sub_tag);
    for (std::uint8_t g : {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71})
      f.push_back(g);
  }
  return f;
}

Bytes Samples(std::size_t bytes) {
  Bytes d(bytes);
  // A fixed, varied pattern, so every run writes the same seeds.
  for (std::size_t i = 0; i < bytes; ++i) d[i] = static_cast<std::uint8_t>((i * 37) ^ (i >> 3));
  return d;
}

void WavSeeds(const fs::path& root) {
  Writer put(root, "wav");
  struct Encoding {
    const char* name;
    std::uint16_t tag, bits, sub;
  };
  // Tag 1 is integer PCM, 3 is floating point and 0xFFFE the extensible form, whose sub value
  // picks the encoding.
  const Encoding encodings[] = {{"u8", 1, 8, 0},    {"s16", 1, 16, 0}, {"s24", 1, 24, 0},
                                {"s32", 1, 32, 0},  {"f32", 3, 32, 0}, {"f64", 3, 64, 0},
                                {"ext_s16", 0xFFFE, 16, 1}, {"ext_f32", 0xFFFE, 32, 3}};
  for (const Encoding& e : encodings)
    for (std::uint16_t channels : {1, 2, 6}) {
      // Each seed holds 96 whole frames: 24-bit with 6 channels gives 96 × 6 × 3 = 1728 data
      // bytes.
      const std::size_t frames = 96;
      put(std::string(e.name) + "_" + std::to_string(channels) + "ch.wav",
          Riff({{"fmt ", Fmt(e.tag, channels, 22050, e.bits, e.sub)}, {"data", Samples(frames * channels * e.bits / 8)}}));
    }
  const Bytes fmt16 = Fmt(1, 1, 44100, 16);
  put("data_before_fmt.wav", Riff({{"data", Samples(200)}, {"fmt ", fmt16}}));
  put("odd_list_chunk.wav", Riff({{"LIST", Samples(7)}, {"fmt ", fmt16}, {"data", Samples(64)}}));
  put("rate_1hz.wav", Riff({{"fmt ", Fmt(1, 1, 1, 8)}, {"data", Samples(600)}}));
  put("rate_huge.wav", Riff({{"fmt ", Fmt(1, 2, 0x7FFFFFFF, 16)}, {"data", Samples(64)}}));
  put("rate_48k_stereo.wav", Riff({{"fmt ", Fmt(1, 2, 48000, 16)}, {"data", Samples(256)}}));
  // Tag 2 at 4 bits makes Fmt store a block size of 0.
  put("adpcm.wav", Riff({{"fmt ", Fmt(2, 1, 22050, 4)}, {"data", Samples(64)}}));
  // Byte 12 of the fmt payload is the block size, set to 1 where stereo 16-bit needs 4.
  put("block_too_small.wav", Riff({{"fmt ", [] { Bytes f = Fmt(1, 2, 8000, 16); f[12] = 1; return f; }()},
                                   {"data", Samples(64)}}));
  put("data_size_huge.wav", Riff({{"fmt ", fmt16}, {"data", Samples(64), 0xFFFFFFF0u}}));
  put("riff_size_huge.wav", Riff({{"fmt ", fmt16}, {"data", Samples(64)}}, 0xFFFFFFFFu));
  put("riff_size_short.wav", Riff({{"fmt ", fmt16}, {"data", Samples(64)}}, 20));
  // 14 bytes stop just before the bits-per-sample field.
  put("fmt_short.wav", Riff({{"fmt ", Bytes(fmt16.begin(), fmt16.begin() + 14)}, {"data", Samples(64)}}));
  put("no_data.wav", Riff({{"fmt ", fmt16}, {"junk", Samples(40)}}));
  // The full file is 12 + 24 + 408 = 444 bytes; the half keeps 222, ending inside the data.
  put("truncated.wav", Half(Riff({{"fmt ", fmt16}, {"data", Samples(400)}})));
  // A non-RIFF file among the WAV seeds.
  put("midi.mid", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96});
  put("empty.wav", {});
}

// --- Cursor files: one directory entry and a bitmap with its AND mask.
Bytes Cursor(int width, int height, int bits, std::uint32_t colours_used, int hot_x, int hot_y) {
  // Rows are padded to 4-byte multiples: 7 pixels at 24 bits need (168 + 31) / 32 × 4 = 24 bytes,
  // and the 1-bit mask row needs 4.
  const std::size_t row = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
  const std::size_t mask_row = (static_cast<std::size_t>(width) + 31) / 32 * 4;
  // colours_used when non-zero, else 2 to the bits (16 entries at 4 bits); no palette above 8
  // bits.
  const std::size_t palette = bits <= 8 ? (colours_used ? colours_used : 1u << bits) : 0;
  Bytes dib;
  AppendLe32(dib, 40);
  AppendLe32(dib, static_cast<std::uint32_t>(width));
  // The stated height is doubled because the bitmap holds both the colour rows and the AND mask
  // rows.
  AppendLe32(dib, static_cast<std::uint32_t>(height * 2));
  AppendLe16(dib, 1);
  AppendLe16(dib, static_cast<std::uint32_t>(bits));
  AppendLe32(dib, 0);
  AppendLe32(dib, static_cast<std::uint32_t>((row + mask_row) * height));
  AppendLe32(dib, 0);
  AppendLe32(dib, 0);
  AppendLe32(dib, colours_used);
  AppendLe32(dib, 0);
  for (std::size_t i = 0; i < palette; ++i) AppendLe32(dib, static_cast<std::uint32_t>(0x00102030u * (i + 1)));
  const Bytes colours = Samples(row * height);
  dib.insert(dib.end(), colours.begin(), colours.end());
  for (int y = 0; y < height; ++y)
    for (std::size_t x = 0; x < mask_row; ++x) dib.push_back(y % 3 == 0 ? 0xF0 : 0x00);

  Bytes b;
  // File header: reserved 0, type 2, one entry; the 16-byte entry follows, so the bitmap starts at
  // 6 + 16 = 22.
  AppendLe16(b, 0);
  AppendLe16(b, 2);
  AppendLe16(b, 1);
  // One byte each, so sides above 255 would wrap; the hotspot takes the 16-bit fields after them.
  b.push_back(static_cast<std::uint8_t>(width));
  b.push_back(static_cast<std::uint8_t>(height));
  b.push_back(0);
  b.push_back(0);
  AppendLe16(b, static_cast<std::uint32_t>(hot_x));
  AppendLe16(b, static_cast<std::uint32_t>(hot_y));
  AppendLe32(b, static_cast<std::uint32_t>(dib.size()));
  AppendLe32(b, 22);
  b.insert(b.end(), dib.begin(), dib.end());
  return b;
}

void CursorSeeds(const fs::path& root) {
  Writer put(root, "cursor");
  for (int bits : {1, 4, 8, 24, 32}) {
    put("bits" + std::to_string(bits) + "_16x16.cur", Cursor(16, 16, bits, 0, 3, 4));
    put("bits" + std::to_string(bits) + "_odd_7x5.cur", Cursor(7, 5, bits, 0, 6, 4));
  }
  put("few_colours.cur", Cursor(9, 9, 8, 3, 0, 0));
  put("hotspot_outside.cur", Cursor(8, 8, 4, 0, 300, 9000));
  Bytes no_alpha = Cursor(8, 8, 32, 0, 1, 1);
  // Starts at the fourth byte of the first pixel (no palette at 32 bits) and zeroes every fourth
  // byte of the 8 × 8 × 4 colour bytes.
  for (std::size_t i = 22 + 40 + 3; i < 22 + 40 + 8 * 8 * 4; i += 4) no_alpha[i] = 0;
  put("bits32_no_alpha.cur", no_alpha);
  Bytes huge = Cursor(8, 8, 8, 0, 0, 0);
  // Offset 14 is the entry's bitmap size, 18 its bitmap offset; 22 starts the bitmap header, with
  // width at 22 + 4 and height at 22 + 8.
  PutU32At(huge, 14, 0xFFFFFFF0u);
  put("size_huge.cur", huge);
  huge = Cursor(8, 8, 8, 0, 0, 0);
  PutU32At(huge, 18, 0xFFFFFFF0u);
  put("offset_huge.cur", huge);
  huge = Cursor(8, 8, 8, 0, 0, 0);
  PutU32At(huge, 22 + 4, 0x7FFFFFFF);
  put("width_huge.cur", huge);
  huge = Cursor(8, 8, 8, 0, 0, 0);
  // 0x80000000 is the most negative height when read as a signed 32-bit value.
  PutU32At(huge, 22 + 8, 0x80000000u);
  put("height_negative.cur", huge);
  huge = Cursor(8, 8, 8, 0, 0, 0);
  PutU32At(huge, 22, 0x7FFFFFFF);
  put("header_huge.cur", huge);
  put("truncated.cur", Half(Cursor(32, 32, 8, 0, 0, 0)));
  put("empty.cur", {});
}

// --- Skins: the writer's own output, then hand-placed sections.
Bytes Reseal(Bytes b) {
  // Offset 8 takes the total size and offset 12 the checksum of everything after the header; every
  // hand edit below must pass through here, or it would fail on the checksum instead of the
  // intended flaw.
  PutU32At(b, 8, static_cast<std::uint32_t>(b.size()));
  PutU32At(b, 12, mewlo::skin::SkinChecksum(std::span(b).subspan(mewlo::skin::kSkinHeaderSize)));
  return b;
}

void SkinSeeds(const fs::path& root) {
  Writer put(root, "skin");
  mewlo::skin::SkinTheme theme;
  theme.look.struct_size = sizeof theme.look;
  theme.look.face_top = 0xFFE0E0E0;
  theme.look.face_bottom = 0xFFC0C0C0;
  theme.look.button_radius = 24;
  std::snprintf(theme.name, sizeof theme.name, "%s", "Seed");
  put("named.she", mewlo::skin::WriteSkin(theme));
  put("filled.she", mewlo::skin::WriteSkin(theme, 2048));
  theme.name[0] = '\0';
  theme.glass = 0;
  put("unnamed.she", mewlo::skin::WriteSkin(theme));
  Bytes unknown = mewlo::skin::WriteSkin(theme);
  Text(unknown, "WHAT");
  AppendLe32(unknown, 3);
  unknown.insert(unknown.end(), {1, 2, 3});
  put("unknown_section.she", Reseal(unknown));
  Bytes twice = mewlo::skin::WriteSkin(theme);
  // Appends the 20 bytes from offset 16 a second time, then reseals.
  twice.insert(twice.end(), twice.begin() + 16, twice.begin() + 16 + 8 + 12);  // FACE again
  put("face_twice.she", Reseal(twice));
  Bytes long_section = mewlo::skin::WriteSkin(theme);
  Text(long_section, "FILL");
  // A section head claiming 0xFFFFFFF0 bytes with none following.
  AppendLe32(long_section, 0xFFFFFFF0u);
  put("section_length_huge.she", Reseal(long_section));
  Bytes version = mewlo::skin::WriteSkin(theme);
  // Not resealed: size and checksum stay as the writer set them.
  version[4] = 2;
  put("version2.she", version);
  Bytes size = mewlo::skin::WriteSkin(theme);
  // Not resealed, since Reseal would write the real size back over this field.
  PutU32At(size, 8, 0xFFFFFFFFu);
  put("size_huge.she", size);
  const Bytes whole = mewlo::skin::WriteSkin(theme);
  put("header_only.she", Bytes(whole.begin(), whole.begin() + 16));
  put("truncated.she", Half(whole));
  put("empty.she", {});
}

// --- JPEG through TurboJPEG: subsamplings, grey, progressive, and patched headers.
Bytes Jpeg(int width, int height, int subsampling, int flags) {
  const bool grey = subsampling == TJSAMP_GRAY;
  const int pixel_size = grey ? 1 : 3;
  // Grey input has one byte per pixel, colour three.
  Bytes pixels(static_cast<std::size_t>(width * height * pixel_size));
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 13);
  tjhandle tj = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  Bytes result;
  // On failure the result stays empty, so that seed is written as an empty file.
  if (tj && tjCompress2(tj, pixels.data(), width, width * pixel_size, height, grey ? TJPF_GRAY : TJPF_RGB, &out,
                        &size, subsampling, 85, flags) == 0)
    result.assign(out, out + size);
  tjFree(out);
  if (tj) tjDestroy(tj);
  return result;
}

// Overwrites the frame header's height and width (after the first SOF marker).
Bytes WithFrameSize(Bytes jpeg, std::uint16_t width, std::uint16_t height) {
  // Looks for a baseline (C0) or progressive (C2) frame marker; after it come the length (2 bytes)
  // and precision (1), then height and width, hence i + 5 to i + 8; i + 9 < size keeps them in
  // range, and with no match the bytes come back unchanged.
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
      jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
      jpeg[i + 6] = static_cast<std::uint8_t>(height);
      jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
      jpeg[i + 8] = static_cast<std::uint8_t>(width);
      break;
    }
  return jpeg;
}

void JpegSeeds(const fs::path& root) {
  Writer put(root, "jpeg");
  put("one_pixel.jpg", Jpeg(1, 1, TJSAMP_444, 0));
  put("s444_17x9.jpg", Jpeg(17, 9, TJSAMP_444, 0));
  put("s422_33x20.jpg", Jpeg(33, 20, TJSAMP_422, 0));
  put("s420_40x30.jpg", Jpeg(40, 30, TJSAMP_420, 0));
  put("s440_16x24.jpg", Jpeg(16, 24, TJSAMP_440, 0));
  put("s411_48x8.jpg", Jpeg(48, 8, TJSAMP_411, 0));
  put("grey_20x20.jpg", Jpeg(20, 20, TJSAMP_GRAY, 0));
  put("progressive_32x32.jpg", Jpeg(32, 32, TJSAMP_420, TJFLAG_PROGRESSIVE));
  put("progressive_grey.jpg", Jpeg(24, 16, TJSAMP_GRAY, TJFLAG_PROGRESSIVE));
  const Bytes base = Jpeg(40, 30, TJSAMP_420, 0);
  // Sides of 4096 and 4097 sit on either side of one value, with the maximum and zero beside them.
  put("side_limit_4096.jpg", WithFrameSize(base, 4096, 4096));
  put("side_over_limit.jpg", WithFrameSize(base, 4097, 16));
  put("side_max.jpg", WithFrameSize(base, 65535, 65535));
  put("side_zero.jpg", WithFrameSize(base, 0, 30));
  put("truncated.jpg", Half(base));
  // Four bytes: the start marker and the next marker only.
  put("header_only.jpg", Bytes(base.begin(), base.begin() + 4));
  put("empty.jpg", {});
}

// --- Program icon pictures: u32 width, height, then the pixels.
Bytes Icon(std::uint32_t width, std::uint32_t height, std::size_t pixels) {
  Bytes b;
  AppendLe32(b, width);
  AppendLe32(b, height);
  // Opaque pixels with varied colour; the count may differ from width × height on purpose.
  for (std::size_t i = 0; i < pixels; ++i) AppendLe32(b, static_cast<std::uint32_t>(0xFF000000u | i * 0x010203u));
  return b;
}

void IconSeeds(const fs::path& root) {
  Writer put(root, "icon");
  put("one_pixel.icon", Icon(1, 1, 1));
  put("square_16.icon", Icon(16, 16, 256));
  put("wide_40x3.icon", Icon(40, 3, 120));
  // Claims 1024 × 1024 pixels but carries 10.
  put("limit_1024_short.icon", Icon(1024, 1024, 10));
  put("over_limit.icon", Icon(1025, 1, 1025));
  // Sides whose product does not fit in 32 bits.
  put("sides_huge.icon", Icon(0xFFFFFFFFu, 0xFFFFFFFFu, 4));
  put("zero_width.icon", Icon(0, 5, 0));
  // A 4 × 4 picture needs 16 pixels; one is missing.
  put("pixel_missing.icon", Icon(4, 4, 15));
  put("empty.icon", {});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  // Each seeds function makes its own subfolder, so the root need not exist beforehand.
  const fs::path root = argv[1];
  WavSeeds(root);
  CursorSeeds(root);
  SkinSeeds(root);
  JpegSeeds(root);
  IconSeeds(root);
  return 0;
}
