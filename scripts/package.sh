#!/usr/bin/env bash
# Builds the Debian package with CPack in the g++ tree, checks it with
# lintian (no error and no warning may remain), unpacks it into a scratch
# folder as dpkg would install it, runs it and shows its man page. A real
# installation, with the system's triggers, is the release script's check.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh package
cmake --preset gcc > /dev/null
cmake --build --preset gcc -j "$(nproc)" --target velmora velmora_docs
cpack --preset gcc > /dev/null
deb=$(ls build/gcc/velmora_*.deb)
echo "== lintian ${deb}"
lintian --fail-on error,warning "${deb}"

root=$(mktemp -d)
trap 'rm -rf "${root}"' EXIT
dpkg -x "${deb}" "${root}"
printf '4\n' | "${root}/usr/bin/velmora" > /dev/null
MANWIDTH=80 man -l "${root}/usr/share/man/man6/velmora.6.gz" 2> /dev/null | head -n 5
echo "package: ${deb} unpacks, runs and shows its man page"
