// Test pictures encoded by TurboJPEG.
#include <turbojpeg.h>

#include <stdexcept>

#include "support/test_files.h"

namespace mewlo::test {

// Fills packed RGB triples with one colour and compresses them at quality 100 without chroma
// subsampling, keeping the decoded colour close to rgb; pitch 0 means packed rows. The output
// buffer belongs to TurboJPEG, so it is copied, then freed before any throw.
Bytes SolidJpeg(int width, int height, std::uint32_t rgb) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  for (std::size_t i = 0; i < pixels.size(); i += 3) {
    pixels[i] = static_cast<unsigned char>(rgb >> 16);
    pixels[i + 1] = static_cast<unsigned char>(rgb >> 8);
    pixels[i + 2] = static_cast<unsigned char>(rgb);
  }
  tjhandle tj = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const int rc = tjCompress2(tj, pixels.data(), width, 0, height, TJPF_RGB, &out, &size, TJSAMP_444, 100, 0);
  Bytes bytes;
  if (rc == 0) bytes.assign(out, out + size);
  tjFree(out);
  tjDestroy(tj);
  if (rc != 0) throw std::runtime_error("JPEG encoding failed");
  return bytes;
}

}  // namespace mewlo::test
