#!/usr/bin/env bash
# Installs a build tree into a scratch root, then checks that every file a
# desktop needs is in place and that the launcher and the AppStream metainfo
# pass Debian's validators.
#   check-install.sh SOURCE_DIR BUILD_DIR SCRATCH_DIR APP_ID
# Exit status 77 (skipped) when a validator is not installed.
set -euo pipefail
src=$1 build=$2 scratch=$3 id=$4

for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

rm -rf "$scratch"
mkdir -p "$scratch"
DESTDIR="$scratch" cmake --install "$build" --prefix /usr >"$scratch.log" 2>&1 || {
  cat "$scratch.log"; echo "FAIL: cmake --install"; exit 1; }
root=$scratch/usr

failed=0
fail() { echo "FAIL: $*"; failed=1; }

desktop=$root/share/applications/$id.desktop
metainfo=$root/share/metainfo/$id.metainfo.xml
[ -x "$root/bin/vorant" ] || fail "bin/vorant missing or not executable"
[ -f "$desktop" ] || fail "share/applications/$id.desktop missing"
[ -f "$metainfo" ] || fail "share/metainfo/$id.metainfo.xml missing"

# Icons: every size drawn in the sources is installed, as a PNG of that size.
for size in 16x16 32x32 48x48; do
  rel=share/icons/hicolor/$size/apps/vorant.png
  if [ -f "$src/res/icons/hicolor/$size/apps/vorant.png" ]; then
    if [ ! -f "$root/$rel" ]; then
      fail "$rel missing"
    elif ! file -b "$root/$rel" | grep -q "PNG image data, ${size/x/ x }"; then
      fail "$rel is not a ${size} PNG: $(file -b "$root/$rel")"
    fi
  else
    echo "note: res/icons/hicolor/$size/apps/vorant.png not drawn yet, not installed"
  fi
done

if [ -f "$desktop" ]; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
  grep -qx 'Exec=vorant %f' "$desktop" || fail "launcher does not run vorant with the file opened"
  grep -qx 'MimeType=application/x-vorant-lesson;' "$desktop" || fail "launcher does not open lessons"
  grep -qx 'Icon=vorant' "$desktop" || fail "launcher does not name icon vorant"
  grep -q '^Name\[ru\]=' "$desktop" || fail "launcher has no Russian name"
fi
if [ -f "$metainfo" ]; then
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate $metainfo"
  # The tree as a whole: the metainfo's launchable names the installed launcher.
  appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree $root"
fi

# The lesson file type, and the lessons that come with the program in both languages.
mime=$root/share/mime/packages/$id.xml
[ -f "$mime" ] || fail "share/mime/packages/$id.xml missing"
if [ -f "$mime" ] && command -v xmllint >/dev/null; then
  xmllint --noout "$mime" || fail "$mime is not well-formed"
fi
grep -q 'glob pattern="\*.vorant"' "$mime" 2>/dev/null || fail "the file type has no *.vorant glob"
for lang in ru en; do
  count=$(find "$root/share/vorant/lessons/$lang" -name '*.vorant' 2>/dev/null | wc -l)
  [ "$count" -eq 4 ] || fail "share/vorant/lessons/$lang holds $count lessons, not 4"
done

# Debian's documentation: copyright, changelog, and a manual page that covers
# every option --help lists; the metainfo's release is the program's version.
for rel in share/doc/vorant/copyright share/doc/vorant/changelog.Debian.gz share/man/man1/vorant.1.gz; do
  [ -f "$root/$rel" ] || fail "$rel missing"
done
man=$root/share/man/man1/vorant.1.gz
if [ -x "$root/bin/vorant" ] && [ -f "$man" ]; then
  help=$("$root/bin/vorant" --help) || fail "vorant --help failed"
  page=$(zcat "$man" | sed 's/\\-/-/g')
  for option in $(grep -oE -- '--[a-z]+(-[a-z]+)*' <<<"$help" | sort -u); do
    grep -qF -- "$option" <<<"$page" || fail "manual page lacks $option"
  done
  version=$("$root/bin/vorant" --version | awk '{print $2}')
  [ -f "$metainfo" ] && { grep -q "<release version=\"$version\"" "$metainfo" \
    || fail "metainfo has no release $version"; }
fi

[ $failed -eq 0 ] && echo "installed tree OK: $(cd "$root" && find . -type f | sort | tr '\n' ' ')"
exit $failed
