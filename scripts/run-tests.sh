#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test headless: once with
# warnings as errors, once with AddressSanitizer and UndefinedBehaviorSanitizer;
# builds the fuzz targets with clang and runs each fuzzer for a minute, while
# the two builds compile; builds the Debian package from the first build
# and checks it; then runs the end-to-end test (a real X server of its own)
# against the build's binary. Tests run side by side, a few more at once than
# there are cores, since many of them wait for events and timers.
# At its end it prints how long each stage took (scripts/stages.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stages.sh
stage_init

stage "install what is missing" bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
# Compiler cache keys relative to this tree, so that another clone of the same
# sources reuses what an earlier build compiled.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
# More tests than cores: a test waiting for a timer or an event leaves its
# core to another.
jobs=$(($(nproc) + 2))
stage "fuzz: configure" cmake --preset fuzz
stage "fuzz: build" cmake --build --preset fuzz

# The fuzzers run for their fixed minute on a core each from the start, beside the
# builds (and, where they are quick, the first tests): a build is not
# disturbed by a neighbour, only slowed. The sanitizer tests and the
# end-to-end test run with nothing beside them. Its output is shown once it
# has ended.
fuzz_log=build/fuzz/fuzz-run.log
(
  start=$SECONDS
  status=0
  # The keys parser's and the lesson reader's fuzzers side by side: one minute for both.
  ctest --test-dir build/fuzz -L fuzz --parallel 2 --output-on-failure >"$fuzz_log" 2>&1 || status=$?
  stage_record "fuzz: run (beside the builds)" $((SECONDS - start)) \
    "$([ "$status" -eq 0 ] && echo ok || echo "FAILED (exit $status)")"
  exit "$status"
) &
fuzz_pid=$!

stage "ci: configure" cmake --preset ci
stage "ci: build" cmake --build --preset ci
stage "ci: tests" ctest --preset ci --parallel "$jobs"
stage "asan: configure" cmake --preset asan
stage "asan: build" cmake --build --preset asan

stage_begin "fuzz: waiting for the run"
fuzz_status=0
wait "$fuzz_pid" || fuzz_status=$?
cat "$fuzz_log"
[ "$fuzz_status" -eq 0 ] || exit "$fuzz_status"
stage_end

stage "asan: tests" ctest --preset asan --parallel "$jobs"

# Packaging: build/ci/deb/vorant_<version>_<arch>.deb. The installed tree's
# launcher and metainfo were validated by the ci tests (label package).
stage_begin "package: build and check (lintian)"
rm -rf build/ci/deb
cpack --config build/ci/CPackConfig.cmake -B build/ci/deb
bash packaging/check-deb.sh build/ci/deb/vorant_*.deb
stage_end

stage "e2e: build's binary" env -u VORANT_BINARY ctest --test-dir build/ci -L e2e --output-on-failure
