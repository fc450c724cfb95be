#!/usr/bin/env bash
# Measures the performance targets end to end on this machine and prints one
# line per target with its figure and its bound, then the micro-benchmarks,
# and plots the time to the first pause and the peak memory against the
# length into docs/scale.png. Timing is no test: this is not part of CI.
# Usage: scripts/perf.sh [frames|pauses|scale|start_up ...]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh perf

cmake --preset bench > /dev/null
cmake --build build/bench -j "$(nproc)"
data=build/bench/perf
mkdir -p "${data}" docs
python3 scripts/perf.py build/bench/velmora "${data}" "$@"

if [ $# -eq 0 ]; then
  build/bench/bench/velmora_bench --benchmark_min_time=0.2
fi
if [ -f "${data}/scale.dat" ]; then
  gnuplot <<PLOT
set terminal pngcairo size 800,480 font ",10"
set output "docs/scale.png"
set title "Fill and first drawing (output to /dev/null), against the vector's length"
set logscale xy
set xlabel "length N"
set ylabel "ms to the first pause"
set y2label "peak resident memory (MiB)"
set y2tics
set logscale y2
set ytics nomirror
set key left top
set grid
plot "${data}/scale.dat" using 1:2 with linespoints title "time to the first pause (ms)", \
     "${data}/scale.dat" using 1:3 axes x1y2 with linespoints title "peak memory (MiB)", \
     "${data}/scale.dat" using 1:(4*\$1/1048576+4) axes x1y2 with lines dashtype 2 title "bound: 4 bytes an element + 4 MiB"
PLOT
  echo "plot: docs/scale.png"
fi
