#!/usr/bin/env bash
# Runs a test executable as a client of a real X server: an Xvfb of its own
# on a free display, of the given size, without a window manager, through
# Qt's xcb platform.
#
#   run_xvfb.sh WIDTHxHEIGHT TEST [ARGS...]
#
# The test learns the screen's size from VORANT_TEST_SCREEN. Exits 77
# (skipped) when Xvfb is not installed; otherwise with the test's status.
set -euo pipefail

size=$1
shift
if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed (scripts/install-deps.sh installs it)"
  exit 77
fi

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# The server ends by itself after this long should this script be killed
# without a chance to stop it.
timeout --kill-after=5 600 Xvfb -displayfd 3 -screen 0 "${size}x24" -dpi 96 -nolisten tcp -noreset \
  3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 150); do
  [ -s "$work/display" ] && break
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "FAIL: Xvfb did not start: $(tail -n 5 "$work/xvfb.log")" >&2
    exit 1
  fi
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "FAIL: Xvfb did not report a display within 15 s" >&2
  exit 1
fi

status=0
env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_AUTO_SCREEN_SCALE_FACTOR -u QT_FONT_DPI \
  -u WAYLAND_DISPLAY -u SESSION_MANAGER \
  DISPLAY=":$(head -n 1 "$work/display")" QT_QPA_PLATFORM=xcb VORANT_TEST_SCREEN="$size" \
  DBUS_SESSION_BUS_ADDRESS=disabled: "$@" || status=$?
exit "$status"
