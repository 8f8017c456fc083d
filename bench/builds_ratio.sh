#!/usr/bin/env bash
# One benchmark of two builds (the same benchmark source built from two versions), run alternately so
# that both see the same load. Prints every round's CPU times and ratio and the medians, the ratio's
# among them.
#   bench/builds_ratio.sh BINARY BASELINE_BINARY BENCHMARK [RUNS] [MIN_TIME]
# e.g. bench/builds_ratio.sh build/bin/bench_partition_script old/bin/bench_partition_script partitionScriptRun 7
set -euo pipefail
(($# >= 3)) || { echo "usage: $0 BINARY BASELINE_BINARY BENCHMARK [RUNS] [MIN_TIME]" >&2; exit 2; }
build=$1 baseline=$2 name=$3 runs=${4:-7} min_time=${5:-0.5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
cpu_time() {
    "$1" --benchmark_filter="^$name\$" --benchmark_min_time="$min_time" --benchmark_format=json \
        > "$work/run.json" 2> "$work/stderr" || { cat "$work/stderr" >&2; exit 1; }
    jq -r --arg n "$name" '
        [.benchmarks[] | select(.error_occurred) | .name + ": " + .error_message] as $errors
        | if ($errors | length) > 0 then error($errors | join("; ")) else . end
        | .benchmarks[] | select(.name == $n) | .cpu_time' "$work/run.json"
}

: > "$work/pairs"
for run in $(seq "$runs"); do
    s=$(cpu_time "$build")
    r=$(cpu_time "$baseline")
    awk -v run="$run" -v s="$s" -v r="$r" \
        'BEGIN { printf "run %2d   build %12.1f   baseline %12.1f   ratio %.3f\n", run, s, r, s / r }'
    echo "$s $r" >> "$work/pairs"
done
s_med=$(cut -d' ' -f1 "$work/pairs" | median)
r_med=$(cut -d' ' -f2 "$work/pairs" | median)
ratio_med=$(awk '{ print $1 / $2 }' "$work/pairs" | median)
printf 'medians over %d rounds of %s (CPU time, the benchmark'"'"'s unit): build %.1f, baseline %.1f, ratio %.3f\n' \
    "$runs" "$name" "$s_med" "$r_med" "$ratio_med"
