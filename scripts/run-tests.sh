#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test headless: once with
# warnings as errors, once with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
cmake --workflow --preset ci
cmake --workflow --preset asan
