#!/usr/bin/env bash
# Makes the release downloads of the current commit into build/dist/
# (scripts/downloads.sh: the source tarball, the Debian package for amd64 and
# the static Linux tarball for x86-64, each other machine's downloads as
# cmake/machines.txt lists them, the browser page, and SHA256SUMS over all
# of them, every one built from the source tarball and the same bytes at
# every making). First checks that every tool it needs runs. Then checks
# each download: the source tarball by building it afresh and passing the
# whole test suite, whose runner of the table of sessions then runs every
# download's program: the packages, checked with lintian and unpacked, the
# other machines' under the emulator their toolchain file names; the static
# binaries in an empty root or under their emulator with no library at all;
# the zip's exe under wine, in the release's own prefix; and the page, from
# file:// in headless Chromium, typed at; and at last the downloads made
# again at another path under another umask (scripts/reproduce.sh), which
# must give the same bytes. Installs nothing of velmora anywhere, and fails
# on the first fault. Not part of CI: it takes minutes.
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

# Each tool the checks run, before minutes of building: a tool that is there
# but cannot run says so now, with its package.
runs() {  # package command...
  local package=$1
  shift
  if ! "$@" > "${scratch}/tool.log" 2>&1; then
    echo "'$*' does not run (Debian's package ${package}):" >&2
    cat "${scratch}/tool.log" >&2
    echo "fix: sudo apt-get install --reinstall --no-install-recommends ${package}, or remove what" \
      "stands in its way (a wine of another machine's architecture, for one)" >&2
    exit 1
  fi
}
for machine in $(machines); do
  emulator=$(machine_emulator "${machine}")
  if [[ " ${emulator} " == *" wine "* ]]; then
    source scripts/wine-prefix.sh "${WINEPREFIX}" > /dev/null
    runs wine ${emulator} --version
    runs wine ${emulator} cmd /c exit 0
  else
    runs qemu-user "${emulator%% *}" --version
  fi
done
runs emscripten emcc --version
runs chromium chromium --headless --no-sandbox --disable-gpu --dump-dom about:blank
runs lintian lintian --version

