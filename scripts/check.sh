#!/usr/bin/env bash
# Static checks of the project's code: clang-format's style, clang-tidy (the
# checks in .clang-tidy) over the Linux build and, with the MinGW-w64
# headers, over the Windows platform file, and cppcheck. Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/machines.sh

bash scripts/install-deps.sh checks windows

mapfile -t sources < <(git ls-files 'src/*.cpp' 'src/*.hpp' 'tests/*.cpp' 'tests/*.hpp' 'bench/*.cpp')
echo "== clang-format"
clang-format --dry-run --Werror "${sources[@]}"

echo "== clang-tidy"
# The compilation databases of the trees the other steps build anyway.
cmake --preset gcc > /dev/null
VELMORA_MACHINE=windows cmake --preset machine > /dev/null
linux=$(preset_tree gcc)
windows=$(VELMORA_MACHINE=windows preset_tree machine)
quiet() { sed -e '/^clang-tidy/d' -e '/warnings generated/d'; }
run-clang-tidy -quiet -j "$(nproc)" -p "${linux}" "${PWD}/src/" 2>&1 | quiet
# clang has the MinGW-w64 target but not its C++ headers' place: g++ tells it.
compiler=$(machine_field windows compiler)
mingw=${compiler%-g++*}
cxx=$(dirname "$("${compiler}" -print-libgcc-file-name)")/include/c++
run-clang-tidy -quiet -p "${windows}" -extra-arg=--target=${mingw} \
  -extra-arg=-isystem"${cxx}" -extra-arg=-isystem"${cxx}/${mingw}" \
  "${PWD}/src/platform/windows.cpp" 2>&1 | quiet

echo "== cppcheck"
cppcheck --enable=warning,style,performance,portability --error-exitcode=1 --inline-suppr \
  --std=c++20 --quiet -I src src
echo "static checks: clean"
