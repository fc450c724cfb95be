#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (seconds, default 60) from the checked-in corpus. Fails on any finding; the
# crashing input is left in build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
bash scripts/install-deps.sh fuzz
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz -j "$(nproc)" --target get_fuzz dialogue_fuzz

mkdir -p build/fuzz/findings
for target in get_fuzz dialogue_fuzz; do
  echo "== ${target} for ${seconds} s"
  # New inputs go to a scratch folder: the checked-in corpus stays as it is.
  scratch=$(mktemp -d)
  ASAN_OPTIONS=halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1 \
    "build/fuzz/tests/${target}" -max_total_time="${seconds}" -max_len=4096 -timeout=10 \
    -rss_limit_mb=1024 -dict=tests/fuzz/grammar.dict -artifact_prefix=build/fuzz/findings/ \
    -print_final_stats=1 "${scratch}" "tests/fuzz/corpus/${target}" 2>&1 | tail -n 12
  status=${PIPESTATUS[0]}
  rm -rf "${scratch}"
  [ "${status}" -eq 0 ] || { echo "${target} found a failure" >&2; exit 1; }
done
