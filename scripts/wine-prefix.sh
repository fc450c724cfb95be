# Sourced, or run: a headless wine with its prefix in the folder given, or
# in WINEPREFIX, made on first use. Quiet, and without the .NET and HTML
# engines it would offer to fetch.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="${1:-${WINEPREFIX:?the wine prefix folder}}"
if [ ! -f "${WINEPREFIX}/system.reg" ]; then
  echo "== creating the wine prefix"
  wineboot -i > /dev/null 2>&1 < /dev/null || true
  wineserver -w
fi
