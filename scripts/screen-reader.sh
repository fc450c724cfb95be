#!/usr/bin/env bash
# The page under a real screen reader: Orca from Debian reads the scenarios
# of web/tools/screen-reader.mjs in Chromium and in Firefox ESR, on a
# virtual display of a desk's size, in French (fr_FR.UTF-8, which
# install-deps.sh makes), its speech through speech-dispatcher and
# espeak-ng to a sound server's null output, which plays at the pace of
# speech. Prints, for each browser, when the voice began each text the page
# gave its live region (each prompt is given as it is shown), any text never
# said, and when each final vector was begun after its drawing. A check to
# run before a change to the page's voice lands; timing is no test, and CI
# does not run it.
#
# It is a guest: its Orca, display, session bus, speech server and sound
# server are its own, in a process namespace of their own, so that a running
# Orca (the user's own screen reader, or another run of this check) is
# neither replaced nor seen. Orca refuses to start beside another of the
# same user, and its --replace ends every other one: neither is used here.
# Usage: scripts/screen-reader.sh [BROWSER...]  (chromium, firefox; both unless told)
# With VELMORA_UTTERANCES=1, prints every utterance the voice was handed too;
# with VELMORA_ORCA_LOG=FOLDER, keeps Orca's debug log of each browser there
# (FOLDER/orca-BROWSER.log): the order it took the browser's events in, and why
# it said what it said; and the speech server's (orca-BROWSER-speech.log).
set -euo pipefail
# (The logs' folder is where the user said, from where they ran the check.)
[[ -z ${VELMORA_ORCA_LOG:-} ]] || export VELMORA_ORCA_LOG=$(realpath -m "${VELMORA_ORCA_LOG}")
cd "$(dirname "$0")/.."
source scripts/machines.sh

bash scripts/install-deps.sh screen-reader
cmake --preset web > /dev/null
cmake --build "$(preset_tree web)" --target velmora_page -j "$(nproc)" > /dev/null
page=$(preset_tree web)/velmora.html

# Inside the namespace, this process is the first: nothing of the user's is
# in sight, and everything started here ends with it.
if [[ -z ${VELMORA_GUEST:-} ]]; then
  if ! unshare --user --map-current-user --pid --fork --mount-proc true 2> /dev/null; then
    echo "screen-reader: this system gives no process namespace to a user (unshare --user --pid);" \
      "the check will not run beside the user's own Orca" >&2
    exit 1
  fi
  exec env VELMORA_GUEST=1 unshare --user --map-current-user --pid --fork --mount-proc --kill-child \
    bash "$0" "$@"
fi

# Everything of the session lives in a folder of its own: the home and
# runtime folders Orca, speech-dispatcher and the sound server keep their
# settings and sockets in, and their logs.
session=$(mktemp -d)
trap 'kill $(jobs -p) 2> /dev/null || true; rm -rf "${session}"' EXIT
mkdir -p "${session}/home/.config/speech-dispatcher" "${session}/run" "${session}/log"
chmod 700 "${session}/run"
cat > "${session}/home/.config/speech-dispatcher/speechd.conf" <<CONF
LogLevel 5
LogDir "${session}/log"
AudioOutputMethod "pulse"
DefaultModule espeak-ng
DefaultLanguage "fr"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
CONF

# A display of its own: Xvfb takes the first free number and says which.
mkfifo "${session}/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3> "${session}/display" > "${session}/log/xvfb.log" 2>&1 &
read -r number < "${session}/display"
display=:${number}

# One browser's reading, in a session bus of its own, from a silent start.
read_with() {
  rm -f "${session}/log/speech-dispatcher.log"
  # In French, as a French student's desktop is: Orca's words, its voice and
  # the browsers'. (The speech server's log keeps its dates in C's words,
  # which the scenarios read.)
  LANG=fr_FR.UTF-8 LANGUAGE=fr_FR:fr LC_TIME=C \
    HOME=${session}/home XDG_RUNTIME_DIR=${session}/run DISPLAY=${display} GNOME_ACCESSIBILITY=1 \
    VELMORA_PAGE=${page} SPEECH_LOG=${session}/log/speech-dispatcher.log VELMORA_BROWSER=$1 \
    ORCA_LOG=${VELMORA_ORCA_LOG:+${VELMORA_ORCA_LOG}/orca-$1.log} \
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
      orca ${ORCA_LOG:+--debug-file "${ORCA_LOG}"} > "${log}/orca.log" 2>&1 &
      orca_pid=$!
      sleep 4
      # An Orca that did not start would leave every text unsaid.
      if ! kill -0 "${orca_pid}" 2> /dev/null; then
        echo "screen-reader: Orca did not start:" >&2
        cat "${log}/orca.log" >&2
        exit 1
      fi
      node web/tools/screen-reader.mjs
      [[ -z ${ORCA_LOG} ]] || cp "${SPEECH_LOG}" "${ORCA_LOG%.log}-speech.log"
      kill $(jobs -p) 2> /dev/null || true
      # The speech server went into the background: its own pid file names it.
      kill "$(cat "${XDG_RUNTIME_DIR}/speech-dispatcher/pid/speech-dispatcher.pid")" 2> /dev/null || true
      # Orca refuses to start beside another of the same user: the next
      # reading waits for this one to have ended. (An Orca whose shutdown
      # does not end cleanly ends itself by a SIGKILL, which the shell
      # would report.)
      {
        for _ in {1..50}; do kill -0 "${orca_pid}" || break; sleep 0.2; done
        kill -KILL "${orca_pid}" && wait "${orca_pid}"
      } 2> /dev/null || true
    ' 2>&1 | grep --line-buffered -v 'Failed to set fd limit\|dconf'
}

[[ -z ${VELMORA_ORCA_LOG:-} ]] || mkdir -p "${VELMORA_ORCA_LOG}"
browsers=("$@")
[[ ${#browsers[@]} -gt 0 ]] || browsers=(chromium firefox)
for browser in "${browsers[@]}"; do
  read_with "${browser}"
done
