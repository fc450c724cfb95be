#!/usr/bin/env bash
# Builds the libFuzzer targets in the clang tree and runs them side by side,
# each for a bounded time (seconds, default 60), from the checked-in corpus.
# Fails on any finding; the crashing input is left in build/clang/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
bash scripts/install-deps.sh fuzz
cmake --preset clang > /dev/null
cmake --build --preset fuzz -j "$(nproc)"

findings=build/clang/findings
mkdir -p "${findings}"
scratch=$(mktemp -d)
trap 'rm -rf "${scratch}"' EXIT
targets=(get_fuzz dialogue_fuzz)
pids=()
for target in "${targets[@]}"; do
  # New inputs go to a scratch folder: the checked-in corpus stays as it is.
  mkdir "${scratch}/${target}"
  ASAN_OPTIONS=halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1 \
    "build/clang/tests/${target}" -max_total_time="${seconds}" -max_len=4096 -timeout=10 \
    -rss_limit_mb=1024 -dict=tests/fuzz/grammar.dict -artifact_prefix="${findings}/" \
    -print_final_stats=1 "${scratch}/${target}" "tests/fuzz/corpus/${target}" \
    > "${scratch}/${target}.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  result=0
  wait "${pids[$i]}" || result=$?
  echo "== ${target} for ${seconds} s"
  tail -n 12 "${scratch}/${target}.log"
  if [ "${result}" -ne 0 ]; then
    echo "${target} found a failure" >&2
    status=1
  fi
done
exit "${status}"
