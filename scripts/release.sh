#!/usr/bin/env bash
# Makes the release downloads of the current commit into build/dist/: the
# source tarball, the Debian package for amd64 and the static Linux tarball
# for x86-64, each other machine's downloads as cmake/machines.txt lists them
# (Debian packages, static tarballs, the Windows zip), the browser page, and
# SHA256SUMS over all of them. Everything is built from the source
# tarball itself, in a scratch folder, so what is shipped is exactly what the
# commit holds. Then checks each download against the bytes of a short session of
# the program built here: the packages with lintian, the amd64 one installed
# and run, the others unpacked and run under qemu; the static binaries in an
# empty root or under qemu with no library at all; the zip's exe under wine;
# the tarball by building it afresh and passing the whole test suite; the
# page from file:// in headless Chromium, typed at. Each other machine's
# program runs under the emulator its toolchain file names. Fails on the
# first fault. Not part of CI: the tarball's test run alone takes minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/machines.sh

if [ -n "$(git status --porcelain)" ]; then
  echo "the work tree has changes: commit them first, a release is made from a commit" >&2
  exit 1
fi
bash scripts/install-deps.sh release

scratch=$(mktemp -d)
# Every wine command, the cleanup's included, in the release's own prefix.
export WINEPREFIX=${scratch}/wineprefix
cleanup() {
  wineserver -k 2> /dev/null || true
  rm -rf "${scratch}"
}
trap cleanup EXIT
dist=${PWD}/build/dist
rm -rf "${dist}"
mkdir -p "${dist}"
export CMAKE_BUILD_PARALLEL_LEVEL=$(nproc)

echo "== source tarball"
# The version is project()'s: read back from a configure of the commit.
git archive --format=tar --prefix=velmora/ HEAD | tar -x -C "${scratch}"
cmake -S "${scratch}/velmora" -B "${scratch}/probe" > /dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "${scratch}/probe/CMakeCache.txt")
name=velmora-${version}
tarball=${name}.tar.gz
git archive --format=tar.gz --prefix="${name}/" -o "${dist}/${tarball}" HEAD
mkdir "${scratch}/build"
tar -xzf "${dist}/${tarball}" -C "${scratch}/build"
source_tree=${scratch}/build/${name}

echo "== Debian package"
(cd "${source_tree}" && cmake --workflow --preset deb > /dev/null)
deb=velmora_${version}_amd64.deb
cp "${source_tree}/build/release/${deb}" "${dist}/"
# The packages of the other machines: dpkg-shlibdeps reads their C
# library's dependency from the target's own package, which the release step
# of install-deps installs beside this machine's.
cross_debs=()
for machine in $(machines deb); do
  arch=$(machine_field "${machine}" debian)
  (cd "${source_tree}" && VELMORA_MACHINE=${machine} cmake --workflow --preset machine-release > /dev/null)
  cross_debs+=("velmora_${version}_${arch}.deb")
  cp "${source_tree}/build/release-${machine}/velmora_${version}_${arch}.deb" "${dist}/"
done

echo "== static Linux binaries"
(cd "${source_tree}" && cmake --workflow --preset static-x86_64 > /dev/null)
statics=("${name}-linux-x86_64.tar.gz")
cp "${source_tree}/build/static-x86_64/${name}-linux-x86_64.tar.gz" "${dist}/"
for machine in $(machines static); do
  (cd "${source_tree}" && VELMORA_MACHINE=${machine} cmake --workflow --preset machine-static > /dev/null)
  statics+=("${name}-linux-${machine}.tar.gz")
  cp "${source_tree}/build/static-${machine}/${name}-linux-${machine}.tar.gz" "${dist}/"
done

echo "== Windows zip"
zips=()
for machine in $(machines zip); do
  (cd "${source_tree}" && VELMORA_MACHINE=${machine} cmake --workflow --preset machine-release > /dev/null)
  zip=$(cd "${source_tree}/build/release-${machine}" && ls "${name}"-*.zip)
  zips+=("${zip}")
  cp "${source_tree}/build/release-${machine}/${zip}" "${dist}/"
done

echo "== the browser page"
(
  cd "${source_tree}"
  npm ci --prefix web --no-audit --no-fund > /dev/null
  cmake --preset web > /dev/null
  cmake --build --preset web
)
page=${name}-web.html
cp "${source_tree}/build/web/velmora.html" "${dist}/${page}"

(cd "${dist}" && sha256sum "${deb}" "${cross_debs[@]}" "${statics[@]}" "${zips[@]}" "${page}" "${tarball}" > SHA256SUMS)

# ---- Checks

(cd "${dist}" && sha256sum --quiet -c SHA256SUMS)

# A short session: a bad entry, an insertion sort of four elements, quit. Its
# bytes from the program just built are what every download must give.
session=${scratch}/session.in
printf 'x\n3\n4\n\n4\n' > "${session}"
"${source_tree}/build/release/velmora" < "${session}" > "${scratch}/expected.out"

same_session() {  # expected actual what
  if ! cmp -s "$1" "$2"; then
    echo "$3 does not give the bytes of the program built here" >&2
    exit 1
  fi
}

