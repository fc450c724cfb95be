# Sourced, or run: a headless wine with its prefix in the folder given, or
# in WINEPREFIX, made on first use, and started: its server stays, with the
# prefix's services up, until `wineserver -k`. Wine's first start in a
# prefix takes seconds, and under load it once took 50 s; paid here, once,
# it is no part of the deadline of a test that runs a program under wine.
# Wine is run as the windows machine's toolchain file says, with its settings.
source "$(dirname "${BASH_SOURCE[0]}")/machines.sh"
read -r -a wine <<< "$(machine_emulator windows)"
export WINEPREFIX="${1:-${WINEPREFIX:?the wine prefix folder}}"
if [ ! -f "${WINEPREFIX}/system.reg" ]; then
  echo "== creating the wine prefix"
  "${wine[@]}" wineboot -i > /dev/null 2>&1 < /dev/null || true
  wineserver -w
fi
# Its own standard streams: a server that outlives this script holds none of
# its caller's, which a test runner waits on. A server that runs already
# stays, and says so with a failure; wine's run below tells a real one.
wineserver -p > /dev/null 2>&1 < /dev/null || true
if ! "${wine[@]}" cmd /c exit 0 > /dev/null 2>&1 < /dev/null; then
  echo "wine does not run in ${WINEPREFIX}: try 'wine cmd /c exit 0' there" >&2
  exit 1
fi
