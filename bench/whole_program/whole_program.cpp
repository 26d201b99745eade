// The whole program measured beside two other desktop toys under one private X
// server: CPU while idle and while the pointer moves over the cat, resident
// memory, the time to the first cat picture and the pacing of the longest
// action on screen. Prints Markdown tables; progress goes to stderr. With
// --windows=mewlo.exe the Windows program is measured instead, under Wine
// (its Wine server counted beside it); --alone leaves the other toys out.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "behaviour/action_catalogue.h"
#include "drink_pacing.h"
#include "e2e/support/x11_fixture.h"
#include "process_stats.h"
#include "screen_frames.h"

namespace mewlo::bench {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr double kCloseEnough = 1.0;  // mean difference per channel, of 255

struct Options {
  std::string program = MEWLO_PROGRAM;
  std::string run_dir = MEWLO_RUN_DIR;
  std::string oneko = "oneko";
  std::string xpenguins = "xpenguins";
  double seconds = 30;     // of each CPU phase
  bool timeline = false;   // every frame change of the measured action on stderr
  std::string windows_program;  // run under Wine when set
  bool alone = false;           // without oneko and xpenguins
};

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Say(const std::string& text) { std::fprintf(stderr, "whole_program: %s\n", text.c_str()); }

struct Toy {
  std::string name;
  pid_t pid = -1;
};

// The X server the fixture started: our own child named Xvfb.
pid_t ServerPid() {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string pid, comm, state;
    long parent = 0;
    if (stat >> pid >> comm >> state >> parent && comm == "(Xvfb)" && parent == ::getpid())
      return static_cast<pid_t>(std::stol(pid));
  }
  return -1;
}

// The Wine server of the prefix the Windows program runs in: it does part of
// the program's work (every window, message and wait goes through it).
pid_t WineServerPid(const std::string& prefix) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream comm(entry.path() / "comm");
    std::string command;
    if (!(comm >> command) || command.rfind("wineserver", 0) != 0) continue;
    std::ifstream environ(entry.path() / "environ", std::ios::binary);
    for (std::string variable; std::getline(environ, variable, '\0');)
      if (variable == "WINEPREFIX=" + prefix) return static_cast<pid_t>(std::stol(name));
  }
  return -1;
}

// Per toy, the share of one core it used while `activity` ran, in per cent.
std::vector<std::optional<double>> CpuDuring(const std::vector<Toy>& toys, const std::function<void()>& activity) {
  std::vector<std::optional<double>> before;
  for (const Toy& toy : toys) before.push_back(CpuSeconds(toy.pid));
  const Clock::time_point start = Clock::now();
  activity();
  const double wall = MsSince(start) / 1000.0;
  std::vector<std::optional<double>> percent;
  for (std::size_t i = 0; i < toys.size(); ++i) {
    const auto after = CpuSeconds(toys[i].pid);
    percent.push_back(before[i] && after ? std::optional(100.0 * (*after - *before[i]) / wall) : std::nullopt);
  }
  return percent;
}

// Every 20 ms a step along an ellipse over the cat's body, from the forehead to
// the feet and from arm to arm, so the pointer keeps crossing spots and gaps.
void MovePointerOverCat(e2e::X11Fixture& x, double seconds) {
  constexpr int kStepMs = 20;
  constexpr double kTurnSeconds = 4.0;
  const Clock::time_point start = Clock::now();
  for (int step = 0;; ++step) {
    const Clock::time_point due = start + milliseconds(step * kStepMs);
    if (due - start >= std::chrono::duration<double>(seconds)) break;
    std::this_thread::sleep_until(due);
    const double angle = 2 * std::numbers::pi * step * kStepMs / 1000.0 / kTurnSeconds;
    x.MoveMouse(ScreenX(160 + 75 * std::cos(angle)), ScreenY(285 + 170 * std::sin(angle)));
  }
}

struct StartUp {
  e2e::ChildProcess* process = nullptr;
  e2e::XWindow window = 0;
  std::optional<double> window_ms;  // since the start: the window mapped
  std::optional<double> cat_ms;     // the first blink frame in its box
};

