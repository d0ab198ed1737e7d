#!/usr/bin/env bash
# Builds Tessaline and starts the editor (pass 250 to start the earlier build TSL-250).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
cd "$root"
cmake --preset release > /dev/null
cmake --build --preset release
program="$root/build/release/bin/tessaline"
if [ "${1:-}" = "250" ]; then
    program="$root/build/release/bin/tessaline-250"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found (DISPLAY is not set). To run the editor anyway, under a virtual" >&2
    echo "display:  xvfb-run -a $program" >&2
    exit 2
fi
exec "$program"
