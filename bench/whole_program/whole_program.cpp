// The whole program measured beside two other desktop toys under one private X
// server: CPU while idle, while the pointer moves over the cat and while it
// drinks, resident memory, the time to the first cat picture and the pace of
// the drink's frames from the program's own frame log. Prints Markdown tables;
// progress goes to stderr. With --windows=mewlo.exe the Windows program is
// measured instead, under Wine (its Wine server counted beside it); with
// --both as well, the Linux program and then the Windows one, --rounds=N
// times, and a table of both side by side. --alone leaves the other toys out.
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
  bool both = false;            // the Linux program too, before the Windows one
  int rounds = 1;
  bool alone = false;           // without oneko and xpenguins
};

// One program's figures for the side-by-side table.
struct Figures {
  std::string name;
  std::string load;  // the load average before its run
  std::vector<std::optional<double>> idle, moving;  // the program, then its Wine server when it has one
  std::optional<DrinkPacing> drink;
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
StartUp StartMewlo(e2e::X11Fixture& x, const Options& options, const Signature& blink, const std::string& log) {
  StartUp result;
  const Clock::time_point start = Clock::now();
  const bool windows = !options.windows_program.empty();
  // Under Wine a path is a Windows one: the Unix root is drive Z:.
  result.process = windows ? &x.Start({.argv = {MEWLO_WINE, options.windows_program},
                                       .env = {{"MEWLO_FRAME_LOG", "Z:" + log}}})
                           : &x.Start({.argv = {options.program},
                                       .env = {{"SDL_AUDIODRIVER", "dummy"}, {"MEWLO_FRAME_LOG", log}}});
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
    else if (arg == "--both") options.both = true;
    else if (const auto r = value("--rounds=")) options.rounds = std::atoi(r->c_str());
    else if (arg == "--alone") options.alone = true;
    else return false;
  }
  return options.seconds > 0 && options.rounds >= 1 && (!options.both || !options.windows_program.empty());
}

