// A stand-in skin engine for tests: records its arguments instead of skinning.
// Built twice, with and without SkinH_SetAero.
#include "recording_engine.h"

namespace {
RecordedSkinCalls calls;
}

extern "C" RecordedSkinCalls* RecordedSkinEngineCalls() { return &calls; }

extern "C" int SkinH_AttachRes(const unsigned char* data, std::int32_t size, const char* text,
                               std::int32_t first, std::int32_t second, std::int32_t third) {
  ++calls.attach_calls;
  calls.data = data;
  calls.size = size;
  calls.bytes.assign(data, data == nullptr || size <= 0 ? data : data + size);
  calls.text_null = text == nullptr;
  calls.text = text == nullptr ? "" : text;
  calls.first = first;
  calls.second = second;
  calls.third = third;
  return 0;
}

#ifdef WITH_AERO
extern "C" int SkinH_SetAero(std::int32_t on) {
  ++calls.aero_calls;
  calls.aero = on;
  return 0;
}
#endif
