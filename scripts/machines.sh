# Sourced by the scripts: the one list of machines, cmake/machines.txt.
velmora_machines_file=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/cmake/machines.txt

# Every question of the list goes to its one parser, cmake/machines.cmake.
velmora_machines_ask() {
  cmake "$@" -P "$(dirname "${velmora_machines_file}")/machines.cmake"
}

# machines [DOWNLOAD]: the machines' names; given a download (deb, static,
# zip), those that make it.
machines() {
  velmora_machines_ask -DFIELD=names -DDOWNLOAD="${1:-}"
}

# machine_field NAME debian|uname|downloads|limits|packages|emulator|system|compiler:
# empty where the list says "-"; the last three from its toolchain file.
machine_field() {
  velmora_machines_ask -DMACHINE="$1" -DFIELD="$2"
}
machine_emulator() { machine_field "$1" emulator; }
machine_system() { machine_field "$1" system; }

# host_machine: the machine of the list that the program is built on here.
host_machine() {
  velmora_machines_ask -DFIELD=host
}

# download_name KIND [MACHINE]: the file name of a download (deb, static or
# zip of a machine; web, site or source).
download_name() {
  velmora_machines_ask -DFIELD=download -DKIND="$1" -DMACHINE="${2:-}"
}

# preset_tree PRESET: the tree a preset of the checkout in the current
# directory builds in, for VELMORA_MACHINE where it names one, as its
# presets say (cmake/preset.cmake).
preset_tree() {
  local configure tree build
  read -r configure tree build < <(cmake -DPRESET="$1" -P cmake/preset.cmake)
  echo "${tree}"
}

# package_tree PRESET: configures that tree, builds CPack's package there and
# prints the tree, where the package lies.
package_tree() {
  local tree
  cmake --preset "$1" > /dev/null
  tree=$(preset_tree "$1")
  cmake --build "${tree}" --target package > /dev/null
  echo "${tree}"
}
