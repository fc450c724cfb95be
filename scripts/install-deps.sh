#!/usr/bin/env bash
# Installs from Debian's packages what a step needs beyond a Debian 12 machine
# with g++ and CMake. Steps: tests, checks, fuzz, windows, package, release,
# cross, demo, perf. Does nothing when everything is there.
set -euo pipefail

missing=()
need_command() { command -v "$1" > /dev/null || missing+=("$2"); }
need_package() { dpkg-query -W -f='${Status}' "$1" 2> /dev/null | grep -q 'ok installed' || missing+=("$1"); }

need_command cmake cmake
need_command g++ g++
need_package libgtest-dev
need_step() {
  case "$1" in
    tests)
      need_command faketime faketime
      need_step fuzz
      ;;
    windows)
      need_command x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix
      need_command wine wine
      need_package wine64
      ;;
    perf)
      need_command strace strace
      need_command gnuplot gnuplot-nox
      need_command python3 python3
      need_command pkill procps
      need_command perf linux-perf
      need_package libbenchmark-dev
      [ -x /usr/bin/time ] || missing+=(time)
      ;;
    package)
      need_command lintian lintian
      need_command dpkg-shlibdeps dpkg-dev
      ;;
    release)
      need_step package
      need_step windows
      need_command git git
      need_command sha256sum coreutils
      ;;
    cross)
      need_command aarch64-linux-gnu-g++ g++-aarch64-linux-gnu
      need_command s390x-linux-gnu-g++ g++-s390x-linux-gnu
      need_command qemu-aarch64 qemu-user
      need_package googletest
      ;;
    demo)
      need_command termtosvg termtosvg
      need_command python3 python3
      need_command script bsdutils
      ;;
    checks)
      need_command clang-format clang-format
      need_command clang-tidy clang-tidy
      need_command cppcheck cppcheck
      ;;
    fuzz)
      need_command clang++ clang
      # The clang tree's sanitizers and fuzzer instrumentation.
      need_package libclang-rt-14-dev
      ;;
    *) echo "unknown step: $1" >&2; exit 2 ;;
  esac
}
for step in "$@"; do need_step "${step}"; done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing ${missing[*]} from Debian's packages"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" > /dev/null
