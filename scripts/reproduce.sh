#!/usr/bin/env bash
# Checks that the downloads of the current commit are reproducible: makes
# them twice (scripts/downloads.sh), each from a clone of its own at a path
# of its own, the first under umask 0022 and the second under 0002, minutes
# apart, and compares them byte for byte. A file that differs is shown by
# diffoscope, and the check fails.
#
# Usage: bash scripts/reproduce.sh [cheap|all] [FOLDER]
#   cheap (the default, CI's): the source tarball, the downloads of the
#     machine it is built on and the page; all: every download;
#   FOLDER: downloads made already (the release's), compared with one more
#     making of them.
set -euo pipefail
cd "$(dirname "$0")/.."

kind=${1:-cheap}
made=${2:+$(realpath "$2")}
if [ "${kind}" = all ]; then
  bash scripts/install-deps.sh release reproduce
else
  bash scripts/install-deps.sh downloads reproduce
fi

work=$(mktemp -d)
trap 'rm -rf "${work}"' EXIT
make_downloads() {  # folder umask
  git clone --quiet --no-hardlinks "${PWD}" "$1/velmora"
  (cd "$1/velmora" && umask "$2" && bash scripts/downloads.sh "$1/dist" "${kind}" > /dev/null)
}
if [ -z "${made}" ]; then
  echo "== making the downloads, umask 0022"
  make_downloads "${work}/first" 0022
  made=${work}/first/dist
fi
echo "== making them again at another path, umask 0002"
make_downloads "${work}/a/second/place" 0002
again=${work}/a/second/place/dist

differing=0
while read -r _ file; do
  if ! cmp -s "${made}/${file}" "${again}/${file}"; then
    echo "${file} differs from one making to the next:" >&2
    diffoscope --text - "${made}/${file}" "${again}/${file}" >&2 || true
    differing=$((differing + 1))
  fi
done < "${again}/SHA256SUMS"
if ! cmp -s "${made}/SHA256SUMS" "${again}/SHA256SUMS"; then
  diff "${made}/SHA256SUMS" "${again}/SHA256SUMS" >&2 || true
  [ "${differing}" -gt 0 ] || differing=1
fi
[ "${differing}" -eq 0 ] || { echo "reproduce: ${differing} downloads differ" >&2; exit 1; }
echo "reproduce: the same bytes twice, $(wc -l < "${again}/SHA256SUMS") downloads ($(cd "${again}" && sha256sum SHA256SUMS))"
