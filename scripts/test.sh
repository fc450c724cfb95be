#!/usr/bin/env bash
# Installs what the tests need, then runs CMake workflows (configure, build,
# test), stopping at the first failure. With no argument: `gcc`, the g++
# build and its tests, then `clang`, the clang build and its tests under
# AddressSanitizer and UndefinedBehaviorSanitizer. Any workflow of
# CMakePresets.json may be named instead, such as `fuzz` or `places`, and so
# may a machine of cmake/machines.txt: `aarch64` builds its tree and runs all
# its tests under its emulator, `aarch64-contract` only the platform
# contract.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/machines.sh

workflows=("$@")
[ ${#workflows[@]} -gt 0 ] || workflows=(gcc clang)
steps=()
for workflow in "${workflows[@]}"; do
  case "${workflow}" in
    gcc) steps+=(tests) ;;
    clang | fuzz) steps+=(tests fuzz) ;;
    places) steps+=(tests cross) ;;
    *)
      if ! machines | grep -qx "${workflow%-contract}"; then
        echo "unknown workflow: ${workflow}" >&2
        exit 2
      fi
      steps+=("${workflow%-contract}")
      ;;
  esac
done
bash scripts/install-deps.sh "${steps[@]}"

CMAKE_BUILD_PARALLEL_LEVEL=$(nproc)
# Twice as many tests as processors: many of them spend their time waiting
# for a child program or a pause. The sessions of the other places wait on
# their emulators and their real pauses nearly all the time: four to a
# processor.
export CMAKE_BUILD_PARALLEL_LEVEL
for workflow in "${workflows[@]}"; do
  echo "== ${workflow}"
  CTEST_PARALLEL_LEVEL=$(($(nproc) * 2))
  [ "${workflow}" = places ] && CTEST_PARALLEL_LEVEL=$(($(nproc) * 4))
  preset=${workflow}
  machine=
  if machines | grep -qx "${workflow%-contract}"; then
    machine=${workflow%-contract}
    preset=machine${workflow#"${machine}"}
  fi
  VELMORA_MACHINE=${machine} CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL} \
    cmake --workflow --preset "${preset}"
done
