#!/usr/bin/env bash
# Installs from Debian's packages what a step needs beyond a Debian 12 machine
# with g++ and CMake. Steps: tests, checks, fuzz, package, downloads,
# reproduce, release, cross (every machine of cmake/machines.txt), the name
# of one of those machines, demo, perf, web, screen-reader. Does nothing when everything is there. When another
# install holds the package manager's lock, as the automatic upgrades of a
# machine that has just started often do, it waits for it, a few minutes at
# most, and says so.
set -euo pipefail
source "$(dirname "$0")/machines.sh"

missing=()
foreign=()
need_command() { command -v "$1" > /dev/null || missing+=("$2"); }
need_package() { dpkg-query -W -f='${Status}' "$1" 2> /dev/null | grep -q 'ok installed' || missing+=("$1"); }
# A locale, made from Debian's package of their sources once it is installed.
locales=()
need_locale() {
  need_package locales
  locale -a 2> /dev/null | grep -qix "${1/UTF-8/utf8}" || locales+=("$1")
}

need_command cmake cmake
need_command g++ g++
# A machine of the list: its packages, and the sources of GoogleTest, which
# its tree builds for it.
need_machine() {
  local package
  for package in $(machine_field "$1" packages); do need_package "${package}"; done
  need_package googletest
}
need_step() {
  if machines | grep -qx "$1"; then
    need_machine "$1"
    return
  fi
  case "$1" in
    tests)
      need_package libgtest-dev
      need_command faketime faketime
      need_command valgrind valgrind
      need_step fuzz
      ;;
    perf)
      need_command strace strace
      need_command gnuplot gnuplot-nox
      need_command python3 python3
      need_command pkill procps
      need_command perf linux-perf
      need_command hyperfine hyperfine
      need_package libbenchmark-dev
      [ -x /usr/bin/time ] || missing+=(time)
      ;;
    package)
      need_command lintian lintian
      need_command dpkg-shlibdeps dpkg-dev
      ;;
    release)
      need_step package
      need_step cross
      need_step web
      need_step downloads
      need_command git git
      need_command sha256sum coreutils
      need_command file file
      need_command unshare util-linux
      # dpkg-shlibdeps reads the other machines' C library from their own
      # packages, installed beside this machine's.
      for machine in $(machines deb); do
        [ "${machine}" != "$(host_machine)" ] || continue
        arch=$(machine_field "${machine}" debian)
        foreign+=("${arch}")
        need_package "libc6:${arch}"
      done
      ;;
    cross)
      for machine in $(machines); do need_machine "${machine}"; done
      ;;
    downloads)
      need_command dpkg-shlibdeps dpkg-dev
      need_command git git
      need_command zip zip
      need_command emcc emscripten
      need_command node nodejs
      need_command npm npm
      ;;
    reproduce)
      need_command diffoscope diffoscope-minimal
      ;;
    demo)
      need_command termtosvg termtosvg
      need_command python3 python3
      need_command script bsdutils
      ;;
    web)
      need_command emcc emscripten
      need_command chromium chromium
      need_command firefox-esr firefox-esr
      # WebKitGTK: its WebDriver, its MiniBrowser, and a display for it.
      need_command WebKitWebDriver webkit2gtk-driver
      need_package libwebkit2gtk-4.1-0
      need_command xvfb-run xvfb
      need_command xauth xauth
      # A print to PDF read back as text.
      need_command pdftotext poppler-utils
      need_command node nodejs
      need_command npm npm
      # The native tree's dialogue in process, which the browser's tests match,
      # and GoogleTest's sources, which the web tree builds for the
      # platform's contract.
      need_step tests
      need_package googletest
      ;;
    screen-reader)
      # Orca from Debian, its speech through speech-dispatcher and espeak-ng
      # to a sound server's null output, which plays at the pace of speech,
      # on a virtual display with the desktop's accessibility bus; keys
      # typed through the display, as a keyboard types them, which the
      # screen reader hears as it hears a user's; another window to leave for.
      need_step web
      need_command orca orca
      need_command xdotool xdotool
      need_command xmessage x11-utils
      need_command speech-dispatcher speech-dispatcher
      need_package speech-dispatcher-espeak-ng
      need_command espeak-ng espeak-ng
      need_package at-spi2-core
      need_command dbus-run-session dbus
      need_command pulseaudio pulseaudio
      need_command pactl pulseaudio-utils
      need_command Xvfb xvfb
      # Orca, its speech and the browsers in French, as a French student's are.
      need_locale fr_FR.UTF-8
      ;;
    checks)
      need_package libgtest-dev
      need_command clang-format clang-format
      need_command clang-tidy clang-tidy
      need_command cppcheck cppcheck
      ;;
    fuzz)
      need_package libgtest-dev
      need_command clang++ clang
      # The clang tree's sanitizers and fuzzer instrumentation.
      need_package libclang-rt-14-dev
      ;;
    *) echo "unknown step: $1" >&2; exit 2 ;;
  esac
}
for step in "$@"; do need_step "${step}"; done

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
make_locales() {
  local name
  for name in "${locales[@]}"; do
    echo "Making the locale ${name}"
    "${sudo[@]}" localedef -i "${name%%.*}" -c -f "${name#*.}" -A /usr/share/locale/locale.alias "${name}"
  done
}
if [ ${#missing[@]} -eq 0 ]; then
  make_locales
  exit 0
fi
# Each package once, however many steps need it.
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | awk '!seen[$0]++')

# apt-get, waiting while another install holds the lock: 300 s at most.
apt_get() {
  local log waited=0
  log=$(mktemp)
  until DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=10 "$@" 2> "${log}"; do
    if ! grep -qE 'Could not get lock|Unable to (acquire|lock)' "${log}" || [ "${waited}" -ge 300 ]; then
      cat "${log}" >&2
      rm -f "${log}"
      return 1
    fi
    echo "Another install holds the package manager's lock: waiting for it (${waited} s so far)" >&2
    sleep 10
    waited=$((waited + 20))
  done
  rm -f "${log}"
}

# Only what is named: a package's recommendations can bring in another
# machine's build of a tool (wine32 for armhf, once that architecture is
# added), which then stands in for this machine's.
echo "Installing ${missing[*]} from Debian's packages"
for arch in "${foreign[@]}"; do
  dpkg --print-foreign-architectures | grep -qx "${arch}" || "${sudo[@]}" dpkg --add-architecture "${arch}"
done
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}" > /dev/null
make_locales
