#!/usr/bin/env bash
# Installs from Debian's packages what the tests need beyond the toolchain:
# faketime, which lets the end-to-end tests sit through the animation's
# pauses a hundred times faster. Does nothing when everything is there.
set -euo pipefail

missing=()
command -v faketime > /dev/null || missing+=(faketime)
command -v cmake > /dev/null || missing+=(cmake)
command -v g++ > /dev/null || missing+=(g++)
[ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)

[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing ${missing[*]} from Debian's packages"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" > /dev/null
