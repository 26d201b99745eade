#!/usr/bin/env bash
# How the real program ends, many times over, on a private Xvfb:
#   lost display, idle      the X server killed while the cat rests
#   lost display, mid-action the X server killed during the eat/drink frames
#   Esc after a click       under openbox, Esc right after a click on the cat
# Prints, per kind, the exit statuses seen, how long the program took to end
# after the kill or the key (median and largest, ms), runs that did not end
# within 5 s (then killed), and runs whose stderr said anything unexpected (a
# lost display: anything but our one line; a close: anything at all).
#   scripts/desktop_stress.sh build/mewlo 30
set -euo pipefail
program=$(realpath "${1:?program}")
rounds=${2:-30}
work=$(mktemp -d)
display_number= display=
xvfb= pid= wm=
cleanup() {
  for p in $pid $wm $xvfb; do kill -9 "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  [ -z "$display_number" ] || rm -f "/tmp/.X$display_number-lock" "/tmp/.X11-unix/X$display_number"
  rm -rf "$work"
}
trap cleanup EXIT

cp "$program" "$work/mewlo"
ln -s "$(dirname "$program")/animations" "$work/animations"
ln -s "$(dirname "$program")/sounds" "$work/sounds"
left=$(((1024 - 320) / 2)); top=$(((768 - 547) / 2))
mouth_x=$((left + 1 + 160)); mouth_y=$((top + 1 + 220))

now_ms() { echo $(($(date +%s%N) / 1000000)); }

start_server() {
  # The server picks a free display number itself and says which.
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 200); do
    if [ -s "$work/display" ]; then
      display_number=$(head -1 "$work/display"); display=:$display_number
      return
    fi
    sleep 0.05
  done
  echo "Xvfb did not start" >&2; exit 1
}
kill_server() {
  kill -9 "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=
  # A killed server leaves its lock and socket behind.
  rm -f "/tmp/.X$display_number-lock" "/tmp/.X11-unix/X$display_number"
}
start_program() {
  DISPLAY=$display SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null \
    "$work/mewlo" 2>"$work/stderr" &
  pid=$!
  # Windows come and go under a window manager while xdotool looks: ask again.
  for _ in $(seq 200); do
    DISPLAY=$display xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 && return
    sleep 0.05
  done
  echo "no window on $display (server alive: $(kill -0 "$xvfb" 2>&1 && echo yes); xdpyinfo: $(xdpyinfo -display "$display" 2>&1 | head -2)); the program said: $(cat "$work/stderr")" >&2; exit 1
}
# Waits up to 5 s for the program to end; sets $status (or "hung") and $took (ms).
wait_program() {
  local from=$1 deadline=$(($(now_ms) + 5000))
  while kill -0 "$pid" 2>/dev/null && [ "$(now_ms)" -lt "$deadline" ]; do sleep 0.005; done
  took=$(($(now_ms) - from))
  if kill -0 "$pid" 2>/dev/null; then
    kill -9 "$pid"; wait "$pid" 2>/dev/null || true; status=hung
  else
    status=0; wait "$pid" || status=$?
  fi
  pid=
}
# Lines of stderr other than the disk audio driver's notes and `allowed`.
unexpected() {
  grep -vE "SDL disk i/o audio driver|Writing to file \[" "$work/stderr" | grep -cvxF "${1:-}" || true
}

report() {
  local name=$1 statuses=$2 times=$3 wordy=$4
  local sorted; sorted=$(tr ' ' '\n' <<<"$times" | sed '/^$/d' | sort -n)
  local count; count=$(wc -l <<<"$sorted")
  printf '%-26s runs %3d  statuses: %s  ms to end: median %s, largest %s  unexpected stderr: %d\n' \
    "$name" "$count" "$(tr ' ' '\n' <<<"$statuses" | sed '/^$/d' | sort | uniq -c | awk '{printf "%s×%s ", $1, $2}')" \
    "$(sed -n "$(((count + 1) / 2))p" <<<"$sorted")" "$(tail -1 <<<"$sorted")" "$wordy"
}

for kind in idle mid-action; do
  statuses= times= wordy=0
  for _ in $(seq "$rounds"); do
    start_server
    start_program
    if [ "$kind" = mid-action ]; then
      DISPLAY=$display xdotool mousemove "$mouth_x" "$mouth_y" click 1
      sleep "0.$((RANDOM % 4 + 1))"
    else
      sleep "0.$((RANDOM % 8 + 2))"
    fi
    from=$(now_ms)
    kill_server
    wait_program "$from"
    statuses+=" $status"; times+=" $took"
    if [ "$(unexpected "mewlo: lost the connection to the display")" -ne 0 ]; then
      wordy=$((wordy + 1))
      [ "$wordy" -gt 1 ] || { echo "status $status, stderr:"; sed 's/^/  /' "$work/stderr"; }
    fi
  done
  report "lost display, $kind" "$statuses" "$times" "$wordy"
done

start_server
XDG_CONFIG_HOME=$work XDG_CACHE_HOME=$work DISPLAY=$display openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do
  DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
  sleep 0.05
done
statuses= times= wordy=0
for _ in $(seq "$rounds"); do
  start_program
  DISPLAY=$display xdotool mousemove "$mouth_x" "$mouth_y" click 1 key Escape
  from=$(now_ms)
  wait_program "$from"
  statuses+=" $status"; times+=" $took"
  if [ "$(unexpected)" -ne 0 ]; then
    wordy=$((wordy + 1))
    [ "$wordy" -gt 1 ] || { echo "status $status, stderr:"; sed 's/^/  /' "$work/stderr"; }
  fi
done
report "Esc after a click (openbox)" "$statuses" "$times" "$wordy"
