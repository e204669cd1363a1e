#!/usr/bin/env bash
# End-to-end run of the application as a Wayland client: a headless weston
# compositor of its own (pixman renderer, --debug for the screenshooter), the
# application with QT_QPA_PLATFORM=wayland, then screenshots until the main
# window shows its first picture (a random heap of 10 nodes, trees of orders
# 1 and 3, in its black frame, every pixel checked by the screen checker).
#
#   run_wayland.sh APP SCREENCHECK WORKDIR
#
# VORANT_BINARY, when set, replaces APP. Exits 77 when weston, its
# screenshooter or the Qt Wayland platform plugin is missing.
#
# A Wayland client cannot place its own window: the compositor decides, so
# the checker finds the frame wherever it is on the screenshot.
set -euo pipefail
export LC_ALL=C.UTF-8

app=${VORANT_BINARY:-$1}
check=$2
work=$3
wait_seconds=15
lifetime=(timeout --kill-after=5 120)
screen_w=1600 screen_h=1000

for tool in weston weston-screenshooter; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

rm -rf "$work"
mkdir -p "$work/runtime" "$work/config"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
# The remembered zoom of whoever runs the test must not change the window.
export XDG_CONFIG_HOME="$work/config"
socket="vorant-e2e-$$"

weston_pid=""
app_pid=""
# shellcheck source=processes.sh
source "$(dirname "${BASH_SOURCE[0]}")/processes.sh"
cleanup() {
  [ -z "$app_pid" ] || stop "$app_pid"
  [ -z "$weston_pid" ] || stop "$weston_pid"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

fail() {
  echo "FAIL (wayland): $*" >&2
  for log in app weston; do
    if [ -s "$work/$log.log" ]; then
      echo "--- $log output (last 20 lines):" >&2
      tail -n 20 "$work/$log.log" >&2
    fi
  done
  echo "--- screenshots and logs in $work" >&2
  exit 1
}

# --- the compositor --------------------------------------------------------------
"${lifetime[@]}" weston --backend=headless-backend.so --use-pixman --debug --idle-time=0 \
  --socket="$socket" --width="$screen_w" --height="$screen_h" >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq $((wait_seconds * 10))); do
  [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || fail "weston did not start"
  sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "weston did not open its socket within $wait_seconds s"
export WAYLAND_DISPLAY="$socket"
echo "weston on $socket, ${screen_w}x${screen_h}, application $app"

# --- the application -----------------------------------------------------------------
[ -x "$app" ] || fail "no application binary at $app"
env -u DISPLAY -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_AUTO_SCREEN_SCALE_FACTOR -u QT_FONT_DPI \
  -u SESSION_MANAGER QT_QPA_PLATFORM=wayland DBUS_SESSION_BUS_ADDRESS=disabled: \
  "${lifetime[@]}" "$app" >"$work/app.log" 2>&1 &
app_pid=$!

# --- screenshots until the first picture shows -----------------------------------------
shot_dir="$work/shots"
mkdir -p "$shot_dir"
deadline=$((SECONDS + wait_seconds))
tries=0
while :; do
  tries=$((tries + 1))
  if ! kill -0 "$app_pid" 2>/dev/null; then
    if grep -q 'Could not find the Qt platform plugin "wayland"' "$work/app.log" 2>/dev/null; then
      echo "SKIP: the Qt Wayland platform plugin is not installed (qt6-wayland)"
      exit 77
    fi
    fail "the application exited early"
  fi
  rm -f "$shot_dir"/*.png
  (cd "$shot_dir" && timeout 10 weston-screenshooter >>"$work/screenshooter.log" 2>&1) ||
    fail "weston-screenshooter failed: $(tail -n 3 "$work/screenshooter.log")"
  shot=$(ls "$shot_dir"/*.png 2>/dev/null | head -n 1)
  [ -n "$shot" ] || fail "weston-screenshooter wrote no image"
  if QT_QPA_PLATFORM=offscreen "$check" picture "$shot" 1 --main 1,3 --marks gg \
    --diff "$work/start-diff.png" >"$work/check.out" 2>"$work/check.err"; then
    cp "$shot" "$work/start.png"
    echo "ok: the main window shows its heap (${SECONDS}s, $tries screenshot(s))"
    break
  fi
  cp "$shot" "$work/last.png"
  [ $SECONDS -lt $deadline ] || { cat "$work/check.err" >&2; fail "the first picture did not appear (see last.png)"; }
  sleep 0.3
done

stop "$app_pid"
app_pid=""
echo "PASS (wayland)"
