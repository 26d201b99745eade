// JPEG bytes to a 32-bit picture through TurboJPEG. Pictures whose header claims
// more than 4096 pixels a side are refused before any decoding.
#pragma once

#include "host/bytes.h"
#include "host/media.h"

namespace mewlo::host {

constexpr int kMaxPictureSide = 4096;

// Empty on any failure (not a JPEG, damaged, too large, zero-sized).
Image DecodeJpeg(ByteView bytes);
// The same into `out`, whose pixel buffer is reused when it is large enough:
// an animation's frames are all one size, so playing one allocates nothing.
void DecodeJpegInto(ByteView bytes, Image& out);

#ifdef _WIN32
// Releases what the calling thread keeps for decoding (the WIC factory); the
// thread's owner of COM calls it before uninitialising COM.
void ReleaseJpegDecoder();
#endif

}  // namespace mewlo::host
