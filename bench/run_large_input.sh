#!/usr/bin/env bash
# Whole-process figures for a run over a large input: `pipeworks run` against jq doing the same
# transformation of the same file, with cat as the floor. Prints medians of paired runs and ratios.
#   bench/run_large_input.sh [BUILD_DIR] [RUNS] [DICTIONARIES]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/ci}"
runs="${2:-7}"
count="${3:-100000}"
pipeworks="$build/bin/pipeworks"
workflow="$root/examples/three-partitions.workflow"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$work/input.json" "$count" <<'PY'
import json, sys
items = [{"id": i, "name": "item%d" % i, "size": i * 7 % 1000} for i in range(int(sys.argv[2]))]
with open(sys.argv[1], "w") as f:
    json.dump(items, f, separators=(",", ":"))
PY
echo '[{}]' > "$work/one.json"
"$pipeworks" run "$workflow" --input "$work/one.json" | jq -c '.[0].partitionInfo' > "$work/info.json"

measure() { # prints "seconds peak_kib" for one run of the command; its output goes to $work/$1.json
    local name="$1"
    shift
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" > "$work/$name.json"
    cat "$work/time"
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

: > "$work/pw"; : > "$work/jq"; : > "$work/cat"
for _ in $(seq "$runs"); do
    measure pw "$pipeworks" run "$workflow" --input "$work/input.json" >> "$work/pw"
    measure jq jq -c --slurpfile info "$work/info.json" \
        'map(if type == "object" then .partitionInfo = $info[0] else . end)' "$work/input.json" >> "$work/jq"
    measure cat cat "$work/input.json" >> "$work/cat"
done

printf 'input: %s bytes, output: %s bytes\n' "$(stat -c %s "$work/input.json")" "$(stat -c %s "$work/pw.json")"
for tool in pw jq cat; do
    t=$(cut -d' ' -f1 "$work/$tool" | median); m=$(cut -d' ' -f2 "$work/$tool" | median)
    printf '%-10s median wall %6.3f s   median peak %8d KiB\n' "$tool" "$t" "${m%.*}"
done
pw_t=$(cut -d' ' -f1 "$work/pw" | median); jq_t=$(cut -d' ' -f1 "$work/jq" | median)
pw_m=$(cut -d' ' -f2 "$work/pw" | median); jq_m=$(cut -d' ' -f2 "$work/jq" | median)
awk -v a="$jq_t" -v b="$pw_t" -v c="$pw_m" -v d="$jq_m" \
    'BEGIN { printf "jq / pipeworks wall time: %.2fx   pipeworks / jq peak memory: %.2f\n", a / b, c / d }'
