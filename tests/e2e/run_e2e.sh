#!/usr/bin/env bash
# End-to-end run of the application in an X server of its own, without a
# window manager: waits for the main window, checks the first picture, then
# runs "Поиск минимума" and "Вставка элемента" to their end with mouse clicks
# and key presses sent from outside, checking the picture after every step,
# and closes the window with Esc. The pictures of the first find-minimum and
# the first insertion must also be, pixel for pixel, the pictures the program
# composes at the screen's scale (its --export at --scale SCALE from the same
# seed): keys drawn at the screen's resolution, nothing enlarged.
#
#   run_e2e.sh SCALE APP SCREENCHECK WORKDIR
#
# SCALE is passed to the application as QT_SCALE_FACTOR. VORANT_BINARY, when
# set, replaces APP (to test an installed /usr/bin/vorant). Screenshots, the
# application's output and, on failure, images with the differing pixels
# marked in magenta are left in WORKDIR. Exits 77 when a tool is missing.
set -euo pipefail
export LC_ALL=C.UTF-8

scale=$1
app=${VORANT_BINARY:-$2}
check=$3
work=$4
title="Визуализатор операций с биномиальными кучами"
seed=4711 # the window's heaps and the exported pictures come from the same seed
wait_seconds=15 # for any one thing to appear on the screen
# The X server and the application end by themselves after this long, should
# this script be killed without a chance to stop them.
lifetime=(timeout --kill-after=5 240)

for tool in Xvfb xdotool import; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

rm -rf "$work"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
if [ "$scale" = 1 ]; then screen_w=1600 screen_h=1000; else screen_w=2600 screen_h=1400; fi

xvfb_pid=""
app_pid=""
step=0

# shellcheck source=processes.sh
source "$(dirname "${BASH_SOURCE[0]}")/processes.sh"
cleanup() {
  [ -z "$app_pid" ] || stop "$app_pid"
  [ -z "$xvfb_pid" ] || stop "$xvfb_pid"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

fail() {
  echo "FAIL (scale $scale): $*" >&2
  if [ -s "$work/app.log" ]; then
    echo "--- application output (last 20 lines):" >&2
    tail -n 20 "$work/app.log" >&2
  fi
  echo "--- screenshots and logs in $work" >&2
  exit 1
}
app_alive() {
  kill -0 "$app_pid" 2>/dev/null || fail "the application exited early"
}

# --- X server on a free display ----------------------------------------------
"${lifetime[@]}" Xvfb -displayfd 3 -screen 0 "${screen_w}x${screen_h}x24" -dpi 96 -wr -nolisten tcp -noreset \
  3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq $((wait_seconds * 10))); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(tail -n 5 "$work/xvfb.log")"
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not report a display within $wait_seconds s"
export DISPLAY=":$(head -n 1 "$work/display")"
echo "X server on $DISPLAY, ${screen_w}x${screen_h}, application $app, scale $scale"

# --- the application -----------------------------------------------------------
[ -x "$app" ] || fail "no application binary at $app"
env -u QT_SCREEN_SCALE_FACTORS -u QT_AUTO_SCREEN_SCALE_FACTOR -u QT_FONT_DPI -u SESSION_MANAGER \
  QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" DBUS_SESSION_BUS_ADDRESS=disabled: XDG_CONFIG_HOME="$work/config" \
  "${lifetime[@]}" "$app" --seed "$seed" >"$work/app.log" 2>&1 &
app_pid=$!

# The same operations' pictures composed by the program at the screen's scale.
for operation in find-min insert; do
  env -u QT_SCALE_FACTOR "$app" --export "$work/composed-$operation" --operation "$operation" \
    --seed "$seed" --scale "$scale" --format png >"$work/export-$operation.log" 2>&1 ||
    fail "--export of $operation failed: $(tail -n 3 "$work/export-$operation.log")"
done

window=$(timeout "$wait_seconds" xdotool search --sync --onlyvisible --name "$title" 2>/dev/null | head -n 1) ||
  true
[ -n "$window" ] || { app_alive; fail "no window named \"$title\" within $wait_seconds s"; }
app_alive
xdotool windowfocus --sync "$window" 2>/dev/null || true

