// One tick of the hover pointers: reading the mouse and the window position,
// the region lookup and the pointer write, with the pointer unchanged (the
// common case while the mouse rests) and with a different one every tick.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "app/main_window.h"
#include "assets/art/art_assets.h"
#include "host/host.h"
#include "host/run_directory.h"
#include "pointer/hover_pointers.h"
#include "support/fake_platform.h"
#include "support/test_files.h"

namespace {

using namespace mewlo;

// The program's window, loaded without starting the cat's loop.
class LoadedWindow {
 public:
  LoadedWindow() {
    host::SetPlatform(&fake_);
    host::SetRunDirectory(folder_.path().string());
    MainWindowPictures pictures;
    pictures.background = embedded::kBackgroundPicture[0];
    host::WindowDescription w = MainWindowDescription(pictures);
    std::erase_if(w.bindings, [](const host::EventBinding& b) { return b.event == host::kFirstActivated; });
    host::InitialiseHost({std::move(w)});
    host::LoadStartupWindow(kMainWindowId);
    host::InputEvent inside;
    inside.type = host::InputEvent::Type::MouseMove;
    inside.x = inside.y = 100;
    fake_.At(fake_.Now(), inside);
    host::ProcessEvents();
  }
  ~LoadedWindow() { host::SetPlatform(nullptr); }
  // Puts the mouse over a window point.
  void MouseAt(int x, int y) {
    fake_.MoveMouseTo(host::ReadProperty(kMainWindow, host::kLeft) + x, host::ReadProperty(kMainWindow, host::kTop) + y);
  }

 private:
  test::TempFolder folder_;
  test::FakePlatform fake_;
};

void BM_HoverTickSamePointer(benchmark::State& state) {
  LoadedWindow window;
  window.MouseAt(161, 191);  // the nose
  for (auto _ : state) OnHoverTimer();
}
BENCHMARK(BM_HoverTickSamePointer);

void BM_HoverTickNewPointer(benchmark::State& state) {
  LoadedWindow window;
  bool nose = false;
  for (auto _ : state) {
    nose = !nose;
    window.MouseAt(161, nose ? 191 : 121);  // nose, forehead, nose...
    OnHoverTimer();
  }
}
BENCHMARK(BM_HoverTickNewPointer);

}  // namespace
