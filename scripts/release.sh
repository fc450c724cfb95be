#!/usr/bin/env bash
# Makes the release downloads of the current commit into build/dist/
# (scripts/downloads.sh: the source tarball, each machine's downloads as
# cmake/machines.txt lists them, the browser page, and SHA256SUMS over all
# of them, every one built from the source tarball and the same bytes at
# every making). First checks that every tool it needs runs. Then checks
# each download that SHA256SUMS lists, by its kind: the source tarball by
# building it afresh and passing the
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
host=$(host_machine)
for machine in $(machines); do
  emulator=$(machine_emulator "${machine}")
  if [ "${machine}" = "${host}" ]; then
    continue
  elif [ "$(machine_system "${machine}")" = Windows ]; then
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

# ---- Checks: every download SHA256SUMS lists, by its kind

(cd "${dist}" && sha256sum --quiet -c SHA256SUMS)
mapfile -t downloads < <(awk '{ print $2 }' "${dist}/SHA256SUMS")
# The source tarball is the tarball that holds the project's CMakeLists.txt.
source_of() {
  local download
  for download in "${downloads[@]}"; do
    [[ "${download}" == *.tar.gz ]] || continue
    # The whole list is read: grep -q would leave tar a broken pipe.
    if tar -tzf "${dist}/${download}" | grep -x '[^/]*/CMakeLists.txt' > /dev/null; then
      echo "${download}"
      return
    fi
  done
}
tarball=$(source_of)
[ -n "${tarball}" ] || { echo "SHA256SUMS lists no source tarball" >&2; exit 1; }

echo "== checking ${tarball}: a fresh build and the whole test suite"
mkdir "${scratch}/fresh"
tar -xzf "${dist}/${tarball}" -C "${scratch}/fresh"
fresh=${scratch}/fresh/${tarball%.tar.gz}
(cd "${fresh}" && bash scripts/test.sh)
runner=$(cd "${fresh}" && preset_tree gcc)/tests/session_test

# Every download's program runs the whole table of sessions through the
# fresh tree's runner, and must give the bytes and the status of the
# dialogue in process, as the tests hold every place to. The programs under
# an emulator spend their time in its real pauses: the tables run side by
# side, each into its log, and are waited for once every download is
# unpacked.
tables=()
table_against() {  # what program [the runner's options]
  local what=$1 program=$2 log=${scratch}/table-${#tables[@]}.log
  shift 2
  "${runner}" --gtest_brief=1 "--program=${program}" "$@" > "${log}" 2>&1 &
  tables+=("${what}|${log}|$!")
}
# The runner's options for a machine of the list: its emulator's command,
# whole or its program alone, and whether it can start in a limited address
# space.
place_of() {  # machine whole|alone
  local emulator
  emulator=$(machine_emulator "$1")
  [ "$2" = whole ] || emulator=${emulator%% *}
  echo "--runner=${emulator}"
  case " $(machine_field "$1" limits) " in *" no-address-space "*) echo --no-address-space-limit ;; esac
  [ "$(machine_system "$1")" != Windows ] || echo --system=windows
}
# The machine of the list whose Debian architecture is ARCH.
machine_of_architecture() {
  local machine
  for machine in $(machines deb); do
    [ "$(machine_field "${machine}" debian)" != "$1" ] || echo "${machine}"
  done
}

check_deb() {  # download
  local arch machine root=${scratch}/deb-${1%.deb}
  lintian --fail-on error,warning "${dist}/$1"
  # Unpacked where dpkg would put it, never installed into this system.
  dpkg -x "${dist}/$1" "${root}"
  dpkg-deb -f "${dist}/$1" Architecture Depends
  arch=$(dpkg-deb -f "${dist}/$1" Architecture)
  machine=$(machine_of_architecture "${arch}")
  if [ "${machine}" = "${host}" ]; then
    table_against "the ${arch} package" "${root}/usr/bin/velmora"
  else
    # Under the emulator's command line, with the machine's library path.
    mapfile -t options < <(place_of "${machine}" whole)
    table_against "the ${arch} package" "${root}/usr/bin/velmora" "${options[@]}"
  fi
}

