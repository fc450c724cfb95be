#!/usr/bin/env bash
# Records docs/session.svg, the animation at the top of the README: the
# program built here, at a terminal, sorting five elements by insertion and
# quitting, typed in by scripts/demo_session.py and recorded with termtosvg.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh demo
cmake --preset release > /dev/null
cmake --build build/release -j "$(nproc)"

# termtosvg needs a terminal of its own to record from; script gives it one,
# also when this runs without.
script -qec "termtosvg docs/session.svg -g 80x32 -t window_frame \
  -c 'python3 scripts/demo_session.py build/release/velmora'" /dev/null < /dev/null > /dev/null
echo "recorded: docs/session.svg"