dist=${PWD}/build/dist
bash scripts/downloads.sh "${dist}" all
version=$(sed -n 's/^project(velmora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=velmora-${version}
tarball=${name}.tar.gz
deb=velmora_${version}_amd64.deb
cross_debs=()
for machine in $(machines deb); do cross_debs+=("velmora_${version}_$(machine_field "${machine}" debian).deb"); done
statics=("${name}-linux-x86_64.tar.gz")
for machine in $(machines static); do statics+=("${name}-linux-${machine}.tar.gz"); done
mapfile -t zips < <(cd "${dist}" && ls "${name}"-*.zip 2> /dev/null)
page=${name}-web.html

# ---- Checks

(cd "${dist}" && sha256sum --quiet -c SHA256SUMS)

echo "== checking ${tarball}: a fresh build and the whole test suite"
mkdir "${scratch}/fresh"
tar -xzf "${dist}/${tarball}" -C "${scratch}/fresh"
fresh=${scratch}/fresh/${name}
(cd "${fresh}" && bash scripts/test.sh)

# Every download's program runs the whole table of sessions through the
# fresh tree's runner, and must give the bytes and the status of the
# dialogue in process, as the tests hold every place to. The programs under
# an emulator spend their time in its real pauses: the tables run side by
# side, each into its log, and are waited for once every download is
# unpacked.
runner=${fresh}/build/gcc/tests/session_test
tables=()
table_against() {  # what program [the runner's options]
  local what=$1 program=$2 log=${scratch}/table-${#tables[@]}.log
  shift 2
  "${runner}" --gtest_brief=1 "--program=${program}" "$@" > "${log}" 2>&1 &
  tables+=("${what}|${log}|$!")
}
# The runner's option for a machine whose emulator cannot start in a
# limited address space.
limits_of() {
  case " $(machine_field "$1" limits) " in *" no-address-space "*) echo --no-address-space-limit ;; esac
}

echo "== checking ${deb}"
lintian --fail-on error,warning "${dist}/${deb}"
# Unpacked where dpkg would put it, never installed into this system.
dpkg -x "${dist}/${deb}" "${scratch}/deb"
table_against "the amd64 package" "${scratch}/deb/usr/bin/velmora"

for machine in $(machines deb); do
  arch=$(machine_field "${machine}" debian)
  cross_deb=velmora_${version}_${arch}.deb
  echo "== checking ${cross_deb}"
  lintian --fail-on error,warning "${dist}/${cross_deb}"
  root=${scratch}/deb-${arch}
  dpkg -x "${dist}/${cross_deb}" "${root}"
  dpkg-deb -f "${dist}/${cross_deb}" Architecture Depends
  # Under the emulator's command line, with the machine's library path.
  table_against "the ${arch} package" "${root}/usr/bin/velmora" \
    "--runner=$(machine_emulator "${machine}")" $(limits_of "${machine}")
done

for static in "${statics[@]}"; do
  echo "== checking ${static}"
  machine=${static%.tar.gz}
  machine=${machine##*-}
  mkdir "${scratch}/${machine}"
  tar -xzf "${dist}/${static}" -C "${scratch}/${machine}"
  unpacked=${scratch}/${machine}/${name}-linux-${machine}
  for part in velmora velmora.6 README.md LICENSE licences/glibc licences/gcc licences/LGPL-2.1 licences/GPL-3; do
    [ -f "${unpacked}/${part}" ] || { echo "${static} has no ${part}" >&2; exit 1; }
  done
  file "${unpacked}/velmora"
  file "${unpacked}/velmora" | grep -q 'statically linked' ||
    { echo "the program in ${static} is not statically linked" >&2; exit 1; }
  if [ "${machine}" = x86_64 ]; then
    # In an empty root: nothing but the program, not even a C library.
    root=${scratch}/empty-root
    mkdir "${root}"
    cp "${unpacked}/velmora" "${root}/"
    table_against "the ${machine} tarball" /velmora "--runner=unshare -r chroot ${root}"
  else
    # The emulator alone, with no library path: it has no library of that
    # machine to give it.
    emulator=$(machine_emulator "${machine}")
    table_against "the ${machine} tarball" "${unpacked}/velmora" "--runner=${emulator%% *}" \
      $(limits_of "${machine}")
  fi
done

for zip in "${zips[@]}"; do
  echo "== checking ${zip}"
  mkdir "${scratch}/zip"
  (cd "${scratch}/zip" && cmake -E tar xf "${dist}/${zip}")
  unpacked=${scratch}/zip/${zip%.zip}
  for document in README.txt LICENSE.txt licences/mingw-w64.txt licences/gcc.txt licences/GPL-3.txt; do
    # As many lines ending in CR as line ends: every LF comes after its CR.
    file=${unpacked}/${document}
    if [ "$(grep -c $'\r$' "${file}")" -ne "$(wc -l < "${file}")" ]; then
      echo "${document} in the zip has lines that do not end in CR LF" >&2
      exit 1
    fi
  done
  source scripts/wine-prefix.sh "${WINEPREFIX}"
  table_against "velmora.exe under wine" "${unpacked}/velmora.exe" "--runner=$(machine_emulator windows)" --system=windows \
    $(limits_of windows)
done

echo "== the table of sessions against each download's program"
failed=0
for entry in "${tables[@]}"; do
  IFS='|' read -r what log pid <<< "${entry}"
  if wait "${pid}"; then
    # GoogleTest's summary: its rows passed, then those skipped, if any.
    echo "${what}: $(sed -n -e 's/^\[  PASSED  \] \([0-9]*\) tests*\./\1 passed/p' \
      -e 's/^\[  SKIPPED \] \([0-9]*\) tests*[.,].*/\1 skipped/p' "${log}" | paste -sd ' ')"
  else
    echo "${what} does not end as the dialogue in process does:" >&2
    sed 's/[^[:print:]\t]/?/g' "${log}" | tail -n 40 >&2
    failed=1
  fi
done
[ "${failed}" -eq 0 ] || exit 1

echo "== checking ${page}: opened from file:// and typed at, in headless Chromium"
# The page's own session test, from the fresh tree's browser tree, on the
# page downloaded.
(cd "${fresh}" && bash scripts/test.sh --build web > /dev/null)
VELMORA_PAGE=${dist}/${page} VELMORA_TRANSCRIPTS=${fresh}/build/web/tests/session_transcripts.js \
  node --test "${fresh}/web/tests/sessions.test.mjs"

echo "== the downloads made again, at another path under another umask"
bash scripts/reproduce.sh all "${dist}"

echo "release ${version}: the downloads are in build/dist and pass their checks"
ls -l "${dist}"
