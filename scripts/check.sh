#!/usr/bin/env bash
# Static checks of the project's code: clang-format's style, clang-tidy (the
# checks in .clang-tidy) and cppcheck. Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh checks

mapfile -t sources < <(git ls-files 'src/*.cpp' 'src/*.hpp' 'tests/*.cpp' 'tests/*.hpp')
echo "== clang-format"
clang-format --dry-run --Werror "${sources[@]}"

echo "== clang-tidy"
cmake --preset gcc > /dev/null
# Only what this platform builds is in the compilation database.
mapfile -t units < <(git ls-files 'src/*.cpp' ':!src/console/windows.cpp')
jobs=$(nproc)
printf '%s\n' "${units[@]}" | xargs -P "${jobs}" -n 1 clang-tidy -p build/gcc --quiet 2> >(grep -v "warnings generated" >&2)

echo "== cppcheck"
cppcheck --enable=warning,style,performance,portability --error-exitcode=1 --inline-suppr \
  --std=c++20 --quiet -I src src
echo "static checks: clean"
