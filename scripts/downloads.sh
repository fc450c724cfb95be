#!/usr/bin/env bash
# Makes the downloads of the current commit into the folder given, every one
# built from the commit's source tarball, unpacked in a scratch folder of its
# own, so that what is shipped is exactly what the commit holds. Every step
# that writes a time writes the commit's (SOURCE_DATE_EPOCH), archives hold
# their entries sorted, owned by root and with the permissions they are
# given, not the umask's, and no build path reaches a binary: the same commit
# gives the same bytes wherever, whenever and by whomever it is built.
#
# Usage: bash scripts/downloads.sh FOLDER [all|cheap]
#   all (the default): the source tarball, each machine's downloads as
#     cmake/machines.txt lists them, and the browser page and its site;
#   cheap: the source tarball, the downloads of the machine it is built on,
#     and the page and its site.
# Every download is named as cmake/machines.cmake names it.
# Writes SHA256SUMS over them in FOLDER.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/machines.sh

dist=$(realpath -m "${1:?the folder for the downloads}")
kind=${2:-all}
case "${kind}" in all | cheap) ;; *) echo "unknown kind: ${kind}" >&2; exit 2 ;; esac

# Files made as a package wants them, whatever the caller's umask, as
# dpkg-buildpackage does: CPack writes the members of a .deb with it.
umask 0022
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct HEAD)
export SOURCE_DATE_EPOCH
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
scratch=$(mktemp -d)
trap 'rm -rf "${scratch}"' EXIT
rm -rf "${dist}"
mkdir -p "${dist}"

# An archive's entries as the download holds them: sorted, dated at the
# commit, owned by root, readable by all and writable by the owner only.
normalised() {  # folder: every file and directory in it
  find "$1" -exec touch --no-dereference --date="@${SOURCE_DATE_EPOCH}" {} +
  chmod -R u+rwX,go+rX,go-w "$1"
}
# A tarball made again from its entries, the same bytes for the same entries.
repack_tarball() {  # tarball
  local unpacked=${scratch}/repack
  rm -rf "${unpacked}"
  mkdir "${unpacked}"
  tar -xzf "$1" -C "${unpacked}"
  normalised "${unpacked}"
  (cd "${unpacked}" && tar --sort=name --owner=0 --group=0 --numeric-owner --format=gnu -c -- *) |
    gzip -9n > "$1"
}
repack_zip() {  # zip
  local unpacked=${scratch}/repack
  rm -rf "${unpacked}"
  mkdir "${unpacked}"
  (cd "${unpacked}" && cmake -E tar xf "$1")
  normalised "${unpacked}"
  rm "$1"
  (cd "${unpacked}" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort | TZ=UTC zip -q -X -@ "$1")
}

echo "== source tarball"
tarball=$(download_name source)
name=${tarball%.tar.gz}
# git archive dates every entry at the commit.
git archive --format=tar --prefix="${name}/" HEAD | gzip -9n > "${dist}/${tarball}"
tar -xzf "${dist}/${tarball}" -C "${scratch}"
source_tree=${scratch}/${name}
in_source() { (cd "${source_tree}" && "$@"); }

# One machine's download: its tree configured, built and packaged by CPack,
# as its preset says; a tarball or a zip made again from its entries.
download() {  # preset machine what
  local tree file
  echo "== $3"
  tree=$(cd "${source_tree}" && VELMORA_MACHINE=$2 package_tree "$1")
  for file in "${tree}"/velmora_*.deb "${tree}"/velmora-*.tar.gz "${tree}"/velmora-*.zip; do
    [ -f "${file}" ] || continue
    cp "${file}" "${dist}/"
    case "${file}" in
      *.tar.gz) repack_tarball "${dist}/$(basename "${file}")" ;;
      *.zip) repack_zip "${dist}/$(basename "${file}")" ;;
    esac
  done
}

# The machines whose DOWNLOAD (deb, static, zip) is made: every one, or only
# the one this is built on.
making() {
  if [ "${kind}" = all ]; then machines "$1"; else machines "$1" | grep -x "$(host_machine)" || true; fi
}
# dpkg-shlibdeps reads another machine's C library from that machine's own
# package, which the release step of install-deps installs beside this one's.
for machine in $(making deb); do
  download machine-release "${machine}" "Debian package, $(machine_field "${machine}" debian)"
done
for machine in $(making static); do download machine-static "${machine}" "static tarball, ${machine}"; done
for machine in $(making zip); do download machine-release "${machine}" "zip, ${machine}"; done

echo "== the browser page"
# The page alone: the platform's contract is the tests' business.
in_source cmake --preset web -DVELMORA_BUILD_TESTS=OFF > /dev/null
page_tree=$(cd "${source_tree}" && preset_tree web)
in_source cmake --build "${page_tree}" --target velmora_page > /dev/null
cp "${page_tree}/velmora.html" "${dist}/$(download_name web)"
echo "== the page's site"
site=${scratch}/site/$(basename "$(download_name site)" .zip)
mkdir -p "${site}"
cp "${page_tree}"/site/* "${site}/"
normalised "${scratch}/site"
(cd "${scratch}/site" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort |
  TZ=UTC zip -q -X -@ "${dist}/$(download_name site)")

(cd "${dist}" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%f\n' | LC_ALL=C sort |
  xargs sha256sum > SHA256SUMS)
echo "downloads: ${dist}"
