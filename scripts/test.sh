#!/usr/bin/env bash
# Builds velmora and runs every test, in the release build and under
# AddressSanitizer and UndefinedBehaviorSanitizer. Stops at the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh tests

jobs=$(nproc)
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(gcc clang sanitize)
for preset in "${presets[@]}"; do
  echo "== ${preset}"
  cmake --preset "${preset}" > /dev/null
  cmake --build --preset "${preset}" -j "${jobs}"
  ctest --preset "${preset}" -j "${jobs}"
done
