#!/usr/bin/env bash
# The same bytes on arm64 and on a big-endian machine: cross-builds the
# program for aarch64 and s390x with Debian's toolchains and runs it under
# qemu-user, session by session, beside the x86-64 build of the g++ tree.
# Standard output, the report on standard error and the exit status must be
# identical. The pauses are real under the emulator, so every session is
# short and all of them run at once.
# `bash scripts/cross.sh tests` also builds the in-process tests for both
# targets, GoogleTest included, and runs them under the emulator.
set -euo pipefail
cd "$(dirname "$0")/.."

with_tests=false
[ "${1:-}" = tests ] && with_tests=true
bash scripts/install-deps.sh cross
jobs=$(nproc)
targets=(aarch64 s390x)

cmake --preset gcc > /dev/null
cmake --build --preset gcc -j "${jobs}" --target velmora
for target in "${targets[@]}"; do
  cmake --preset "${target}" > /dev/null
  cmake --build --preset "${target}" -j "${jobs}" --target velmora
done

run_on() {  # machine: the command that runs the program built for it
  case "$1" in
    x86_64) echo build/gcc/velmora ;;
    *) echo "qemu-$1 -L /usr/$1-linux-gnu build/$1/velmora" ;;
  esac
}

# name | input kind | input (printf %b) | limit: "out:BYTES" stops reading the
# output there (the program then ends by the broken pipe, the same way
# everywhere), "as:KIB" limits the address space.
sessions=(
  "three_sorts|pipe|1\n2\n\n2\n3\n\n3\n3\n\n4\n|"
  "bad_entries|pipe|0\n5\nx\n\n1\n0\n-3\nabc\n1\n\n4\n|"
  "based_exponents_high_bytes|pipe|\xe9\n\xff3\n2#11#\n2#1#E1 \xe9\n\n16#4#\xff\n|"
  "crlf|pipe|3\r\n2\r\n\r\n4\r\n|"
  "form_feed_file|file|\f4\n\f|"
  "form_feed_pipe|pipe|\f4\n\f|"
  "end_at_menu|pipe||"
  "end_after_choice|pipe|2|"
  "end_at_length|pipe|1\n|"
  "end_at_return|pipe|3\n1\n|"
  "end_after_bad_choice|pipe|x|"
  "end_after_bad_length|pipe|1\n0\n|"
  "refused_length|pipe|1\n268435456\nmore\n4\n|"
  "storage_error|pipe|1\n200000000\nmore\n3\n1\n\n4\n|as:524288"
  "first_drawing_of_10000|pipe|3\n10000\n|out:41000"
)

scratch=$(mktemp -d)
trap 'rm -rf "${scratch}"' EXIT
start=$(date +%s)
for session in "${sessions[@]}"; do
  IFS='|' read -r name kind input limit <<< "${session}"
  printf '%b' "${input}" > "${scratch}/${name}.in"
  for machine in x86_64 "${targets[@]}"; do
    (
      set +e
      run=$(run_on "${machine}")
      out=${scratch}/${name}.${machine}
      [ "${limit%%:*}" = as ] && ulimit -v "${limit#as:}"
      if [ "${kind}" = file ]; then
        ${run} < "${scratch}/${name}.in" > "${out}.out" 2> "${out}.err"
        status=$?
      elif [ "${limit%%:*}" = out ]; then
        cat "${scratch}/${name}.in" | ${run} 2> "${out}.err" | head -c "${limit#out:}" > "${out}.out"
        status=${PIPESTATUS[1]}
      else
        cat "${scratch}/${name}.in" | ${run} > "${out}.out" 2> "${out}.err"
        status=${PIPESTATUS[1]}
      fi
      echo "${status}" > "${out}.status"
    ) &
  done
done
wait

failed=0
for session in "${sessions[@]}"; do
  name=${session%%|*}
  for target in "${targets[@]}"; do
    for part in out err status; do
      if ! cmp -s "${scratch}/${name}.x86_64.${part}" "${scratch}/${name}.${target}.${part}"; then
        echo "${name}: ${target} differs from x86_64 in its ${part}" >&2
        diff <(od -c "${scratch}/${name}.x86_64.${part}") <(od -c "${scratch}/${name}.${target}.${part}") |
          head -n 10 >&2 || true
        failed=1
      fi
    done
  done
  printf '%-28s status %s, %s bytes out, %s bytes err\n' "${name}" \
    "$(cat "${scratch}/${name}.x86_64.status")" "$(wc -c < "${scratch}/${name}.x86_64.out")" \
    "$(wc -c < "${scratch}/${name}.x86_64.err")"
done
echo "${#sessions[@]} sessions on ${targets[*]} against x86_64 in $(($(date +%s) - start)) s"
[ "${failed}" -eq 0 ] || exit 1
echo "cross: the same bytes and statuses on every target"

if "${with_tests}"; then
  for target in "${targets[@]}"; do
    echo "== in-process tests on ${target}, under qemu-${target}"
    CMAKE_BUILD_PARALLEL_LEVEL=${jobs} CTEST_PARALLEL_LEVEL=${jobs} \
      cmake --workflow --preset "${target}"
  done
fi
