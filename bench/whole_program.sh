#!/usr/bin/env bash
# Whole-program figures in one command: builds the program and the benchmarks,
# installs the two desktop toys mewlo is measured beside, runs them all under one
# private X server, then the benchmark programs, and prints Markdown tables.
# MEWLO_BUILD_DIR picks the build folder (default: build-bench).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${MEWLO_BUILD_DIR:-$root/build-bench}

"$root/scripts/install-deps.sh" run test bench
cmake -S "$root" -B "$build" -DMEWLO_TESTS=ON -DMEWLO_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target mewlo whole_program frame_bench mixer_bench hover_bench >/dev/null

# Debian puts oneko with the games.
export PATH="$PATH:/usr/games"
oneko=$(command -v oneko)
xpenguins=$(command -v xpenguins)

echo "Figures of $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git -C "$root" rev-parse --short HEAD)," \
  "on $(nproc) cores of $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1)."
echo
echo "### The whole program"
echo
"$build/bench/whole_program/whole_program" --oneko="$oneko" --xpenguins="$xpenguins"

# Google Benchmark's CSV (name,iterations,real_time,cpu_time,time_unit,...,label,...)
# as a Markdown table; its context lines go to stderr.
for bench in frame_bench mixer_bench hover_bench; do
  echo
  echo "### $bench"
  echo
  echo "| benchmark | wall time | CPU time | iterations | note |"
  echo "|---|---:|---:|---:|---|"
  MEWLO_RUN_DIR="$build" "$build/bench/$bench" --benchmark_format=csv 2>/dev/null |
    awk -F, 'NR > 1 { gsub(/"/, ""); printf "| %s | %.0f %s | %.0f %s | %s | %s |\n", $1, $3, $5, $4, $5, $2, $8 }'
done
