#!/usr/bin/env bash
# Builds the Debian package with CPack in a tree of the program alone (the
# `machine-release` preset for the machine it is built on: no test framework
# needed), checks it
# with lintian (no error and no warning may remain), unpacks it into a
# scratch folder as dpkg would install it, runs it and shows its man page.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/machines.sh

bash scripts/install-deps.sh package
export CMAKE_BUILD_PARALLEL_LEVEL=$(nproc)
tree=$(VELMORA_MACHINE=$(host_machine) package_tree machine-release)
deb=$(ls "${tree}"/velmora_*.deb)
echo "== lintian ${deb}"
lintian --fail-on error,warning "${deb}"

root=$(mktemp -d)
trap 'rm -rf "${root}"' EXIT
dpkg -x "${deb}" "${root}"
printf '4\n' | "${root}/usr/bin/velmora" > /dev/null
MANWIDTH=80 man -l "${root}/usr/share/man/man6/velmora.6.gz" 2> /dev/null | head -n 5
echo "package: ${deb} unpacks, runs and shows its man page"