std::optional<Figures> Run(const Options& options) {
  FrameSet rest;
  if (!rest.Add("blink", options.run_dir + "/animations/" + std::string(kBlinkFrames[0]))) {
    Say("no blink frame under " + options.run_dir + "/animations: build the program first");
    return std::nullopt;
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

  const std::string log = x.work_dir() + "/frames.log";
  const StartUp start_up = StartMewlo(x, run, rest.At(0), log);
  e2e::ChildProcess* mewlo = start_up.process;
  if (!start_up.cat_ms) {
    Say("the cat never showed:\n" + mewlo->ErrorText());
    return std::nullopt;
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
  std::vector<pid_t> watched = {mewlo->pid()};
  if (!options.windows_program.empty()) watched.push_back(toys[1].pid);
  const std::optional<DrinkPacing> pacing = MeasureDrinkPacing(x, log, watched, options.timeline);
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
    const double due = pacing->frames * kFrameStepMs;
    std::printf("\n| drink: %d frames, each due 50 ms after the one before (the first after the press) | ms |\n"
                "|---|---:|\n",
                pacing->frames);
    std::printf("| press to the last frame (%.0f due) | %.0f (x %.3f) |\n", due, pacing->total_ms,
                pacing->total_ms / due);
    std::printf("| frame interval: mean | %.1f |\n| p50 | %.1f |\n| p95 | %.1f |\n| max | %.1f |\n",
                pacing->total_ms / pacing->frames, Percentile(pacing->intervals, 50),
                Percentile(pacing->intervals, 95), Percentile(pacing->intervals, 100));
    for (std::size_t i = 0; i < pacing->cpu_percent.size(); ++i)
      std::printf("| CPU while it drinks: %s | %s |\n", toys[i].name.c_str(), Percent(pacing->cpu_percent[i]).c_str());
    std::printf("\nClicks until the cat drank: %d.\n", pacing->tries);
  }
  if (!pacing) return std::nullopt;
  Figures figures;
  figures.name = options.windows_program.empty() ? "Linux (SDL2)" : "Windows build under Wine";
  figures.load = load_before;
  const std::size_t own = options.windows_program.empty() ? 1 : 2;  // the program (and its Wine server)
  figures.idle.assign(idle.begin(), idle.begin() + own);
  figures.moving.assign(moving.begin(), moving.begin() + own);
  figures.drink = pacing;
  return figures;
}

// "a" or "a + b" (the program, then its Wine server).
std::string Cpu(const std::vector<std::optional<double>>& parts) {
  std::string text;
  for (const auto& p : parts) text += (text.empty() ? "" : " + ") + Percent(p);
  return text;
}

double CpuSum(const std::vector<std::optional<double>>& parts) {
  double sum = 0;
  for (const auto& p : parts) sum += p.value_or(0);
  return sum;
}

// Both programs, round by round, and the Windows build's figures over the
// Linux program's of the same round.
void PrintSideBySide(const std::vector<std::pair<Figures, Figures>>& rounds) {
  std::printf("\n## Side by side (CPU: share of one core; Wine: the program + its Wine server)\n\n");
  std::printf("| round | load before | program | CPU idle | CPU, pointer moving | CPU while it drinks |"
              " drink, press to last frame (4050 due) | frame interval mean | p50 | p95 | max |\n");
  std::printf("|---|---|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  for (std::size_t r = 0; r < rounds.size(); ++r) {
    for (const Figures* f : {&rounds[r].first, &rounds[r].second}) {
      const DrinkPacing& d = *f->drink;
      std::printf("| %zu | %s | %s | %s | %s | %s | %.0f ms | %.1f ms | %.1f ms | %.1f ms | %.1f ms |\n", r + 1,
                  f->load.c_str(), f->name.c_str(), Cpu(f->idle).c_str(), Cpu(f->moving).c_str(),
                  Cpu(d.cpu_percent).c_str(), d.total_ms, d.total_ms / d.frames, Percentile(d.intervals, 50),
                  Percentile(d.intervals, 95), Percentile(d.intervals, 100));
    }
    const Figures& l = rounds[r].first;
    const Figures& w = rounds[r].second;
    // A share below the clock's tick reads as 0: no ratio to it.
    const auto ratio = [](double a, double b) {
      char text[32] = "-";
      if (b > 0) std::snprintf(text, sizeof text, "x %.2f", a / b);
      return std::string(text);
    };
    std::printf("| %zu | | Wine / Linux | %s | %s | %s | %s | %s | %s | %s | %s |\n", r + 1,
                ratio(CpuSum(w.idle), CpuSum(l.idle)).c_str(), ratio(CpuSum(w.moving), CpuSum(l.moving)).c_str(),
                ratio(CpuSum(w.drink->cpu_percent), CpuSum(l.drink->cpu_percent)).c_str(),
                ratio(w.drink->total_ms, l.drink->total_ms).c_str(),
                ratio(w.drink->total_ms / w.drink->frames, l.drink->total_ms / l.drink->frames).c_str(),
                ratio(Percentile(w.drink->intervals, 50), Percentile(l.drink->intervals, 50)).c_str(),
                ratio(Percentile(w.drink->intervals, 95), Percentile(l.drink->intervals, 95)).c_str(),
                ratio(Percentile(w.drink->intervals, 100), Percentile(l.drink->intervals, 100)).c_str());
  }
}

}  // namespace
}  // namespace mewlo::bench

int main(int argc, char** argv) {
  mewlo::bench::Options options;
  if (!mewlo::bench::ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: %s [--oneko=PATH] [--xpenguins=PATH] [--seconds=N] [--timeline] [--alone] [--windows=EXE [--both]] [--rounds=N]\n", argv[0]);
    return 2;
  }
  try {
    using mewlo::bench::Figures;
    if (!options.both) {
      for (int r = 0; r < options.rounds; ++r)
        if (!mewlo::bench::Run(options)) return 1;
      return 0;
    }
    std::vector<std::pair<Figures, Figures>> rounds;
    mewlo::bench::Options linux_only = options;
    linux_only.windows_program.clear();
    for (int r = 0; r < options.rounds; ++r) {
      std::printf("\n## Round %d: Linux (SDL2)\n\n", r + 1);
      const auto linux_figures = mewlo::bench::Run(linux_only);
      std::printf("\n## Round %d: the Windows build under Wine\n\n", r + 1);
      const auto wine_figures = linux_figures ? mewlo::bench::Run(options) : std::nullopt;
      if (!linux_figures || !wine_figures) return 1;
      rounds.emplace_back(*linux_figures, *wine_figures);
    }
    mewlo::bench::PrintSideBySide(rounds);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "whole_program: %s\n", e.what());
    return 1;
  }
}