echo "== checking ${deb}"
lintian --fail-on error,warning "${dist}/${deb}"
if [ "$(id -u)" -eq 0 ] && ! dpkg-query -W velmora > /dev/null 2>&1; then
  dpkg -i "${dist}/${deb}" > /dev/null
  status=0
  /usr/bin/velmora < "${session}" > "${scratch}/deb.out" || status=$?
  dpkg -r velmora > /dev/null
else
  # Not root, or a velmora already installed: unpacked where it would go.
  dpkg -x "${dist}/${deb}" "${scratch}/deb"
  status=0
  "${scratch}/deb/usr/bin/velmora" < "${session}" > "${scratch}/deb.out" || status=$?
fi
[ "${status}" -eq 0 ] || { echo "the installed program ended with status ${status}" >&2; exit 1; }
same_session "${scratch}/expected.out" "${scratch}/deb.out" "the installed package"

for machine in $(machines deb); do
  arch=$(machine_field "${machine}" debian)
  cross_deb=velmora_${version}_${arch}.deb
  echo "== checking ${cross_deb}"
  lintian --fail-on error,warning "${dist}/${cross_deb}"
  root=${scratch}/deb-${arch}
  dpkg -x "${dist}/${cross_deb}" "${root}"
  dpkg-deb -f "${dist}/${cross_deb}" Architecture Depends
  status=0
  # The emulator's command line, with the machine's library path: word by word.
  $(machine_emulator "${machine}") "${root}/usr/bin/velmora" < "${session}" \
    > "${scratch}/deb-${arch}.out" || status=$?
  [ "${status}" -eq 0 ] || { echo "the ${arch} program ended with status ${status}" >&2; exit 1; }
  same_session "${scratch}/expected.out" "${scratch}/deb-${arch}.out" "the ${arch} package"
done

for static in "${statics[@]}"; do
  echo "== checking ${static}"
  machine=${static%.tar.gz}
  machine=${machine##*-}
  mkdir "${scratch}/${machine}"
  tar -xzf "${dist}/${static}" -C "${scratch}/${machine}"
  unpacked=${scratch}/${machine}/${name}-linux-${machine}
  for part in velmora velmora.6 README.md LICENSE; do
    [ -f "${unpacked}/${part}" ] || { echo "${static} has no ${part}" >&2; exit 1; }
  done
  file "${unpacked}/velmora"
  file "${unpacked}/velmora" | grep -q 'statically linked' ||
    { echo "the program in ${static} is not statically linked" >&2; exit 1; }
  status=0
  if [ "${machine}" = x86_64 ]; then
    # In an empty root: nothing but the program, not even a C library.
    root=${scratch}/empty-root
    mkdir "${root}"
    cp "${unpacked}/velmora" "${root}/"
    unshare -r chroot "${root}" /velmora < "${session}" > "${scratch}/${machine}.out" || status=$?
  else
    # The emulator alone, with no library path: it has no library of that
    # machine to give it.
    emulator=$(machine_emulator "${machine}")
    "${emulator%% *}" "${unpacked}/velmora" < "${session}" > "${scratch}/${machine}.out" ||
      status=$?
  fi
  [ "${status}" -eq 0 ] || { echo "the ${machine} program ended with status ${status}" >&2; exit 1; }
  same_session "${scratch}/expected.out" "${scratch}/${machine}.out" "the ${machine} tarball"
done

for zip in "${zips[@]}"; do
  echo "== checking ${zip}"
  mkdir "${scratch}/zip"
  (cd "${scratch}/zip" && cmake -E tar xf "${dist}/${zip}")
  unpacked=${scratch}/zip/${zip%.zip}
  for document in README.txt LICENSE.txt; do
    # As many lines ending in CR as line ends: every LF comes after its CR.
    file=${unpacked}/${document}
    if [ "$(grep -c $'\r$' "${file}")" -ne "$(wc -l < "${file}")" ]; then
      echo "${document} in the zip has lines that do not end in CR LF" >&2
      exit 1
    fi
  done
  source scripts/wine-prefix.sh "${WINEPREFIX}"
  status=0
  wine "${unpacked}/velmora.exe" < "${session}" > "${scratch}/zip.out" || status=$?
  [ "${status}" -eq 0 ] || { echo "velmora.exe ended with status ${status}" >&2; exit 1; }
  sed 's/$/\r/' "${scratch}/expected.out" > "${scratch}/expected-crlf.out"
  same_session "${scratch}/expected-crlf.out" "${scratch}/zip.out" "velmora.exe under wine"
done

echo "== checking ${tarball}: a fresh build and the whole test suite"
mkdir "${scratch}/fresh"
tar -xzf "${dist}/${tarball}" -C "${scratch}/fresh"
(cd "${scratch}/fresh/${name}" && bash scripts/test.sh)

echo "== checking ${page}: opened from file:// and typed at, in headless Chromium"
printf 'release | pipe | | x\\n3\\n4\\n\\n4\\n\nrelease_end | terminal | | 2\\n\\z\n' > "${scratch}/release-sessions.txt"
VELMORA_PAGE=${dist}/${page} VELMORA_TRANSCRIPTS=${scratch}/fresh/${name}/build/gcc/tests/session_transcripts \
  node "${source_tree}/web/check-page.mjs" "${scratch}/release-sessions.txt"

echo "release ${version}: the downloads are in build/dist and pass their checks"
ls -l "${dist}"
