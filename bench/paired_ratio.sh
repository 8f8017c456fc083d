#!/usr/bin/env bash
# Paired runs of a benchmark and its reference: each run of the binary measures both, one after the
# other, so both see the same load. Prints every run's figures and the medians, the ratio's among them.
#   bench/paired_ratio.sh BINARY SUBJECT REFERENCE [RUNS] [MIN_TIME]
# e.g. bench/paired_ratio.sh build-bench/bin/bench_layout dividerDragStep qsplitterDragStep 15
set -euo pipefail
binary="$1"
subject="$2"
reference="$3"
runs="${4:-15}"
min_time="${5:-0.5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

: > "$work/pairs"
for run in $(seq "$runs"); do
    "$binary" --benchmark_filter="^($subject|$reference)\$" --benchmark_min_time="$min_time" \
        --benchmark_format=json > "$work/run.json" 2> "$work/stderr" || { cat "$work/stderr" >&2; exit 1; }
    pair=$(jq -r --arg s "$subject" --arg r "$reference" '
        [.benchmarks[] | select(.error_occurred) | .name + ": " + .error_message] as $errors
        | if ($errors | length) > 0 then error($errors | join("; ")) else . end
        | (.benchmarks | map({(.name): .}) | add) as $b
        | if $b[$s].time_unit != $b[$r].time_unit then error("\($s) and \($r) report in other units") else . end
        | "\($b[$s].real_time) \($b[$r].real_time) \($b[$s].time_unit)"' "$work/run.json")
    read -r s r unit <<< "$pair"
    awk -v run="$run" -v s="$s" -v r="$r" -v unit="$unit" \
        'BEGIN { printf "run %2d   %s %10.1f %s   %s %10.1f %s   ratio %.3f\n", run, "'"$subject"'", s, unit, "'"$reference"'", r, unit, s / r }'
    echo "$s $r" >> "$work/pairs"
done
s_med=$(cut -d' ' -f1 "$work/pairs" | median)
r_med=$(cut -d' ' -f2 "$work/pairs" | median)
ratio_med=$(awk '{ print $1 / $2 }' "$work/pairs" | median)
printf 'medians over %d paired runs: %s %.1f %s, %s %.1f %s, ratio %.3f\n' \
    "$runs" "$subject" "$s_med" "$unit" "$reference" "$r_med" "$unit" "$ratio_med"
