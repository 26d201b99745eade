// Build tool: draws the twelve pointer pictures and writes them as cursor files for
// embedding; with --review it draws a sheet of them as the program will read them.
//   mewlo_pointer_generator OUT_DIR FILE...      (twelve file names, stored order)
//   mewlo_pointer_generator --review SHEET.png [SCALE]

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "assets/cairo_kit/cairo_kit.h"
#include "assets/pointers/cursor_writer.h"
#include "assets/pointers/pointer_drawings.h"
#include "host/cursor_file.h"
#include "host/files.h"

namespace {

using namespace mewlo;

// Build tool that renders each pointer, encodes it with its hotspot, and either writes the files
// or draws a review sheet. MakeFile is the single path from drawing to cursor bytes. Generate
// writes the result of MakeFile to the folder, using the file names in argument order. Review
// decodes the same bytes with host::ReadCursorFile and draws the decoded pixels, so the sheet
// shows the palette reduction and the hard mask. main chooses the mode from the argument count and
// frees Cairo's static data before exiting.
constexpr std::array<const char*, kPointerAssetCount> kLabels = {
    "1 cleaver", "2 skull", "3 ladybird", "4 handshake", "5 teacup", "6 dung",
    "7 poking finger", "8 bomb", "9 football", "10 sword", "11 penguin", "12 OK hand"};

// i indexes both the asset enum and kPointerHotspots, so it must be below kPointerAssetCount.
std::vector<std::uint8_t> MakeFile(int i) {
  const auto which = static_cast<PointerAsset>(i);
  const PointerHotspot hot = kPointerHotspots[static_cast<std::size_t>(i)];
  return pointers::EncodeCursor(pointers::RenderPointer(which), hot.x, hot.y);
}

int Generate(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  // A folder that cannot be created is reported later, as a failed write.
  std::filesystem::create_directories(dir, error);
  for (int i = 0; i < kPointerAssetCount; ++i) {
    const auto bytes = MakeFile(i);
    const std::string path = (dir / argv[2 + i]).string();
    // The size check also catches the empty result that EncodeCursor returns for a picture of the
    // wrong size.
    if (bytes.size() != pointers::kCursorFileBytes || !host::WriteFileBytes(path, {bytes})) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  std::printf("pointers: %d cursor files made in %lld ms\n", kPointerAssetCount, static_cast<long long>(ms.count()));
  (void)argc;
  return 0;
}

// Each pointer as the program reads it back: enlarged on a checkerboard with its
// hotspot marked, and at its real size on light and dark ground.
int Review(const std::string& png, int scale) {
  // The crop covers canvas pixels 48 to 79 in both directions.
  constexpr int kCrop = 32, kCropLeft = 48, kCropTop = 48;  // the area around the drawing box
  const int tile = kCrop * scale;
  // At scale 4, a tile is 128, a cell is 222 by 162, and the sheet is 898 by 496, with four
  // columns and three rows holding the twelve pointers.
  const int cell_w = tile + 2 * kCrop + 30, cell_h = tile + 34;
  constexpr int kColumns = 4;
  const int width = kColumns * cell_w + 10, height = 3 * cell_h + 10;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.9, 0.9, 0.88);
  cairo_paint(cr);
  for (int i = 0; i < kPointerAssetCount; ++i) {
    const auto bytes = MakeFile(i);
    const auto read = host::ReadCursorFile(bytes);
    if (!read) {
      std::fprintf(stderr, "pointer %d does not read back\n", i + 1);
      return 1;
    }
    // At scale 4, pointer 6 (i = 5) lands in column 1 of row 1, at (232, 172).
    const int ox = 10 + (i % kColumns) * cell_w, oy = 10 + (i / kColumns) * cell_h;
    for (int y = 0; y < kCrop; ++y)
      for (int x = 0; x < kCrop; ++x) {
        const bool dark = ((x + y) / 1) % 2;
        cairo_set_source_rgb(cr, dark ? 0.62 : 0.78, dark ? 0.62 : 0.78, dark ? 0.65 : 0.8);
        cairo_rectangle(cr, ox + x * scale, oy + y * scale, scale, scale);
        cairo_fill(cr);
        // Reads the decoded cursor, not the rendering, so the sheet shows what the program will
        // get.
        const std::uint32_t p = read->image.pixels[static_cast<std::size_t>((kCropTop + y) * 128 + kCropLeft + x)];
        if (p >> 24) {
          cairo_set_source_rgb(cr, ((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0);
          cairo_rectangle(cr, ox + x * scale, oy + y * scale, scale, scale);
          cairo_fill(cr);
        }
      }
    // The drawing box and the hotspot.
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 0, 0.5, 0, 0.5);
    // The half-pixel offset and the 1-pixel shrink put the 1-pixel line on pixel centres just
    // inside the drawing box.
    cairo_rectangle(cr, ox + (pointers::kBoxLeft - kCropLeft) * scale + 0.5, oy + (pointers::kBoxTop - kCropTop) * scale + 0.5,
                    (pointers::kBoxRight + 1 - pointers::kBoxLeft) * scale - 1, (pointers::kBoxBottom + 1 - pointers::kBoxTop) * scale - 1);
    cairo_stroke(cr);
    // The hotspot position is taken relative to the crop. The ticks stop half a cell short of the
    // square, above it and to its left.
    const double hx = ox + (read->hot_x - kCropLeft) * scale, hy = oy + (read->hot_y - kCropTop) * scale;
    cairo_set_source_rgb(cr, 0, 0.9, 1);
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, hx, hy, scale, scale);
    cairo_stroke(cr);
    cairo_move_to(cr, hx + scale / 2.0, hy - 2 * scale);
    cairo_line_to(cr, hx + scale / 2.0, hy - scale / 2.0);
    cairo_move_to(cr, hx - 2 * scale, hy + scale / 2.0);
    cairo_line_to(cr, hx - scale / 2.0, hy + scale / 2.0);
    cairo_stroke(cr);
    // Real size on white and on black.
    for (int ground = 0; ground < 2; ++ground) {
      // Both real-size copies sit to the right of the enlarged tile, the second kCrop + 6 pixels
      // below the first.
      const int gx = ox + tile + 10, gy = oy + ground * (kCrop + 6);
      cairo_set_source_rgb(cr, ground ? 0.05 : 1, ground ? 0.05 : 1, ground ? 0.05 : 1);
      cairo_rectangle(cr, gx, gy, kCrop, kCrop);
      cairo_fill(cr);
      for (int y = 0; y < kCrop; ++y)
        for (int x = 0; x < kCrop; ++x) {
          const std::uint32_t p = read->image.pixels[static_cast<std::size_t>((kCropTop + y) * 128 + kCropLeft + x)];
          if (!(p >> 24)) continue;
          cairo_set_source_rgb(cr, ((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0);
          cairo_rectangle(cr, gx + x, gy + y, 1, 1);
          cairo_fill(cr);
        }
    }
    char text[80];
    std::snprintf(text, sizeof text, "%s  hotspot (%d, %d)", kLabels[static_cast<std::size_t>(i)], read->hot_x, read->hot_y);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    kit::Text(cr, ox, oy + tile + 18, 13, text, false, "sans-serif");
  }
  cairo_destroy(cr);
  // The context is destroyed before writing; WritePng flushes the surface itself.
  const bool ok = kit::WritePng(sheet, png);
  cairo_surface_destroy(sheet);
  if (!ok) return 1;
  std::printf("wrote %s\n", png.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int code = 2;
  // The scale defaults to 4, and a value that is not a number or is below 1 becomes 1.
  if ((argc == 3 || argc == 4) && std::string_view(argv[1]) == "--review")
    code = Review(argv[2], argc == 4 ? std::max(1, std::atoi(argv[3])) : 4);
  else if (argc == 2 + kPointerAssetCount)
    code = Generate(argc, argv);
  else
    std::fprintf(stderr, "usage: %s OUT_DIR FILE x12 | --review SHEET.png [SCALE]\n", argv[0]);
  // Frees Cairo's internal caches before exiting.
  cairo_debug_reset_static_data();
  return code;
}
