# Sourced by the scripts: the one list of machines, cmake/machines.txt.
velmora_machines_file=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/cmake/machines.txt

# machines [DOWNLOAD]: the machines' names; given a download (deb, static,
# zip), those that make it.
machines() {
  awk -v want="${1:-}" '!/^#/ && NF && (want == "" || index("," $4 ",", "," want ",")) { print $1 }' \
    "${velmora_machines_file}"
}

# machine_field NAME debian|uname|downloads|limits|packages: "-" is empty.
machine_field() {
  awk -v name="$1" -v field="$2" '
    !/^#/ && $1 == name {
      column = (field == "debian") ? 2 : (field == "uname") ? 3 : (field == "downloads") ? 4 : 5
      if (field == "packages") { for (i = 6; i <= NF; ++i) printf "%s%s", $i, (i < NF ? " " : "") }
      else if ($column != "-") printf "%s", $column
      print ""
    }' "${velmora_machines_file}"
}

# machine_emulator NAME and machine_system NAME: the command its programs
# run under and its system (Linux, Windows), from its toolchain file.
machine_emulator() {
  cmake -DMACHINE="$1" -DFIELD=emulator -P "$(dirname "${velmora_machines_file}")/machines.cmake"
}
machine_system() {
  cmake -DMACHINE="$1" -DFIELD=system -P "$(dirname "${velmora_machines_file}")/machines.cmake"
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
