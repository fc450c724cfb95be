#!/usr/bin/env bash
# Cross-builds velmora.exe with MinGW-w64 and runs the end-to-end tests of the
# g++ tree against it under wine, headless: its bytes must be the Linux bytes
# with each LF made CR LF, its exit statuses the same.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh tests windows
jobs=$(nproc)
prefix=${PWD}/build/windows/wineprefix
mkdir -p build/windows
# Wine spends most of its first start waiting: it makes its prefix while the
# builds run.
(source scripts/wine-prefix.sh "${prefix}") &
making_prefix=$!
cmake --preset windows > /dev/null
cmake --build --preset windows -j "${jobs}"
cmake --preset gcc > /dev/null
cmake --build --preset wine -j "${jobs}"
wait "${making_prefix}"
source scripts/wine-prefix.sh "${prefix}"

status=0
ctest --preset wine -j "${jobs}" || status=$?
wineserver -k 2> /dev/null || true
exit "${status}"
