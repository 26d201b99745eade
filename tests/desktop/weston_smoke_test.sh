#!/usr/bin/env bash
# The program under a headless Weston: through XWayland, and asked for SDL's
# Wayland driver, which dies on a compositor without outputs, so the program
# says so in one line and shows its window through XWayland. Each run shows
# the window and ends with status 0 on the system's close request.
# Usage: weston_smoke_test.sh PROGRAM
set -euo pipefail
program=$1
command -v weston >/dev/null || { echo "weston is not installed"; exit 77; }

work=$(mktemp -d)
chmod 700 "$work"
socket=wayland-mewlo-$$
weston_pid=
trap '[ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT

XDG_RUNTIME_DIR=$work weston --backend=headless-backend.so --socket="$socket" --xwayland \
  --width=1024 --height=768 --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
display=
for _ in $(seq 100); do
  display=$(grep -o 'listening on display :[0-9]*' "$work/weston.log" | grep -o ':[0-9]*' || true)
  [ -n "$display" ] && [ -S "$work/$socket" ] && break
  sleep 0.1
done
[ -n "$display" ] || { echo "weston did not start:"; cat "$work/weston.log"; exit 1; }

failures=0
run() {  # name, then extra environment
  local name=$1; shift
  env XDG_RUNTIME_DIR="$work" WAYLAND_DISPLAY="$socket" DISPLAY="$display" SDL_AUDIODRIVER=dummy "$@" \
    "$program" 2>"$work/stderr" &
  local pid=$! window= status=0
  window=$(DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --name '^MewloPC' 2>/dev/null | head -n1) || true
  if [ -z "$window" ]; then
    echo "FAIL $name: no window"; kill "$pid" 2>/dev/null; wait "$pid" || true
    cat "$work/stderr"; failures=$((failures + 1)); return
  fi
  # XWayland on a headless compositor crashes on injected input (no seat):
  # the end comes as the system's close request, SIGTERM.
  kill -TERM "$pid"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL $name: still running after SIGTERM"; kill -KILL "$pid"; wait "$pid" || true
    failures=$((failures + 1)); return
  fi
  wait "$pid" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAIL $name: exit status $status"; cat "$work/stderr"; failures=$((failures + 1)); return
  fi
  echo "ok $name"
  sed 's/^/  stderr: /' "$work/stderr"
}

run "through XWayland"
run "asked for the Wayland driver" SDL_VIDEODRIVER=wayland
# What this compositor does to SDL's Wayland driver decides which line shows.
if ! grep -qE "using XWayland|^$" "$work/stderr" && [ -s "$work/stderr" ]; then
  echo "FAIL unexpected output asked for the Wayland driver:"; cat "$work/stderr"; failures=$((failures + 1))
fi
[ $failures -eq 0 ] && echo "2 passed, 0 failed" || echo "$((2 - failures)) passed, $failures failed"
[ $failures -eq 0 ]
