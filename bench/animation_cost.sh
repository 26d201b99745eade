#!/usr/bin/env bash
# The program's cost against its floor and its peer, side by side under one
# private X server, in one command:
#   CPU while animating  mewlo clicked on the mouth every 300 ms (one action
#                        follows the other without a break) against
#                        bare_sdl_loop, which reads, decodes and shows the drink
#                        frames every 50 ms through the window surface;
#   memory idle          mewlo at rest (/proc/<pid>/smaps_rollup) against oneko
#                        and against bare_sdl_loop --rest, which shows one
#                        frame through the window surface and then only waits
#                        (the floor for any SDL2 program on this system: the
#                        libraries Debian's SDL2 loads), measured after mewlo
#                        has ended, beside the same oneko;
#   CPU idle             mewlo at rest (the hover timer ticking) against oneko;
#   calls idle           writes to the X server (writev, sendmsg) and system
#                        calls of any kind of mewlo at rest, counted by strace
#                        afterwards over the same seconds, beside oneko's.
# PSS is split into its anonymous part (the program's own heap and pictures)
# and its file part (shared libraries and the program file, whose share falls
# as more processes map the same libraries). Since that share depends on what
# else runs, the private part (USS: pages no other process maps) and RSS are
# printed too, and a warning names other processes that map SDL2 meanwhile.
# CPU is utime + stime from /proc/<pid>/stat over the same seconds for both, so
# a loaded machine slows both alike. MEWLO_BUILD_DIR picks the build folder
# (default build-bench); MEWLO_PROGRAM another program file to measure (say, an
# older build copied beside that folder's assets); SECONDS_EACH the length of
# each phase (default 30).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${MEWLO_BUILD_DIR:-$root/build-bench}
seconds=${SECONDS_EACH:-30}

"$root/scripts/install-deps.sh" run test bench
cmake -S "$root" -B "$build" -DMEWLO_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target mewlo bare_sdl_loop >/dev/null
export PATH="$PATH:/usr/games"

pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

# The server picks a free display number and tells it once it listens.
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
pids+=($!)
read -r n <"$fifo"
rm -f "$fifo"
export DISPLAY=":$n" SDL_AUDIODRIVER=dummy

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Pss Pss_Anon Pss_File Private(USS) Rss of a pid, in kB.
memory_of() {
  awk '$1 == "Pss:" { p = $2 } $1 == "Pss_Anon:" { a = $2 } $1 == "Pss_File:" { f = $2 }
       $1 ~ /^Private_(Clean|Dirty):$/ { u += $2 } $1 == "Rss:" { r = $2 }
       END { print p, a, f, u, r }' "/proc/$1/smaps_rollup"
}
# Other processes that map SDL2 lower the file share of PSS.
other_sdl_users() {
  local p
  for p in $(grep -l 'libSDL2' /proc/[0-9]*/maps 2>/dev/null | cut -d/ -f3); do
    [ "$p" = "$1" ] || [ "$p" = "$$" ] || printf '%s ' "$(cat "/proc/$p/comm" 2>/dev/null)"
  done
}
# Writes to the X server and system calls of all kinds a pid makes over
# `seconds` (all its threads).
x_calls() {
  local out
  out=$(mktemp)
  timeout -s INT "$seconds" strace -c -f -o "$out" -p "$1" >/dev/null 2>&1 || true
  awk '$NF == "writev" || $NF == "sendmsg" { w += $4 } $NF == "total" { t = $4 } END { printf "%d %d\n", w, t }' "$out"
  rm -f "$out"
}
# CPU of each pid over `seconds`, as a share of one core in per cent.
cpu_over() {
  local -a before=()
  for p in "$@"; do before+=("$(ticks "$p")"); done
  sleep "$seconds"
  local i=0 hz
  hz=$(getconf CLK_TCK)
  for p in "$@"; do
    echo "$(ticks "$p") ${before[$i]} $hz $seconds" | awk '{ printf "%.2f ", ($1 - $2) * 100 / $3 / $4 }'
    i=$((i + 1))
  done
  echo
}

