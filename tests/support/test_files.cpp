/*
 * Builds small test files in memory as byte vectors: a mono 16-bit WAV and a 128×128 cursor with a
 * palette and an AND mask. It also writes and reads files, sets environment variables, and
 * provides a temporary folder that is removed with its contents on destruction. The WAV and cursor
 * are laid out field by field with little-endian appends.
 */
#include "support/test_files.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/little_endian.h"

namespace mewlo::test {

TempFolder::TempFolder() {
#ifdef _WIN32
  // A new folder of our own: create_directory fails for a name already taken.
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  // Names are built from the process id, the tick count and the attempt number. A name already
  // taken makes create_directory return false, and the loop gives up once attempt 1001 has also
  // failed.
  for (unsigned attempt = 0;; ++attempt) {
    const auto name = "mewlo-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                      std::to_string(GetTickCount64()) + "-" + std::to_string(attempt);
    if (std::filesystem::create_directory(base / name)) {
      path_ = base / name;
      return;
    }
    if (attempt > 1000) throw std::runtime_error("no temporary folder");
  }
#else
  std::string pattern = (std::filesystem::temp_directory_path() / "mewlo-test-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place, which is why the string's buffer is passed.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
#endif
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing; if removal fails, the folder is
  // simply left behind.
  std::filesystem::remove_all(path_, ec);
}

namespace {
using host::AppendLe16;
using host::AppendLe32;

void PutTag(Bytes& b, const char* tag) {
  // Writes exactly four characters with no terminator.
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}
}  // namespace

Bytes ConstantWav(int rate, int frames, std::int16_t value) {
  Bytes b;
  const auto data_size = static_cast<std::uint32_t>(frames) * 2;
  PutTag(b, "RIFF");
  // 36 covers "WAVE" (4 bytes), the fmt chunk (8 + 16) and the data chunk's header (8). For
  // example, 100 frames give a data size of 200 and a RIFF size of 236.
  AppendLe32(b, 36 + data_size);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  AppendLe32(b, 16);
  AppendLe16(b, 1);  // PCM
  AppendLe16(b, 1);  // mono
  AppendLe32(b, static_cast<std::uint32_t>(rate));
  AppendLe32(b, static_cast<std::uint32_t>(rate) * 2);
  AppendLe16(b, 2);
  AppendLe16(b, 16);
  PutTag(b, "data");
  AppendLe32(b, data_size);
  for (int i = 0; i < frames; ++i) AppendLe16(b, static_cast<std::uint16_t>(value));
  return b;
}

Bytes SquareCursor(int hot_x, int hot_y, int x0, int y0, int x1, int y1, std::uint32_t rgb) {
  Bytes b;
  // Reserved 0, type 2 (cursor), one image. The two 16-bit fields that follow hold the hotspot.
  AppendLe16(b, 0);
  AppendLe16(b, 2);
  AppendLe16(b, 1);
  b.push_back(128);
  b.push_back(128);
  b.push_back(0);
  b.push_back(0);
  AppendLe16(b, static_cast<std::uint32_t>(hot_x));
  AppendLe16(b, static_cast<std::uint32_t>(hot_y));
  // 19496 = 40 header + 1024 palette + 16384 pixels + 2048 mask bytes. The image starts at 22 = 6
  // + 16.
  AppendLe32(b, 19496);
  AppendLe32(b, 22);
  // BITMAPINFOHEADER
  AppendLe32(b, 40);
  AppendLe32(b, 128);
  // The height is doubled (256 = 2 × 128) because the bitmap holds both the colour rows and the
  // mask rows.
  AppendLe32(b, 256);
  AppendLe16(b, 1);
  AppendLe16(b, 8);
  AppendLe32(b, 0);
  AppendLe32(b, 16384);
  for (int i = 0; i < 4; ++i) AppendLe32(b, 0);
  // Palette: 0 black, 1 the colour.
  AppendLe32(b, 0);
  // Each entry is stored little-endian, so 0xRRGGBB lands as B, G, R, 0.
  AppendLe32(b, rgb & 0xFFFFFF);
  for (int i = 2; i < 256; ++i) AppendLe32(b, 0);
  auto inside = [&](int x, int y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
  // Rows are written bottom-up. Palette index 1 marks pixels inside [x0, x1) × [y0, y1).
  for (int row = 127; row >= 0; --row)
    for (int x = 0; x < 128; ++x) b.push_back(inside(x, row) ? 1 : 0);
  for (int row = 127; row >= 0; --row)
    for (int byte = 0; byte < 16; ++byte) {
      std::uint8_t bits = 0;
      for (int bit = 0; bit < 8; ++bit)
        if (!inside(byte * 8 + bit, row)) bits |= static_cast<std::uint8_t>(0x80 >> bit);
      b.push_back(bits);
    }
  return b;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Checked after the write, so both a failure to open and a failure to write throw.
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void SetEnvironment(const char* name, const std::string& value) {
#ifdef _WIN32
  _putenv_s(name, value.c_str());  // an empty value removes the variable
#else
  // Mirrors _putenv_s: an empty value unsets the variable, and any other value overwrites it.
  if (value.empty())
    unsetenv(name);
  else
    setenv(name, value.c_str(), 1);
#endif
}

}  // namespace mewlo::test
