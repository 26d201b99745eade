// Small files made on the spot for tests: JPEG pictures of one colour, WAV
// sounds, cursor files, and a temporary folder that cleans up after itself.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace mewlo::test {

using Bytes = std::vector<std::uint8_t>;

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string Path(const std::string& relative) const { return (path_ / relative).string(); }

 private:
  std::filesystem::path path_;
};

// A baseline JPEG of one colour (0xRRGGBB), quality 100, no chroma subsampling.
Bytes SolidJpeg(int width, int height, std::uint32_t rgb);
// 16-bit PCM WAV, mono, every sample `value`, `frames` long.
Bytes ConstantWav(int rate, int frames, std::int16_t value);
// A 128 x 128 cursor file, 8-bit palette: an opaque square of `rgb` covering
// [x0, x1) x [y0, y1), everything else masked black.
Bytes SquareCursor(int hot_x, int hot_y, int x0, int y0, int x1, int y1, std::uint32_t rgb);

void WriteFile(const std::string& path, const Bytes& bytes);
std::string ReadTextFile(const std::string& path);

// Sets an environment variable of this process; an empty value removes it.
void SetEnvironment(const char* name, const std::string& value);

}  // namespace mewlo::test
