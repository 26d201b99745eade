// Build tool: draws every picture of the cat. Writes the frames of the blink and
// of the seventeen actions beside the program, and the background picture and
// the program icons for embedding; the same bytes on every run.
//   mewlo_art_generator RUN_DIR EMBED_DIR   frames into RUN_DIR/animations/, the hit map
//                                           sheet as RUN_DIR/about/spots.png,
//                                           background.jpg and icon_<size>.raw into EMBED_DIR
//   mewlo_art_generator --sheets DOCS_DIR   contact_sheet.png, hitmap_sheet.png and motion_sheet.png
//   mewlo_art_generator --icons DIR NAME    the icon theme's DIR/<size>x<size>/apps/NAME.png
// Review from a build folder: cmake --build <dir> --target mewlo_art_review
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "assets/art/frame_renderer.h"
#include "assets/art/program_icon.h"
#include "assets/art/review_sheets.h"
#include "behaviour/action_catalogue.h"

namespace {

using namespace mewlo;
namespace fs = std::filesystem;

constexpr int kQuality = 85;

bool WriteFile(const fs::path& path, const std::vector<unsigned char>& bytes) {
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes.size() > 0 && out.good();
}

struct FrameJob {
  ActionId action;
  int index;
  std::string name;  // below the animations folder
};

std::vector<FrameJob> AllFrames() {
  std::vector<FrameJob> jobs;
  for (ActionId a = kIdleAction; a <= kLastAction; ++a) {
    const std::vector<std::string> names = FrameNames(a);
    for (std::size_t i = 0; i < names.size(); ++i) jobs.push_back({a, static_cast<int>(i), names[i]});
  }
  return jobs;
}

bool WriteFrames(const art::FrameRenderer& renderer, const fs::path& animations) {
  const std::vector<FrameJob> jobs = AllFrames();
  std::atomic<std::size_t> next{0};
  std::atomic<bool> ok{true};
  auto work = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      const art::Surface frame = renderer.Frame(jobs[i].action, jobs[i].index);
      if (!WriteFile(animations / jobs[i].name, art::EncodeJpeg(frame.get(), kQuality))) {
        std::fprintf(stderr, "art: cannot write %s\n", jobs[i].name.c_str());
        ok = false;
      }
    }
  };
  // Frames are independent, so any number of workers gives the same files.
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> threads;
  for (unsigned w = 1; w < workers; ++w) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  std::printf("art: %zu frames\n", jobs.size());
  return ok;
}

bool WriteEmbedded(const art::FrameRenderer& renderer, const fs::path& dir) {
  const art::Surface background = renderer.Background();
  bool ok = WriteFile(dir / "background.jpg", art::EncodeJpeg(background.get(), kQuality));
  for (int size : art::kIconSizes)
    ok = WriteFile(dir / ("icon_" + std::to_string(size) + ".raw"), art::RenderProgramIcon(size)) && ok;
  return ok;
}

int Run(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  if (argc == 3 && std::string(argv[1]) == "--sheets") {
    const art::FrameRenderer renderer;
    const fs::path docs = argv[2];
    std::error_code error;
    fs::create_directories(docs, error);
    const bool ok = art::WriteContactSheet(renderer, (docs / "contact_sheet.png").string()) &&
                    art::WriteHitmapSheet(renderer, (docs / "hitmap_sheet.png").string()) &&
                    art::WriteMotionSheet(renderer, (docs / "motion_sheet.png").string());
    if (ok) std::printf("art: wrote %s/contact_sheet.png, hitmap_sheet.png and motion_sheet.png\n", docs.string().c_str());
    return ok ? 0 : 1;
  }
  if (argc == 4 && std::string(argv[1]) == "--icons") {
    bool ok = true;
    for (int size : art::kThemeIconSizes) {
      const std::string edge = std::to_string(size);
      const fs::path folder = fs::path(argv[2]) / (edge + "x" + edge) / "apps";
      std::error_code error;
      fs::create_directories(folder, error);
      const fs::path file = folder / (std::string(argv[3]) + ".png");
      if (!art::WriteProgramIconPng(size, file.string().c_str())) {
        std::fprintf(stderr, "art: cannot write %s\n", file.string().c_str());
        ok = false;
      }
    }
    return ok ? 0 : 1;
  }
  if (argc != 3) {
    std::fprintf(stderr,
                 "usage: %s RUN_DIR EMBED_DIR\n"
                 "       %s --sheets DOCS_DIR\n"
                 "       %s --icons DIR NAME\n",
                 argv[0], argv[0], argv[0]);
    return 2;
  }
  const art::FrameRenderer renderer;
  // The program's own page shows the spots: the hit map sheet, beside the page.
  const fs::path about = fs::path(argv[1]) / "about";
  std::error_code error;
  fs::create_directories(about, error);
  const bool ok = WriteEmbedded(renderer, argv[2]) && WriteFrames(renderer, fs::path(argv[1]) / "animations") &&
                  art::WriteHitmapSheet(renderer, (about / "spots.png").string());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("art: done in %.2f s\n", seconds);
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const int status = Run(argc, argv);
  // Lets the leak checker of the sanitizer build see a clean exit; the labels
  // of the spots sheet loaded fontconfig's configuration.
  cairo_debug_reset_static_data();
  FcFini();
  return status;
}
