// One frame of the cat: the JPEG read from disk, decoded, composed into the
// window and presented (to the fake platform, which copies the frame), against
// the decode alone: how close the frame path is to the decoder's own limit.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <cstdlib>
#include <random>

#include "host/host.h"
#include "host/jpeg_decoder.h"
#include "host/run_directory.h"
#include "host/sprites.h"
#include "support/fake_platform.h"
#include "support/test_files.h"

namespace {

using namespace mewlo;

// A real frame when the build made them, else a busy picture of the same size.
test::Bytes FrameBytes() {
  const char* run = std::getenv("MEWLO_RUN_DIR");
  const std::string path = std::string(run ? run : MEWLO_RUN_DIR) + "/animations/sneeze/cat_sneeze0010.jpg";
  test::Bytes bytes = host::ReadFileBytes(path);
  if (!bytes.empty()) return bytes;
  std::vector<unsigned char> rgb(320 * 480 * 3);
  std::mt19937 noise(7);
  for (std::size_t i = 0; i < rgb.size(); ++i)
    rgb[i] = static_cast<unsigned char>((i / 3 % 320) / 2 + noise() % 64);
  tjhandle tj = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  tjCompress2(tj, rgb.data(), 320, 0, 480, TJPF_RGB, &out, &size, TJSAMP_420, 85, 0);
  bytes.assign(out, out + size);
  tjFree(out);
  tjDestroy(tj);
  return bytes;
}

void BM_DecodeOnly(benchmark::State& state) {
  const test::Bytes bytes = FrameBytes();
  for (auto _ : state) benchmark::DoNotOptimize(host::DecodeJpeg(bytes));
  state.SetLabel(std::to_string(bytes.size()) + " bytes");
}
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMicrosecond);

void BM_ReadDecodeComposePresent(benchmark::State& state) {
  test::TempFolder folder;
  const std::string path = folder.Path("frame.jpg");
  test::WriteFile(path, FrameBytes());
  test::FakePlatform fake;
  host::SetPlatform(&fake);
  host::SetRunDirectory(folder.path().string());
  const test::Bytes background = test::SolidJpeg(320, 480, 0x808080);
  host::WindowDescription w;
  w.id = 1;
  w.window.kind = host::ControlKind::Window;
  w.window.id = 1;
  w.window.width = 317;
  w.window.height = 547;
  host::ControlDescription box;
  box.kind = host::ControlKind::AnimationBox;
  box.id = 2;
  box.width = 320;
  box.height = 480;
  box.sunken_edge = true;
  box.picture = background;
  w.controls = {box};
  host::InitialiseHost({w});
  host::LoadStartupWindow(1);
  const std::int32_t sprite = host::CreateSprite({1, 2}, {1, 2}, 0, 0);
  for (auto _ : state) {
    host::SetSpritePicture({1, 2}, sprite, host::ReadFileBytes(path));
    host::ProcessEvents();  // the paint: compose the box and present it
  }
  host::SetPlatform(nullptr);
}
BENCHMARK(BM_ReadDecodeComposePresent)->Unit(benchmark::kMicrosecond);

}  // namespace
