#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup
scripts/build
export QT_QPA_PLATFORM=offscreen
cd "${TAVOLIN_BUILD_DIR:-build}"
ctest --output-on-failure --timeout 600 -j"$(nproc)"
