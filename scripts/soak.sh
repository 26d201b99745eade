#!/usr/bin/env bash
# Clicks the real program for a while under a private Xvfb, a click every
# 700 ms on random points of the cat (a fixed seed), then Esc; reports the exit
# status and any sanitizer or leak report. Use a sanitizer build:
#   scripts/soak.sh build-asan/mewlo 600
set -euo pipefail
program=$(realpath "${1:?program}")
seconds=${2:-600}
display=:$((RANDOM % 200 + 300))
work=$(mktemp -d)
trap 'kill "${xvfb:-}" "${pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

# A run directory of its own: the program with the assets of its build beside it.
cp "$program" "$work/mewlo"
ln -s "$(dirname "$program")/animations" "$work/animations"
ln -s "$(dirname "$program")/sounds" "$work/sounds"
DISPLAY=$display SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null \
  ASAN_OPTIONS=detect_leaks=1 "$work/mewlo" 2>"$work/stderr" &
pid=$!
sleep 2

# The window's outer corner is centred; picture point (x, y) is one pixel in.
left=$(((1024 - 320) / 2)); top=$(((768 - 547) / 2))
RANDOM=2026
end=$((SECONDS + seconds)); clicks=0
while [ $SECONDS -lt $end ]; do
  x=$((left + 1 + 60 + RANDOM % 190)); y=$((top + 1 + 90 + RANDOM % 380))
  DISPLAY=$display xdotool mousemove "$x" "$y" click 1
  clicks=$((clicks + 1))
  sleep 0.7
done
DISPLAY=$display xdotool key Escape
status=0; wait "$pid" || status=$?
pid=
echo "clicks: $clicks, exit status: $status"
if grep -E "ERROR: (Address|Leak)Sanitizer|runtime error" "$work/stderr"; then
  echo "sanitizer reports above"; exit 1
fi
echo "no sanitizer reports"
[ "$status" -eq 0 ]
