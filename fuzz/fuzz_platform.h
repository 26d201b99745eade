// The platform the fuzz targets and their regression test play sounds on: the
// null platform's nothing, plus an audio output that is always there and never
// pulls, and the SDL backend's own sample conversion, checked on every call.
#pragma once

#include "host/null_platform.h"

namespace mewlo::fuzz {

class FuzzPlatform final : public host::NullPlatform {
 public:
  static constexpr host::AudioFormat kDevice = {48000, 2};  // what SDL opens on most machines

  bool OpenAudio(host::AudioSource&, host::AudioFormat& got) override {
    got = kDevice;
    return true;
  }
  // sdl::ConvertSamples, then aborts unless the result is whole frames of finite
  // samples no longer than the input's duration at the new rate.
  std::vector<float> ConvertAudio(std::span<const float> samples, host::AudioFormat from,
                                  host::AudioFormat to) override;
  [[noreturn]] void EndProcess(int code) override;
};

}  // namespace mewlo::fuzz
