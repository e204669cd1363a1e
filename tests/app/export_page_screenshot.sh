#!/usr/bin/env bash
# The exported page as a browser shows it: one screenshot of index.html taken
# by headless Chromium must show the pictures, not a blank page; and the
# handout as Chromium lays it out at the printed A4 width puts at least four
# steps on every printed page but the last (the first one under the heading
# and the legend), as many pages as Chromium's own print to PDF makes.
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

# Four steps a page: the blocks' places at the printed width (A4 less 12 mm
# margins: 703.1 CSS px wide, 1031.8 high), measured by the browser.
handout="$out/handout"
rm -rf "$handout"
"$vorant" --export "$handout" --operation delete-min --seed 8 --count 15
measure="$handout/measure.html"
sed 's|</body>|<style>body{margin:0!important;padding:0!important;max-width:none!important;width:703.1px}</style><script>var o=[];document.querySelectorAll("figure, body > footer").forEach(function(f){var r=f.getBoundingClientRect();o.push(r.top.toFixed(1)+" "+r.bottom.toFixed(1)+(f.tagName=="FOOTER"?" end":""))});var p=document.createElement("pre");p.id="out";p.textContent=o.join(";");document.body.appendChild(p);</script></body>|' \
  "$handout/index.html" > "$measure"
blocks=$(timeout 120 chromium --headless --no-sandbox --disable-gpu --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync \
  --user-data-dir="$profile" --window-size=800,1000 --dump-dom "file://$measure" 2>/dev/null \
  | sed -n 's|.*<pre id="out">\([^<]*\)</pre>.*|\1|p')
rm -f "$measure"
[ -n "$blocks" ] || { echo "the handout's blocks could not be measured"; exit 1; }
# Pages as print breaks them: a block that does not fit moves to the next page.
# The page's end (the result, the totals, the link to costs.csv; marked "end")
# is a block too, but no step: the pages before the last step's hold four.
pages=$(echo "$blocks" | tr ';' '\n' | awk -v h=1031.8 '
  { top = $1; bottom = $2
    if (NR == 1) { start = 0; page = 1; n = 0 }
    if (bottom - start > h) { counts[page] = n; page++; start = top; n = 0 }
    if ($3 != "end") { n++; last = page } }
  END { counts[page] = n
        for (p = 1; p < last; p++) if (counts[p] < 4) { print "page " p " holds " counts[p] " steps"; exit 1 }
        print page }') || { echo "$pages"; exit 1; }
rm -f "$out/handout.pdf"
timeout 120 chromium --headless --no-sandbox --disable-gpu --no-first-run --no-pdf-header-footer \
  --disable-background-networking --disable-component-update --disable-sync \
  --user-data-dir="$profile" --print-to-pdf="$out/handout.pdf" "file://$handout/index.html" >/dev/null 2>&1 || true
printed=$(grep -ao '/Count [0-9]*' "$out/handout.pdf" | head -1 | cut -d' ' -f2)
[ "$printed" = "$pages" ] || { echo "printed $printed pages, measured $pages"; exit 1; }
echo "handout: $(echo "$blocks" | tr ';' '\n' | grep -vc ' end$') steps on $pages A4 pages"