check_static() {  # download
  local unpacked part machine
  mkdir "${scratch}/${1%.tar.gz}"
  tar -xzf "${dist}/$1" -C "${scratch}/${1%.tar.gz}"
  unpacked=${scratch}/${1%.tar.gz}/${1%.tar.gz}
  for part in velmora velmora.6 README.md LICENSE licences/glibc licences/gcc licences/LGPL-2.1 licences/GPL-3; do
    [ -f "${unpacked}/${part}" ] || { echo "$1 has no ${part}" >&2; exit 1; }
  done
  file "${unpacked}/velmora"
  file "${unpacked}/velmora" | grep -q 'statically linked' ||
    { echo "the program in $1 is not statically linked" >&2; exit 1; }
  # The tarball is named after its machine, as the list names it.
  machine=${1%.tar.gz}
  machine=${machine##*-}
  if [ "${machine}" = "${host}" ]; then
    # This machine's, in an empty root: nothing but the program, not even a C library.
    local root=${scratch}/empty-root-${machine}
    mkdir "${root}"
    cp "${unpacked}/velmora" "${root}/"
    table_against "the ${machine} tarball" /velmora "--runner=unshare -r chroot ${root}"
  else
    # The emulator alone, with no library path: it has no library of that
    # machine to give it.
    mapfile -t options < <(place_of "${machine}" alone)
    table_against "the ${machine} tarball" "${unpacked}/velmora" "${options[@]}"
  fi
}

check_zip() {  # download
  local unpacked document file machine
  mkdir "${scratch}/${1%.zip}"
  (cd "${scratch}/${1%.zip}" && cmake -E tar xf "${dist}/$1")
  unpacked=${scratch}/${1%.zip}/${1%.zip}
  for document in README.txt LICENSE.txt licences/mingw-w64.txt licences/gcc.txt licences/GPL-3.txt; do
    # As many lines ending in CR as line ends: every LF comes after its CR.
    file=${unpacked}/${document}
    if [ "$(grep -c $'\r$' "${file}")" -ne "$(wc -l < "${file}")" ]; then
      echo "${document} in $1 has lines that do not end in CR LF" >&2
      exit 1
    fi
  done
  source scripts/wine-prefix.sh "${WINEPREFIX}"
  for machine in $(machines zip); do
    mapfile -t options < <(place_of "${machine}" whole)
    table_against "velmora.exe of $1 under wine" "${unpacked}/velmora.exe" "${options[@]}"
  done
}

check_site() {  # download
  local unpacked=${scratch}/${1%.zip} file
  (cd "${fresh}" && bash scripts/test.sh --build web > /dev/null)
  mkdir "${unpacked}"
  (cd "${unpacked}" && cmake -E tar xf "${dist}/$1")
  for file in index.html manifest.webmanifest icon-192.png icon-512.png sw.js; do
    [ -f "${unpacked}/${1%.zip}/${file}" ] || { echo "$1 has no ${file}" >&2; exit 1; }
  done
  # The site's own test, served over http from the unpacked folder.
  VELMORA_SITE=${unpacked}/${1%.zip} node --test "${fresh}/web/tests/page/site.test.mjs"
}

check_page() {  # download
  # The page's own session test, from the fresh tree's browser tree, on the
  # page downloaded: opened from file:// and typed at, in headless Chromium.
  local web
  (cd "${fresh}" && bash scripts/test.sh --build web > /dev/null)
  web=$(cd "${fresh}" && preset_tree web)
  VELMORA_PAGE=${dist}/$1 VELMORA_TRANSCRIPTS=${web}/tests/session_transcripts.js \
    node --test "${fresh}/web/tests/page/sessions.test.mjs"
}

for download in "${downloads[@]}"; do
  [ "${download}" != "${tarball}" ] || continue
  echo "== checking ${download}"
  case "${download}" in
    *.deb) check_deb "${download}" ;;
    *.tar.gz) check_static "${download}" ;;
    "$(download_name site)") check_site "${download}" ;;
    *.zip) check_zip "${download}" ;;
    *.html) check_page "${download}" ;;
    *) echo "${download}: no check for a download of this kind" >&2; exit 1 ;;
  esac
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

echo "== the downloads made again, at another path under another umask"
bash scripts/reproduce.sh all "${dist}"

echo "release: the downloads are in build/dist and pass their checks"
ls -l "${dist}"
