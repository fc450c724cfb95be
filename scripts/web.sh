#!/usr/bin/env bash
# Builds the browser edition, build/web/velmora.html, with Debian's
# Emscripten, and runs its tests in headless Chromium: installs emscripten,
# chromium and node from Debian's packages, then the native tree's
# session_transcripts, which the tests match, then the `web` workflow
# (configure, which installs xterm.js and the test drivers from npm's lock
# file, build, test).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh web
export CMAKE_BUILD_PARALLEL_LEVEL=$(nproc)
cmake --preset gcc > /dev/null
cmake --build --preset gcc --target session_transcripts
cmake --workflow --preset web
