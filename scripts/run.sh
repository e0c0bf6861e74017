#!/usr/bin/env bash
# Builds roadhaul and plays the whole game as on a phone: the autopilot from the boot scene, through
# the intro (on a fresh store), splash, menu and level selection, every level, back to the menu.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)"
exec build/dev/roadhaul autoplay "$@"
