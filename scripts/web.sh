#!/usr/bin/env bash
# Builds the browser edition, build/web/velmora.html, with Debian's
# Emscripten, and runs its tests in headless Chromium: installs emscripten,
# chromium and node from Debian's packages and xterm.js and the test driver
# from npm's lock file, then the native tree's session_transcripts, which the
# tests match, then the `web` workflow (configure, build, test).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh web
npm ci --prefix web --no-audit --no-fund > /dev/null
export CMAKE_BUILD_PARALLEL_LEVEL=$(nproc)
cmake --preset gcc > /dev/null
cmake --build --preset gcc --target session_transcripts
cmake --workflow --preset web
