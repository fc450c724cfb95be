#!/usr/bin/env bash
# The one way to run a workflow: installs what it needs, then configures its
# tree, builds it and runs its tests, stopping at the first failure. With no
# workflow: `gcc`, the g++ build and its tests, then `clang`, the clang build
# and its tests under AddressSanitizer and UndefinedBehaviorSanitizer. A
# workflow is a test preset of CMakePresets.json (`fuzz`, `places`, `web`,
# ...) or a machine of cmake/machines.txt: `aarch64` builds its tree and runs
# all its tests under its emulator, `aarch64-contract` only the platform
# contract. Its tree and what it builds are the presets' (cmake/preset.cmake).
#
# Usage: bash scripts/test.sh [--build] [WORKFLOW...]
#   --build: configure and build only, for the tests of a later call.
#
# Each workflow's whole output goes to build/logs/WORKFLOW.log; what is shown
# is one line a workflow, with its tests passed, failed and skipped and why
# each skip was made, a fuzz target's runs, the end of the log when one
# fails, and a last line that says whether everything passed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/machines.sh

only_build=false
if [ "${1:-}" = --build ]; then
  only_build=true
  shift
fi
workflows=("$@")
[ ${#workflows[@]} -gt 0 ] || workflows=(gcc clang)
steps=()
for workflow in "${workflows[@]}"; do
  case "${workflow}" in
    gcc) steps+=(tests) ;;
    clang | fuzz) steps+=(tests fuzz) ;;
    places) steps+=(tests cross) ;;
    web) steps+=(web) ;;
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

export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
mkdir -p build/logs
passed=0 failed=0 skipped=0

# The tests a workflow's log says it ran: passed, failed and skipped, then a
# line for each skip with its reason and for each fuzz target with its runs,
# read from the tree's own record of each test's output (GoogleTest writes
# the reason on the line after "Skipped"; libFuzzer its final statistics).
summarise() {  # workflow log tree
  local total failures skips
  total=$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$2" | tail -n 1)
  failures=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of .*/\1/p' "$2" | tail -n 1)
  skips=$(grep -c '(Skipped)$' "$2" || true)
  if [ -z "${total}" ]; then
    echo "$1: no test ran"
    return
  fi
  passed=$((passed + total - failures - skips))
  failed=$((failed + failures))
  skipped=$((skipped + skips))
  echo "$1: $((total - failures - skips)) passed, ${failures} failed, ${skips} skipped"
  awk '
    /^[0-9]+\/[0-9]+ Test: / { name = substr($0, index($0, " Test: ") + 7); next }
    /: Skipped$/ { if (getline reason > 0) printf "  skipped %s: %s\n", name, reason }
    /^stat::(number_of_executed_units|average_exec_per_sec):/ { printf "  %s %s %s\n", name, $1, $2 }
  ' "$3/Testing/Temporary/LastTest.log"
}

status=0
for workflow in "${workflows[@]}"; do
  CTEST_PARALLEL_LEVEL=$(($(nproc) * 2))
  # The sessions of the other places wait on their emulators and their real
  # pauses nearly all the time: four to a processor.
  [ "${workflow}" = places ] && CTEST_PARALLEL_LEVEL=$(($(nproc) * 4))
  export CTEST_PARALLEL_LEVEL
  preset=${workflow}
  export VELMORA_MACHINE=
  if machines | grep -qx "${workflow%-contract}"; then
    VELMORA_MACHINE=${workflow%-contract}
    preset=machine${workflow#"${VELMORA_MACHINE}"}
  fi
  read -r configure tree build < <(cmake -DPRESET="${preset}" -P cmake/preset.cmake)
  log=build/logs/${workflow}.log
  if "${only_build}"; then
    echo "== ${workflow}: configure, build (all of it in ${log})"
  else
    echo "== ${workflow}: configure, build, test (all of it in ${log})"
  fi
  if ! {
    cmake --preset "${configure}" &&
      if [ "${build}" = - ]; then cmake --build "${tree}"; else cmake --build --preset "${build}"; fi &&
      { "${only_build}" || ctest --preset "${preset}"; }
  } > "${log}" 2>&1; then
    status=1
    # What failed: the build's errors or the tests' output, at the log's end.
    tail -n 60 "${log}" | sed 's/[^[:print:]\t]/?/g'
  fi
  if "${only_build}"; then
    [ "${status}" -ne 0 ] || echo "${workflow}: built"
  else
    summarise "${workflow}" "${log}" "${tree}"
  fi
  [ "${status}" -eq 0 ] || break
done

if "${only_build}"; then
  [ "${status}" -ne 0 ] || echo "BUILT: ${workflows[*]}"
elif [ "${status}" -eq 0 ]; then
  echo "PASSED: ${passed} passed, ${failed} failed, ${skipped} skipped"
else
  echo "FAILED: ${passed} passed, ${failed} failed, ${skipped} skipped"
fi
exit "${status}"
