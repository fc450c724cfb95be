#!/usr/bin/env bash
# Builds the Debian package with CPack, checks it with lintian (no error may
# remain), installs it (as root; into a scratch folder otherwise), runs it
# and shows its man page.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh package
cmake --preset gcc > /dev/null
cmake --build --preset gcc -j "$(nproc)" --target velmora velmora_docs
(cd build/gcc && cpack > /dev/null)
deb=$(ls build/gcc/velmora_*.deb)
echo "== lintian ${deb}"
lintian --fail-on error,warning "${deb}"

if [ "$(id -u)" -eq 0 ] && ! dpkg-query -W velmora > /dev/null 2>&1; then
  # Installed for real, read through man, and removed again.
  dpkg -i "${deb}" > /dev/null
  trap 'dpkg -r velmora > /dev/null' EXIT
  printf '4\n' | velmora > /dev/null
  MANWIDTH=80 man -P cat velmora 2> /dev/null | head -n 5
else
  root=$(mktemp -d)
  trap 'rm -rf "${root}"' EXIT
  dpkg -x "${deb}" "${root}"
  printf '4\n' | "${root}/usr/bin/velmora" > /dev/null
  MANWIDTH=80 man -l "${root}/usr/share/man/man6/velmora.6.gz" 2> /dev/null | head -n 5
fi
echo "package: ${deb} installs, runs and shows its man page"