program=${MEWLO_PROGRAM:-$build/mewlo}
"$program" &
mewlo=$!
pids+=($mewlo)
window=$(xdotool search --sync --name 'MewloPC')
"$build/bench/bare_sdl_loop" $((seconds + 5)) "$build"/animations/drink/*.jpg &
bare=$!
pids+=($bare)
sleep 1

# Clicks on the mouth (drink or eat), far more often than an action ends.
(while kill -0 "$mewlo" 2>/dev/null; do xdotool mousemove --window "$window" 160 222 click 1; sleep 0.3; done) &
clicker=$!
pids+=($clicker)
read -r animating floor < <(cpu_over "$mewlo" "$bare")
kill "$clicker"
wait "$bare" 2>/dev/null || true

# At rest: the pointer off the window, the last action and the sound output done.
xdotool mousemove 1000 700
oneko_pid=""
if command -v oneko >/dev/null; then
  oneko -tofocus >/dev/null 2>&1 &
  oneko_pid=$!
  pids+=($oneko_pid)
fi
sleep 8
read -r -a idle < <(cpu_over "$mewlo" ${oneko_pid:+"$oneko_pid"})
read -r mewlo_pss mewlo_anon mewlo_file mewlo_uss mewlo_rss < <(memory_of "$mewlo")
mewlo_others=$(other_sdl_users "$mewlo")
oneko_pss="" oneko_anon=""
[ -n "$oneko_pid" ] && read -r oneko_pss oneko_anon _ < <(memory_of "$oneko_pid")
read -r mewlo_writes mewlo_calls < <(x_calls "$mewlo")
oneko_writes="" oneko_calls=""
[ -n "$oneko_pid" ] && read -r oneko_writes oneko_calls < <(x_calls "$oneko_pid")

# The floor at rest, in the same conditions once mewlo has ended.
kill "$mewlo"
wait "$mewlo" 2>/dev/null || true
"$build/bench/bare_sdl_loop" --rest 30 "$build"/animations/drink/cat_drink0000.jpg &
floor_rest=$!
pids+=($floor_rest)
sleep 3
read -r floor_pss floor_anon floor_file floor_uss floor_rss < <(memory_of "$floor_rest")
floor_others=$(other_sdl_users "$floor_rest")
kill "$floor_rest"

echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
[ -z "$mewlo_others$floor_others" ] ||
  echo "warning: other processes mapped SDL2 meanwhile (${mewlo_others}/ ${floor_others}): PSS file parts are lower than alone"

echo "| figure | mewlo | floor or peer | ratio |"
echo "|---|---:|---:|---:|"
awk -v a="$animating" -v f="$floor" 'BEGIN { printf "| CPU while animating (bare SDL2 loop) | %.2f %% | %.2f %% | %.2f |\n", a, f, (f > 0 ? a / f : 0) }'
if [ -n "$oneko_pid" ]; then
  awk -v m="$mewlo_pss" -v o="$oneko_pss" 'BEGIN { printf "| PSS at rest (oneko) | %.1f MB | %.1f MB | %.1f |\n", m / 1024, o / 1024, m / o }'
  awk -v m="$mewlo_anon" -v o="$oneko_anon" 'BEGIN { printf "| PSS at rest, anonymous part (oneko) | %.1f MB | %.1f MB | %.1f |\n", m / 1024, o / 1024, (o > 0 ? m / o : 0) }'
  awk -v m="$mewlo_file" 'BEGIN { printf "| PSS at rest, file part (libraries, program) | %.1f MB | | |\n", m / 1024 }'
  awk -v m="${idle[0]}" -v o="${idle[1]}" 'BEGIN { printf "| CPU at rest (oneko) | %.2f %% | %.2f %% | %s |\n", m, o, (o > 0 ? sprintf("%.1f", m / o) : "-") }'
  awk -v m="$mewlo_writes" -v o="$oneko_writes" -v s="$seconds" 'BEGIN { printf "| writes to the X server at rest, per second (oneko) | %.1f | %.1f | |\n", m / s, o / s }'
  awk -v m="$mewlo_calls" -v o="$oneko_calls" -v s="$seconds" 'BEGIN { printf "| system calls at rest, per second (oneko) | %.0f | %.0f | %.1f |\n", m / s, o / s, (o > 0 ? m / o : 0) }'
else
  awk -v m="$mewlo_pss" 'BEGIN { printf "| PSS at rest | %.1f MB | | |\n", m / 1024 }'
  awk -v m="${idle[0]}" 'BEGIN { printf "| CPU at rest | %.2f %% | | |\n", m }'
fi
row() { awk -v n="$1" -v m="$2" -v f="$3" 'BEGIN { printf "| %s | %.1f MB | %.1f MB | %.2f |\n", n, m / 1024, f / 1024, (f > 0 ? m / f : 0) }'; }
row "PSS at rest (bare SDL2 window at rest)" "$mewlo_pss" "$floor_pss"
row "PSS at rest, anonymous part (bare SDL2 window)" "$mewlo_anon" "$floor_anon"
row "PSS at rest, file part (bare SDL2 window)" "$mewlo_file" "$floor_file"
row "private memory (USS) at rest (bare SDL2 window)" "$mewlo_uss" "$floor_uss"
row "RSS at rest (bare SDL2 window)" "$mewlo_rss" "$floor_rss"
