#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test headless: once with
# warnings as errors, once with AddressSanitizer and UndefinedBehaviorSanitizer;
# builds the fuzz targets with clang and runs each fuzzer for a minute;
# then builds the Debian package from the first build, checks it, and runs the
# end-to-end test (a real X server of its own) against the build's binary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
# Compiler cache keys relative to this tree, so that another clone of the same
# sources reuses what an earlier build compiled.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
cmake --workflow --preset ci
cmake --workflow --preset asan
cmake --preset fuzz
cmake --build --preset fuzz
ctest --test-dir build/fuzz -L fuzz --output-on-failure

# Packaging: build/ci/deb/vorant_<version>_<arch>.deb. The installed tree's
# launcher and metainfo were validated by the ci tests (label package).
rm -rf build/ci/deb
cpack --config build/ci/CPackConfig.cmake -B build/ci/deb
bash packaging/check-deb.sh build/ci/deb/vorant_*.deb

env -u VORANT_BINARY ctest --test-dir build/ci -L e2e --output-on-failure
