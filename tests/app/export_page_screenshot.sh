#!/usr/bin/env bash
# The exported page as a browser shows it: one screenshot of index.html taken
# by headless Chromium must show the pictures, not a blank page.
# Usage: export_page_screenshot.sh VORANT_BINARY [OUT_DIR]
# Exit 77 (skipped) when Chromium or ImageMagick's identify is missing.
set -euo pipefail
vorant=$1
out=${2:-$(mktemp -d)}
command -v chromium >/dev/null || { echo "chromium is not installed"; exit 77; }
command -v identify >/dev/null || { echo "identify (ImageMagick) is not installed"; exit 77; }

profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
rm -rf "$out/page"
"$vorant" --export "$out/page" --operation delete-min --seed 7 --count 16 --format png,svg

rm -f "$out/page.png"
timeout 120 chromium --headless --no-sandbox --disable-gpu --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync \
  --user-data-dir="$profile" --screenshot="$out/page.png" --window-size=1200,1600 \
  "file://$out/page/index.html" >/dev/null 2>&1 || true
[ -s "$out/page.png" ] || { echo "no screenshot was taken"; exit 1; }

size=$(identify -format '%w %h' "$out/page.png")
[ "$size" = "1200 1600" ] || { echo "screenshot is $size, not 1200 1600"; exit 1; }
# A blank page is one colour; the pictures bring black lines and coloured boxes.
deviation=$(identify -format '%[fx:standard_deviation]' "$out/page.png")
awk -v d="$deviation" 'BEGIN { exit !(d > 0.05) }' || { echo "screenshot looks blank (deviation $deviation)"; exit 1; }
echo "screenshot $out/page.png, deviation $deviation"
