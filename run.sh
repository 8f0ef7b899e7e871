#!/usr/bin/env bash
# Sets up what is missing, builds, and starts Tavolin. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup
scripts/build
exec build/app/tavolin "$@"
