#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12; does nothing
# when everything is already there.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config ccache
  # a faster linker for the many test programs
  lld
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # translations (lupdate, lrelease) and SVG pictures
  qt6-tools-dev qt6-l10n-tools qt6-svg-dev
  # Qt's own texts in the interface language (file dialogs, buttons)
  qt6-translations-l10n
  libbenchmark-dev
  # fuzzing: clang with libFuzzer and the sanitizer runtimes
  clang-14 libclang-rt-14-dev
  fonts-dejavu-core fonts-liberation2
  # packaging: dpkg-shlibdeps, the launcher and metainfo validators, file(1),
  # Debian's package checker
  dpkg-dev desktop-file-utils appstream file lintian
  # end-to-end test: X server, input from outside, screenshots
  xvfb xdotool imagemagick
  # the exported handout page, screenshot by a headless browser; the player
  # page driven in it (Selenium, the browser's driver) and checked by tidy
  chromium python3-selenium chromium-driver tidy
  # the handout's PDF read back by the tests: pages, text, images, pixels
  poppler-utils
  # end-to-end test under Wayland: a headless compositor, the Qt platform plugin
  qt6-wayland weston
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