// Starts the program and polls for its window and then the first blink frame.
StartUp StartMewlo(e2e::X11Fixture& x, const Options& options, const Signature& blink) {
  StartUp result;
  const Clock::time_point start = Clock::now();
  const bool windows = !options.windows_program.empty();
  result.process = windows ? &x.Start({.argv = {MEWLO_WINE, options.windows_program}})
                           : &x.Start({.argv = {options.program}, .env = {{"SDL_AUDIODRIVER", "dummy"}}});
  std::vector<std::uint32_t> pixels;
  while (MsSince(start) < 30'000) {
    if (!result.window_ms) {
      // Wine names a program's windows' X class after the exe.
      if (const auto found = windows ? x.FindWindowByClass("mewlo.exe", 0) : x.FindWindow(result.process->pid(), 0)) {
        result.window_ms = MsSince(start);
        result.window = *found;
      }
    }
    if (result.window_ms && GrabBox(x.display(), result.window, pixels) &&
        Distance(SignatureOfBox(pixels), blink) < kCloseEnough) {
      result.cat_ms = MsSince(start);
      break;
    }
    std::this_thread::sleep_for(milliseconds(2));
  }
  return result;
}

std::string Percent(const std::optional<double>& value) {
  if (!value) return "ended";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f %%", *value);
  return text;
}

std::string Mib(long kib) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(kib) / 1024.0);
  return text;
}

std::string Ms(const std::optional<double>& value) {
  if (!value) return "not seen";
  char text[32];
  std::snprintf(text, sizeof text, "%.0f ms", *value);
  return text;
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto value = [&](std::string_view key) -> std::optional<std::string> {
      if (!arg.starts_with(key)) return std::nullopt;
      return std::string(arg.substr(key.size()));
    };
    if (const auto v = value("--oneko=")) options.oneko = *v;
    else if (const auto p = value("--xpenguins=")) options.xpenguins = *p;
    else if (const auto s = value("--seconds=")) options.seconds = std::atof(s->c_str());
    else if (arg == "--timeline") options.timeline = true;
    else if (const auto w = value("--windows=")) options.windows_program = *w;
    else if (arg == "--alone") options.alone = true;
    else return false;
  }
  return options.seconds > 0;
}

