#!/usr/bin/env bash
# Builds velmora and runs every test: the workflow of the g++ tree, then that
# of the clang tree, under AddressSanitizer and UndefinedBehaviorSanitizer.
# Stops at the first failure. `bash scripts/test.sh gcc` runs one workflow.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh tests

CMAKE_BUILD_PARALLEL_LEVEL=$(nproc)
# Twice as many tests as processors: many of them spend their time waiting
# for a child program or a pause.
CTEST_PARALLEL_LEVEL=$(($(nproc) * 2))
export CMAKE_BUILD_PARALLEL_LEVEL CTEST_PARALLEL_LEVEL
workflows=("$@")
[ ${#workflows[@]} -gt 0 ] || workflows=(gcc clang)
for workflow in "${workflows[@]}"; do
  echo "== ${workflow}"
  cmake --workflow --preset "${workflow}"
done
