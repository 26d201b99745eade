// Writes the program icon as a Windows icon file for the resource compiler:
// the sizes Windows asks for (16 to 48 for lists and title bars, 256 for large
// views), each a 32-bit picture with its AND mask, drawn afresh at its size.
//   mewlo_windows_icon <out.ico>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

#include "assets/art/program_icon.h"

namespace {

void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// BITMAPINFOHEADER (height counts the colour rows and the mask rows), the
// pixels bottom row first, then the 1-bit AND mask in 32-bit aligned rows.
std::vector<std::uint8_t> IconImage(int size) {
  const std::vector<std::uint8_t> raw = mewlo::art::RenderProgramIcon(size);
  std::vector<std::uint8_t> b;
  const auto side = static_cast<std::uint32_t>(size);
  const std::uint32_t mask_row = (side + 31) / 32 * 4;
  Put32(b, 40);
  Put32(b, side);
  Put32(b, side * 2);
  Put16(b, 1);
  Put16(b, 32);
  Put32(b, 0);
  Put32(b, side * side * 4 + mask_row * side);
  for (int i = 0; i < 4; ++i) Put32(b, 0);
  for (int y = size - 1; y >= 0; --y)
    for (int x = 0; x < size; ++x) Put32(b, Get32(raw, 8 + (static_cast<std::size_t>(y) * side + x) * 4));
  for (int y = size - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(mask_row, 0);
    for (int x = 0; x < size; ++x)
      if ((Get32(raw, 8 + (static_cast<std::size_t>(y) * side + x) * 4) >> 24) == 0)
        row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    b.insert(b.end(), row.begin(), row.end());
  }
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mewlo_windows_icon <out.ico>\n");
    return 2;
  }
  const int sizes[] = {16, 20, 24, 32, 48, 256};
  std::vector<std::vector<std::uint8_t>> images;
  for (int size : sizes) images.push_back(IconImage(size));
  std::vector<std::uint8_t> out;
  Put16(out, 0);
  Put16(out, 1);  // icon
  Put16(out, static_cast<std::uint32_t>(images.size()));
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    out.push_back(static_cast<std::uint8_t>(sizes[i] & 0xFF));  // 0 means 256
    out.push_back(static_cast<std::uint8_t>(sizes[i] & 0xFF));
    out.push_back(0);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, static_cast<std::uint32_t>(images[i].size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
  std::ofstream file(argv[1], std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return file ? 0 : 1;
}