int Run(const Options& options) {
  FrameSet rest;
  if (!rest.Add("blink", options.run_dir + "/animations/" + std::string(kBlinkFrames[0]))) {
    Say("no blink frame under " + options.run_dir + "/animations: build the program first");
    return 1;
  }
  const std::string load_before = LoadAverage();
  e2e::X11Fixture x(kScreenWidth, kScreenHeight);
  Say("X server " + x.display_name());
  Options run = options;
  std::string windows_dir;
  if (!options.windows_program.empty()) {
    // A run directory of its own: the program writes its skin engine beside itself.
    windows_dir = x.work_dir() + "/windows";
    std::filesystem::create_directories(windows_dir);
    std::filesystem::copy_file(options.windows_program, windows_dir + "/mewlo.exe");
    for (const char* folder : {"animations", "sounds"})
      std::filesystem::create_directory_symlink(options.run_dir + "/" + folder, windows_dir + "/" + folder);
    run.windows_program = windows_dir + "/mewlo.exe";
  }

  const StartUp start_up = StartMewlo(x, run, rest.At(0));
  e2e::ChildProcess* mewlo = start_up.process;
  if (!start_up.cat_ms) {
    Say("the cat never showed:\n" + mewlo->ErrorText());
    return 1;
  }
  x.MoveMouse(200, 650);  // beside the window, where the chasing cat can catch it
  e2e::ChildProcess* oneko = options.alone ? nullptr : &x.Start({.argv = {options.oneko}});
  e2e::ChildProcess* penguins = options.alone ? nullptr : &x.Start({.argv = {options.xpenguins, "-q"}});
  // The server does the drawing the toys ask for; one server, shared by all three.
  std::vector<Toy> toys = {{options.windows_program.empty() ? "mewlo" : "mewlo.exe under Wine", mewlo->pid()}};
  if (!options.windows_program.empty()) {
    const char* prefix = std::getenv("MEWLO_WINEPREFIX");
    toys.push_back({"its Wine server", WineServerPid(prefix ? prefix : "/tmp/mewlo-wine")});
  }
  if (!options.alone) toys.insert(toys.end(), {{"oneko", oneko->pid()}, {"xpenguins", penguins->pid()}});
  toys.push_back({options.alone ? "Xvfb" : "Xvfb, shared by the three", ServerPid()});
  std::this_thread::sleep_for(milliseconds(2000));  // past everyone's start-up

  const std::string phase = std::to_string(static_cast<int>(options.seconds)) + " s";
  Say("idle for " + phase);
  const auto idle = CpuDuring(toys, [&] { std::this_thread::sleep_for(std::chrono::duration<double>(options.seconds)); });
  Say("pointer moving over the cat for " + phase);
  const auto moving = CpuDuring(toys, [&] { MovePointerOverCat(x, options.seconds); });
  std::vector<std::optional<Memory>> memory;
  for (const Toy& toy : toys) memory.push_back(ResidentMemory(toy.pid));

  // The pacing on screen with the other two gone, so nothing covers the box.
  if (oneko) oneko->Stop();
  if (penguins) penguins->Stop();
  std::this_thread::sleep_for(milliseconds(3000));  // the cat back at rest
  Say("clicking the mouth until the cat drinks");
  const std::optional<DrinkPacing> pacing = MeasureDrinkPacing(x, start_up.window, options.run_dir, options.timeline);
  const std::optional<Memory> mewlo_after = ResidentMemory(mewlo->pid());
  mewlo->Stop();

  std::printf("Load average before the run: %s. CPU: share of one core over %.0f s (utime + stime);"
              " memory at the end of the moving phase.\n\n",
              load_before.c_str(), options.seconds);
  std::printf("| program | CPU idle | CPU, pointer moving over the cat | VmRSS | VmHWM |\n");
  std::printf("|---|---:|---:|---:|---:|\n");
  for (std::size_t i = 0; i < toys.size(); ++i) {
    std::printf("| %s | %s | %s | %s | %s |\n", toys[i].name.c_str(), Percent(idle[i]).c_str(),
                Percent(moving[i]).c_str(), memory[i] ? Mib(memory[i]->rss_kib).c_str() : "ended",
                memory[i] ? Mib(memory[i]->hwm_kib).c_str() : "ended");
  }
  if (mewlo_after) {
    std::printf("\nmewlo after the drink action: VmRSS %s, VmHWM %s.\n", Mib(mewlo_after->rss_kib).c_str(),
                Mib(mewlo_after->hwm_kib).c_str());
  }
  std::printf("\n| mewlo start-up | from process start |\n|---|---:|\n");
  std::printf("| window on screen | %s |\n| first blink frame in the box | %s |\n", Ms(start_up.window_ms).c_str(),
              Ms(start_up.cat_ms).c_str());
  if (pacing) {
    const auto row = [](const char* what, double measured, double nominal) {
      std::printf("| %s | %.0f ms | %.0f ms | %.3f |\n", what, measured, nominal, measured / nominal);
    };
    std::printf("\n| drink: %d frames, 50 ms apart | measured | nominal | ratio |\n|---|---:|---:|---:|\n",
                pacing->frames);
    const std::string first = "click to the first change (frame " + std::to_string(pacing->first_frame) + ")";
    const std::string last = "click to the last change (frame " + std::to_string(pacing->last_frame) + ")";
    row(first.c_str(), pacing->first_ms, pacing->first_frame * kFrameStepMs);
    row(last.c_str(), pacing->last_ms, pacing->last_frame * kFrameStepMs);
    row("largest gap between consecutive changes", pacing->largest_gap_ms, pacing->largest_gap_nominal_ms);
    const int steps = pacing->last_frame - pacing->first_frame;
    if (steps > 0) {
      row("mean time per frame, first to last change", (pacing->last_ms - pacing->first_ms) / steps,
          kFrameStepMs);
    }
    std::printf("\nChanges seen: %d of %d due (frames that differ from the one before); backwards: %d; "
                "clicks until the cat drank: %d.\n",
                pacing->changes_seen, pacing->changes_due, pacing->backwards, pacing->tries);
  }
  return pacing ? 0 : 1;
}

}  // namespace
}  // namespace mewlo::bench

int main(int argc, char** argv) {
  mewlo::bench::Options options;
  if (!mewlo::bench::ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: %s [--oneko=PATH] [--xpenguins=PATH] [--seconds=N] [--timeline] [--alone] [--windows=EXE]\n", argv[0]);
    return 2;
  }
  try {
    return mewlo::bench::Run(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "whole_program: %s\n", e.what());
    return 1;
  }
}
