// What the fuzz targets and the regression test do with one input: run a reader
// of outside input the way the program does, then check what its result promises.
// A broken promise aborts with a message, which the fuzzer reports as a finding.
#pragma once

#include <string_view>

#include "host/files.h"

namespace mewlo::fuzz {

// Each gives true when the reader accepted the bytes (the program would use
// them) and false when it gave the empty result.

// ReadWav, DecodeSamples, then PlaySoundBytes on FuzzPlatform (ConvertForDevice).
bool RunWav(host::ByteView bytes);
// ReadCursorFile.
bool RunCursor(host::ByteView bytes);
// The skin engine's ParseSkin; a parsed skin must survive WriteSkin and a second
// parse unchanged. A second parse of the bytes with the header's length and
// checksum made right lets the fuzzer reach the sections behind the checksum.
bool RunSkin(host::ByteView bytes);
// DecodeJpeg, as SetSpritePicture uses it (reading the first pixel of a picture);
// a good picture decoded next must still come out whole.
bool RunJpeg(host::ByteView bytes);
// DecodeIconImage.
bool RunIcon(host::ByteView bytes);

struct Reader {
  std::string_view name;  // also the folder of its corpus and regression cases
  bool (*run)(host::ByteView bytes);
};

inline constexpr Reader kReaders[] = {
    {"wav", RunWav}, {"cursor", RunCursor}, {"skin", RunSkin}, {"jpeg", RunJpeg}, {"icon", RunIcon},
};

}  // namespace mewlo::fuzz
