/*
 * Turns a cursor file held in memory into an ARGB Image plus hotspot. ReadCursorFile checks the
 * 6-byte file header and takes the hotspot, size and offset from the first directory entry. It
 * hands exactly that slice to ReadBitmap, which checks the bitmap header and bounds the end of the
 * mask rows against the slice before reading any pixel. The colour rows, from a palette or direct
 * 24/32-bit values, are then combined with the one-bit mask and flipped to top row first. A masked
 * pixel loses its alpha, and a 32-bit bitmap with no alpha at all is made opaque wherever the mask
 * is clear.
 */
#include "host/cursor_file.h"

#include "host/little_endian.h"

namespace mewlo::host {
namespace {

std::uint16_t Le16(ByteView b, std::size_t at) { return LoadLe16(b.data() + at); }
std::uint32_t Le32(ByteView b, std::size_t at) { return LoadLe32(b.data() + at); }

constexpr int kMaxSide = 256;

// Rows are padded to 4 bytes: 10 pixels at 1 bit take (10+31)/32*4 = 4 bytes, and at 24 bits
// (240+31)/32*4 = 32 bytes.
std::size_t RowBytes(std::size_t width, std::size_t bits) { return (width * bits + 31) / 32 * 4; }

// The bitmap: header, palette, colour rows and mask rows, all bottom row first.
std::optional<Image> ReadBitmap(ByteView dib) {
  if (dib.size() < 40) return std::nullopt;
  const std::uint32_t header = Le32(dib, 0);
  const auto width = static_cast<std::int32_t>(Le32(dib, 4));
  // The height counts the colour and the mask halves together, so it must be even; 64 means 32
  // picture rows.
  const auto double_height = static_cast<std::int32_t>(Le32(dib, 8));
  const std::uint16_t planes = Le16(dib, 12), bits = Le16(dib, 14);
  const std::uint32_t compression = Le32(dib, 16);
  std::uint32_t colours_used = Le32(dib, 32);
  if (header < 40 || header > dib.size() || planes != 1 || compression != 0) return std::nullopt;
  if (width <= 0 || width > kMaxSide || double_height <= 0 || double_height % 2 != 0 ||
      double_height / 2 > kMaxSide)
    return std::nullopt;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
  const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(double_height / 2);

  std::size_t palette_entries = 0;
  if (bits <= 8) {
    const std::size_t full = std::size_t{1} << bits;
    // A colour count of 0, or one above 2^bits, means the full palette; 4 bits with a count of 0
    // gives 16 entries.
    palette_entries = colours_used == 0 || colours_used > full ? full : colours_used;
  }
  const std::size_t palette_at = header;
  const std::size_t colour_at = palette_at + palette_entries * 4;
  const std::size_t colour_row = RowBytes(w, bits), mask_row = RowBytes(w, 1);
  const std::size_t mask_at = colour_at + colour_row * h;
  // The mask rows come last, after the palette and the colour rows, so this single check bounds
  // every read below.
  if (mask_at + mask_row * h > dib.size()) return std::nullopt;

  Image image;
  image.width = width;
  image.height = static_cast<int>(h);
  image.pixels.resize(w * h);
  bool any_alpha = false;
  for (std::size_t row = 0; row < h; ++row) {
    // Rows are stored bottom first and are written top first here.
    const std::size_t from_bottom = h - 1 - row;
    const std::size_t colour_line = colour_at + from_bottom * colour_row;
    const std::size_t mask_line = mask_at + from_bottom * mask_row;
    for (std::size_t x = 0; x < w; ++x) {
      std::uint32_t argb = 0;
      if (bits <= 8) {
        const std::size_t bit = x * bits;
        const unsigned byte = dib[colour_line + bit / 8];
        // The leftmost pixel sits in the high bits. With 4 bits at x = 3, the bit offset is 12,
        // giving byte 1 with a shift of 8-4-4 = 0, which is the low nibble.
        const unsigned index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        // An index beyond a short palette leaves the pixel 0, that is transparent black.
        if (index < palette_entries) {
          const std::size_t p = palette_at + index * 4;
          // Palette entries are stored blue, green, red, reserved; palette colours are always
          // opaque.
          argb = 0xFF000000u | static_cast<std::uint32_t>(dib[p + 2]) << 16 |
                 static_cast<std::uint32_t>(dib[p + 1]) << 8 | dib[p];
        }
      } else {
        const std::size_t p = colour_line + x * (bits / 8);
        argb = static_cast<std::uint32_t>(dib[p + 2]) << 16 | static_cast<std::uint32_t>(dib[p + 1]) << 8 | dib[p];
        // Only 32-bit pixels carry their own alpha; 24-bit pixels are made opaque.
        if (bits == 32) {
          argb |= static_cast<std::uint32_t>(dib[p + 3]) << 24;
          any_alpha |= dib[p + 3] != 0;
        } else {
          argb |= 0xFF000000u;
        }
      }
      // Mask bits are read most significant bit first, one bit per pixel.
      const bool masked = (dib[mask_line + x / 8] >> (7 - x % 8)) & 1;
      // A masked pixel shows the screen through it; one with colour would invert
      // the screen, which a colour pointer cannot do: it stays transparent too.
      if (masked) argb &= 0x00FFFFFFu;
      image.pixels[row * w + x] = argb;
    }
  }
  // A 32-bit bitmap without any alpha relies on its mask alone.
  if (bits == 32 && !any_alpha)
    for (std::size_t row = 0; row < h; ++row)
      for (std::size_t x = 0; x < w; ++x) {
        const std::size_t mask_line = mask_at + (h - 1 - row) * mask_row;
        const bool masked = (dib[mask_line + x / 8] >> (7 - x % 8)) & 1;
        if (!masked) image.pixels[row * w + x] |= 0xFF000000u;
      }
  return image;
}

}  // namespace

std::optional<CursorPicture> ReadCursorFile(ByteView bytes) {
  // The file needs at least its 6-byte header and one 16-byte directory entry.
  if (bytes.size() < 6 + 16) return std::nullopt;
  if (Le16(bytes, 0) != 0 || Le16(bytes, 2) != 2 || Le16(bytes, 4) == 0) return std::nullopt;
  // In a cursor directory entry, the fields at 10 and 12 hold the hotspot.
  const std::uint16_t hot_x = Le16(bytes, 10), hot_y = Le16(bytes, 12);
  const std::uint32_t size = Le32(bytes, 14), offset = Le32(bytes, 18);
  // Size is compared with the bytes left after the offset, not with offset + size, so the sum
  // cannot overflow.
  if (offset > bytes.size() || size > bytes.size() - offset) return std::nullopt;
  std::optional<Image> image = ReadBitmap(bytes.subspan(offset, size));
  if (!image) return std::nullopt;
  return CursorPicture{std::move(*image), hot_x, hot_y};
}

}  // namespace mewlo::host
