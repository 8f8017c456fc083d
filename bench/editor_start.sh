#!/usr/bin/env bash
# The editor's start against a minimal program that loads the same interface file with QUiLoader and
# shows it (bench_minimal_ui_window, built with the benchmarks): `pipeworks edit --replay` of a script
# with no command, which opens examples/three-partitions.workflow, shows the window and hands out its
# events, beside the minimal program, in alternating pairs. Prints the medians of wall time and of the
# pairs' ratios.
#   bench/editor_start.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/ci}"
runs="${2:-11}"
pipeworks="$build/bin/pipeworks"
minimal="$build/bin/bench_minimal_ui_window"
interface="$build/actions/DiskLayout.action/DiskLayout.ui"
workflow="$root/examples/three-partitions.workflow"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
: > "$work/nothing.replay"

seconds() { # one run of the command, its wall time in seconds (to the microsecond: a start is short)
    local start end
    start=$(date +%s%N)
    QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" "$@" > /dev/null 2> "$work/stderr"
    end=$(date +%s%N)
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f\n", (e - s) / 1e9 }'
}
median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# One start of each first, untimed: both find their libraries and fonts in the file cache alike.
seconds "$pipeworks" edit "$workflow" --replay "$work/nothing.replay" > /dev/null
seconds "$minimal" "$interface" > /dev/null
: > "$work/editor"; : > "$work/minimal"; : > "$work/ratios"
for k in $(seq "$runs"); do
    # Turns at going first, so that neither always follows the other.
    if (( k % 2 )); then
        e=$(seconds "$pipeworks" edit "$workflow" --replay "$work/nothing.replay"); m=$(seconds "$minimal" "$interface")
    else
        m=$(seconds "$minimal" "$interface"); e=$(seconds "$pipeworks" edit "$workflow" --replay "$work/nothing.replay")
    fi
    echo "$e" >> "$work/editor"; echo "$m" >> "$work/minimal"
    awk -v e="$e" -v m="$m" 'BEGIN { print (m > 0) ? e / m : 0 }' >> "$work/ratios"
done
printf 'editor start    median %6.3f s\n' "$(median < "$work/editor")"
printf 'minimal program median %6.3f s\n' "$(median < "$work/minimal")"
printf 'editor / minimal, median of %d paired ratios: %.2fx\n' "$runs" "$(median < "$work/ratios")"
