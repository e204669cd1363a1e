#!/usr/bin/env bash
# The exported page as a browser shows it: one screenshot of index.html taken
# by headless Chromium must show the pictures, not a blank page; and the
# handout as Chromium lays it out at the printed A4 width puts the steps a
# page promises on every printed page but the last (the first one fewer,
# under the heading and the legend), as many pages as Chromium's own print to
# PDF makes.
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

# Steps a page: the blocks' places at the printed text width, measured by the
# browser. A4 less 12 mm margins is 703.1 x 1031.8 CSS px upright, the other
# way round when the page asks for landscape; a page holds at least three
# steps whose pictures stand beside the pseudocode, one whose picture takes
# the width (the first page one fewer, under the heading and the legend).
check_pages() {
  local handout=$1
  local width=703.1 height=1031.8 least=3
  if grep -q 'size: A4 landscape' "$handout/index.html"; then width=1031.8; height=703.1; fi
  grep -q 'grid-template-columns: 1fr;' "$handout/index.html" && least=1
  local measure="$handout/measure.html"
  sed "s|</body>|<style>body{margin:0!important;padding:0!important;max-width:none!important;width:${width}px}</style><script>var o=[];document.querySelectorAll(\"figure, body > footer\").forEach(function(f){var r=f.getBoundingClientRect();o.push(r.top.toFixed(1)+\" \"+r.bottom.toFixed(1)+(f.tagName==\"FOOTER\"?\" end\":\"\"))});var p=document.createElement(\"pre\");p.id=\"out\";p.textContent=o.join(\";\");document.body.appendChild(p);</script></body>|" \
    "$handout/index.html" > "$measure"
  local blocks
  blocks=$(timeout 120 chromium --headless --no-sandbox --disable-gpu --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$profile" --window-size=1100,1000 --dump-dom "file://$measure" 2>/dev/null \
    | sed -n 's|.*<pre id="out">\([^<]*\)</pre>.*|\1|p')
  rm -f "$measure"
  [ -n "$blocks" ] || { echo "the handout's blocks could not be measured"; return 1; }
  # Pages as print breaks them: a block that does not fit moves to the next
  # page. The page's end (the result, the totals, the link to costs.csv;
  # marked "end") is a block too, but no step.
  local pages
  pages=$(echo "$blocks" | tr ';' '\n' | awk -v h="$height" -v least="$least" '
    { top = $1; bottom = $2
      if (NR == 1) { start = 0; page = 1; n = 0 }
      if (bottom - start > h) { counts[page] = n; page++; start = top; n = 0 }
      if ($3 != "end") { n++; last = page } }
    END { counts[page] = n
          for (p = 1; p < last; p++) if (counts[p] < least - (p == 1)) { print "page " p " holds " counts[p] " steps"; exit 1 }
          print page }') || { echo "$pages"; return 1; }
  rm -f "$handout.pdf"
  timeout 120 chromium --headless --no-sandbox --disable-gpu --no-first-run --no-pdf-header-footer \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$profile" --print-to-pdf="$handout.pdf" "file://$handout/index.html" >/dev/null 2>&1 || true
  local printed
  # The page tree's root counts every page: the largest /Count.
  printed=$(grep -ao '/Count [0-9]*' "$handout.pdf" | cut -d' ' -f2 | sort -n | tail -1)
  [ "$printed" = "$pages" ] || { echo "printed $printed pages, measured $pages"; return 1; }
  echo "handout: $(echo "$blocks" | tr ';' '\n' | grep -vc ' end$') steps on $pages A4 pages (at least $least a page)"
}

# Sixteen nodes: landscape, a step a page; five: three beside the pseudocode.
rm -rf "$out/handout" "$out/handout-small"
"$vorant" --export "$out/handout" --operation delete-min --seed 8 --count 15
"$vorant" --export "$out/handout-small" --operation insert --seed 3 --count 5
check_pages "$out/handout"
check_pages "$out/handout-small"
