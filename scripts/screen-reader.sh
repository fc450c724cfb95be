#!/usr/bin/env bash
# The page under a real screen reader: Orca from Debian reads an insertion
# sort of LENGTH elements (30 unless told) in Chromium and in Firefox ESR,
# on a virtual display, its speech through speech-dispatcher and espeak-ng
# to a sound server's null output, which plays at the pace of speech.
# Prints, for each browser, the texts the page gave its live region and when
# the voice began each, from the final drawing's being shown, and when the
# final vector was begun. A check to run before a change to the page's
# voice lands; timing is no test, and CI does not run it.
# Usage: scripts/screen-reader.sh [LENGTH]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/machines.sh

bash scripts/install-deps.sh screen-reader
cmake --preset web > /dev/null
cmake --build "$(preset_tree web)" --target velmora_page -j "$(nproc)" > /dev/null
page=$(preset_tree web)/velmora.html

# Everything of the session lives in a folder of its own: the display's
# number, the home and runtime folders Orca, speech-dispatcher and the
# sound server keep their settings and sockets in, and their logs.
session=$(mktemp -d)
trap 'kill $(jobs -p) 2> /dev/null || true; rm -rf "${session}"' EXIT
mkdir -p "${session}/home/.config/speech-dispatcher" "${session}/run" "${session}/log"
chmod 700 "${session}/run"
cat > "${session}/home/.config/speech-dispatcher/speechd.conf" <<CONF
LogLevel 5
LogDir "${session}/log"
AudioOutputMethod "pulse"
DefaultModule espeak-ng
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
CONF

display=:$((100 + RANDOM % 400))
Xvfb "${display}" -screen 0 1280x800x24 -nolisten tcp > "${session}/log/xvfb.log" 2>&1 &
sleep 1

# One browser's reading, in a session bus of its own, from a silent start.
read_with() {
  rm -f "${session}/log/speech-dispatcher.log"
  HOME=${session}/home XDG_RUNTIME_DIR=${session}/run DISPLAY=${display} GNOME_ACCESSIBILITY=1 \
    VELMORA_PAGE=${page} SPEECH_LOG=${session}/log/speech-dispatcher.log VELMORA_BROWSER=$1 \
    dbus-run-session -- bash -euo pipefail -c '
      log=$(dirname "${SPEECH_LOG}")
      pulseaudio -n --daemonize=no --exit-idle-time=-1 --load=module-native-protocol-unix \
        "--load=module-null-sink sink_name=silent" > "${log}/pulseaudio.log" 2>&1 &
      sleep 1
      pactl set-default-sink silent
      /usr/libexec/at-spi-bus-launcher --launch-immediately > "${log}/at-spi.log" 2>&1 &
      sleep 1
      gsettings set org.gnome.desktop.interface toolkit-accessibility true
      speech-dispatcher -d -t 0 > "${log}/speech-dispatcher-start.log" 2>&1
      orca --replace > "${log}/orca.log" 2>&1 &
      sleep 4
      node web/tools/screen-reader.mjs "$0"
      kill $(jobs -p) 2> /dev/null || true
      # The speech server went into the background: its own pid file names it.
      kill "$(cat "${XDG_RUNTIME_DIR}/speech-dispatcher/pid/speech-dispatcher.pid")" 2> /dev/null || true
    ' "${2}" 2>&1 | grep --line-buffered -v 'Failed to set fd limit\|dconf'
}

for browser in chromium firefox; do
  read_with "${browser}" "${1:-30}"
done
