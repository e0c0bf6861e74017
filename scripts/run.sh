#!/usr/bin/env bash
# Builds roadhaul and plays the game: the autopilot from the boot scene.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)"
exec build/dev/roadhaul autoplay "$@"
