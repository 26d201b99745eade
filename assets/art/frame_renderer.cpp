// Composes frames over a stored copy of the alley and encodes them with TurboJPEG.
#include "assets/art/frame_renderer.h"

#include <turbojpeg.h>

#include <bit>
#include <cstring>

#include "assets/art/actions.h"
#include "assets/art/alley.h"

namespace mewlo::art {

// Draws the alley once into an RGB24 surface and keeps its raw bytes and row stride, so every
// later picture can start from a byte copy instead of redrawing the alley.
FrameRenderer::FrameRenderer() {
  Surface alley(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPictureWidth, kPictureHeight));
  cairo_t* cr = cairo_create(alley.get());
  DrawAlley(cr);
  cairo_destroy(cr);
  // Flushing before reading the data makes sure all of Cairo's drawing has reached the pixel
  // memory that is copied next.
  cairo_surface_flush(alley.get());
  stride_ = cairo_image_surface_get_stride(alley.get());
  const unsigned char* data = cairo_image_surface_get_data(alley.get());
  // The copy is stride times height bytes, row padding included, so it can go into any surface
  // with the same stride in one memcpy.
  alley_.assign(data, data + static_cast<std::size_t>(stride_) * kPictureHeight);
}

Surface FrameRenderer::Blank() const {
  // Each picture gets its own pixels, so threads never share a surface.
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPictureWidth, kPictureHeight));
  // The flush and the stride check come before writing straight into the pixel memory; the stored
  // bytes are laid out row by row with `stride_`, so they are copied only into a surface whose
  // rows match.
  cairo_surface_flush(s.get());
  if (cairo_image_surface_get_stride(s.get()) == stride_)
    std::memcpy(cairo_image_surface_get_data(s.get()), alley_.data(), alley_.size());
  // After writing pixels directly, Cairo must be told they changed, or later drawing could use
  // stale cached contents.
  cairo_surface_mark_dirty(s.get());
  return s;
}

Surface FrameRenderer::Background() const {
  Surface s = Blank();
  cairo_t* cr = cairo_create(s.get());
  DrawStandingCat(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s.get());
  return s;
}

Surface FrameRenderer::Frame(ActionId action, int index) const {
  Surface s = Blank();
  cairo_t* cr = cairo_create(s.get());
  cairo_rectangle(cr, 0, 0, kPictureWidth, kPictureHeight);
  cairo_clip(cr);
  // The idle action goes to the blink drawing. Any other action looks up its record, and an action
  // with no record is drawn with a frame count of 0.
  if (action == kIdleAction) {
    DrawBlinkFrame(cr, index);
  } else {
    const ActionRecord* record = FindAction(action);
    DrawActionFrame(cr, action, index, record ? record->frame_count : 0);
  }
  cairo_destroy(cr);
  cairo_surface_flush(s.get());
  return s;
}

std::vector<unsigned char> EncodeJpeg(cairo_surface_t* picture, int quality) {
  // Cairo's RGB24 pixel is a native-endian 0x00RRGGBB word.
  constexpr int kFormat = std::endian::native == std::endian::little ? TJPF_BGRX : TJPF_XRGB;
  const int width = cairo_image_surface_get_width(picture);
  const int height = cairo_image_surface_get_height(picture);
  // tjBufSize gives the worst-case size, so TJFLAG_NOREALLOC can write into the vector's own
  // buffer; `size` then comes back as the real length and the vector is shrunk to it.
  std::vector<unsigned char> out(tjBufSize(width, height, TJSAMP_420));
  tjhandle encoder = tjInitCompress();
  // Failure returns an empty vector, which WriteFile reports as a failed write.
  if (!encoder) return {};
  unsigned char* buffer = out.data();
  unsigned long size = out.size();
  const int result = tjCompress2(encoder, cairo_image_surface_get_data(picture), width,
                                 cairo_image_surface_get_stride(picture), height, kFormat, &buffer, &size,
                                 TJSAMP_420, quality, TJFLAG_NOREALLOC);
  tjDestroy(encoder);
  if (result != 0) return {};
  out.resize(size);
  // The JFIF header says 72 dots per inch (units 1, then x and y density).
  constexpr unsigned char kJfif[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0};
  // After the 11 compared bytes come the two version bytes at 11 and 12. Byte 13 is the density
  // unit (1 means dots per inch), 14 and 15 the big-endian x density, and 16 and 17 the y density.
  if (out.size() > 18 && std::memcmp(out.data(), kJfif, sizeof kJfif) == 0) {
    out[13] = 1;
    out[14] = 0, out[15] = 72;
    out[16] = 0, out[17] = 72;
  }
  return out;
}

}  // namespace mewlo::art
