#!/usr/bin/env bash
# Checks a built Debian package: its control fields, that it carries the
# binary, the launcher, the metainfo and the documentation Debian asks for
# under /usr, and lintian's verdict (errors fail, warnings and notes are shown).
#   check-deb.sh PATH/vorant_<version>_<arch>.deb
set -euo pipefail
deb=$1
failed=0
fail() { echo "FAIL: $*"; failed=1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vorant ] || fail "Package is '$(field Package)'"
[ "$(field Section)" = education ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
# Package names alone, one a line, without version constraints.
names=$(tr ',|' '\n\n' <<<"$depends" | sed -e 's/(.*)//' -e 's/[[:space:]]//g')
[ "$(field Recommends)" = qt6-wayland ] || fail "Recommends is '$(field Recommends)'"
for dep in fonts-dejavu-core fonts-liberation2 libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
  grep -qxF -- "$dep" <<<"$names" || fail "Depends lacks $dep: $depends"
done

files=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for f in ./usr/bin/vorant \
         ./usr/share/applications/io.github.vorant.Vorant.desktop \
         ./usr/share/metainfo/io.github.vorant.Vorant.metainfo.xml \
         ./usr/share/doc/vorant/copyright \
         ./usr/share/doc/vorant/changelog.Debian.gz \
         ./usr/share/man/man1/vorant.1.gz \
         ./usr/share/mime/packages/io.github.vorant.Vorant.xml \
         ./usr/share/vorant/lessons/ru/01-insert-binary-counter.vorant \
         ./usr/share/vorant/lessons/en/01-insert-binary-counter.vorant; do
  grep -qx -- "$f" <<<"$files" || fail "$f not in the package"
done

if command -v lintian >/dev/null; then
  # Root is fine here: lintian only unpacks the archive into a scratch directory.
  status=0
  report=$(lintian --display-info --fail-on error "$deb" 2>&1) || status=$?
  grep -v '^running with root privileges' <<<"$report" || true
  { [ $status -eq 0 ] && ! grep -q '^E: ' <<<"$report"; } || fail "lintian reports errors"
else
  fail "lintian is not installed (scripts/install-deps.sh installs it)"
fi

[ $failed -eq 0 ] && echo "$(basename "$deb") OK: $depends"
exit $failed