# --- helpers ---------------------------------------------------------------------
# expect NAME [--same PNG] PICTURE-OPTIONS...: screenshots until the frame
# shows the picture described (and, with --same, exactly the pixels of PNG),
# for at most $wait_seconds; sets the variables the checker prints.
expect() {
  local name=$1 same=""
  shift
  if [ "${1:-}" = --same ]; then
    same=$2
    shift 2
    [ -s "$same" ] || fail "no composed picture $same"
  fi
  step=$((step + 1))
  local shot out
  shot=$(printf '%s/%02d-%s.png' "$work" "$step" "$name")
  local deadline=$((SECONDS + wait_seconds)) tries=0
  while :; do
    tries=$((tries + 1))
    app_alive
    import -window root "$shot" || fail "no screenshot of $DISPLAY"
    if out=$(QT_QPA_PLATFORM=offscreen "$check" picture "$shot" "$scale" "$@" --diff "${shot%.png}-diff.png" \
      2>"$work/check.err") &&
      { [ -z "$same" ] || QT_QPA_PLATFORM=offscreen "$check" same "$shot" "$scale" "$same" \
        --diff "${shot%.png}-same.png" 2>"$work/check.err"; }; then
      eval "$out"
      echo "ok $step: $name (${SECONDS}s, $tries screenshot(s))"
      return 0
    fi
    [ $SECONDS -lt $deadline ] || break
    sleep 0.2
  done
  cat "$work/check.err" >&2
  fail "step $step ($name): the picture in $shot is not the expected one ($*)"
}

# click ID: a left click in the middle of the main window's control ID, then
# the pointer leaves the window so that nothing hovers over it.
click() {
  local x="CTRL_$1_X" y="CTRL_$1_Y"
  [ -n "${!x:-}" ] || fail "control $1 not found in the window's layout"
  timeout 5 xdotool mousemove --sync "${!x}" "${!y}" click 1 || fail "cannot click control $1"
  timeout 5 xdotool mousemove --sync $((screen_w - 1)) $((screen_h - 1)) || fail "cannot move the pointer"
}
key() { timeout 5 xdotool key --clearmodifiers "$@" || fail "cannot press $*"; }

# Visible top-level windows; a drop-down list is one while it is open.
windows() { xdotool search --onlyvisible --name '' 2>/dev/null | wc -l; }
# wait_windows TEST N WHAT: until the count of windows passes `[ count TEST N ]`.
wait_windows() {
  local deadline=$((SECONDS + wait_seconds))
  until [ "$(windows)" "$1" "$2" ]; do
    [ $SECONDS -lt $deadline ] || fail "$3 within $wait_seconds s"
    sleep 0.1
  done
}

readonly OK_START=1007 STEP=1002 COMBO=1000

# --- the first picture: a random heap of 10 nodes, trees of orders 1 and 3 ---
expect start --main 1,3 --marks gg
QT_QPA_PLATFORM=offscreen "$check" locate "$(ls "$work"/01-start.png)" "$scale" >"$work/layout.sh" ||
  fail "cannot locate the window's controls"
# shellcheck disable=SC1091
. "$work/layout.sh"
echo "frame at ${FRAME_X},${FRAME_Y}, ${FRAME_W}x${FRAME_H} screen pixels"

# --- "Поиск минимума" (selected at start): Ok, then ">>" by mouse and by key -----
click $OK_START
expect findmin-start --same "$work/composed-find-min/step-00.png" --main 1,3 --marks Bg
click $STEP
expect findmin-step1 --same "$work/composed-find-min/step-01.png" --main 1,3 --marks '?!' --red-count 1
minimum=$RED_ROOTS
key space # ">>" has the focus since the click
expect findmin-done --same "$work/composed-find-min/step-02.png" --main 1,3 --marks '??' --red-count 1
[ "$RED_ROOTS" = "$minimum" ] || fail "the minimum moved from root $minimum to root $RED_ROOTS at the last step"

# --- "Вставка элемента": chosen in the drop-down list with the keyboard ---------
shown=$(windows)
click $COMBO
wait_windows -gt "$shown" "the operation list did not open"
key Down Down Return
wait_windows -eq "$shown" "the operation list did not close"
click $OK_START
expect insert-start --same "$work/composed-insert/step-00.png" --main 1,3 --marks gg --second 0
click $STEP
expect insert-merged --same "$work/composed-insert/step-01.png" --main 0,1,3 --marks ggg
key space
expect insert-done --same "$work/composed-insert/step-02.png" --main 0,1,3 --marks ggg
# Ok only works when the operation has finished: a second insertion starts.
click $OK_START
expect insert2-start --main 0,1,3 --marks ggg --second 0
click $STEP
expect insert2-merged --main 0,0,1,3 --marks gggg
key space
expect insert2-link1 --main 1,1,3 --marks ggg
key space
expect insert2-done --main 2,3 --marks gg
click $OK_START
expect insert3-start --main 2,3 --marks gg --second 0

# --- Esc closes the window and ends the application ---------------------------
key Escape
for _ in $(seq $((wait_seconds * 10))); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the application is still running $wait_seconds s after Esc"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the application exited with status $status"
echo "PASS (scale $scale): $step pictures checked"
