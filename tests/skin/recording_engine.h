// What the stand-in skin engine saw, read by the tests through dlsym so they can
// check exactly what the program passes to a skin engine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RecordedSkinCalls {
  int attach_calls = 0;
  const unsigned char* data = nullptr;  // as passed; the caller releases it afterwards
  std::vector<unsigned char> bytes;     // copied during the call
  std::int32_t size = -1;
  bool text_null = false;
  std::string text;
  std::int32_t first = -1, second = -1, third = -1;
  int aero_calls = 0;
  std::int32_t aero = -1;
};

using RecordedSkinCallsFunction = RecordedSkinCalls* (*)();
inline constexpr const char* kRecordedSkinCalls = "RecordedSkinEngineCalls";
