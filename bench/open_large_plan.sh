#!/usr/bin/env bash
# Whole-process figures for opening plans of many partitions: `pipeworks edit --replay` of a script
# that only prints, for plans of 1,000 to 40,000 equal partitions, the sizes taken in turn in every
# round so that load affects them alike. Prints the medians and each size's ratio to 2,000 partitions.
#   bench/open_large_plan.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/ci}"
runs="${2:-5}"
pipeworks="$build/bin/pipeworks"
sizes=(1000 2000 8000 10000 40000)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$work" "${sizes[@]}" <<'PY'
import json, sys
for n in map(int, sys.argv[2:]):
    parts = [{"fileSystem": 2, "volumeName": "Volume %d" % (k + 1), "percentSize": 100.0 / n,
              "absoluteSize": 0.0, "minimumSize": 0.0, "locked": False} for k in range(n)]
    doc = {"pipeworks": 1, "actions": [{"action": "pipeworks.disklayout", "parameters": {
        "partitions": parts, "confirmErase": True, "specifyTarget": False, "targetVolume": ""}}]}
    with open("%s/plan%d.workflow" % (sys.argv[1], n), "w") as f:
        json.dump(doc, f)
PY
echo 'print document' > "$work/print.replay"

median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
for n in "${sizes[@]}"; do : > "$work/times$n"; done
for _ in $(seq "$runs"); do
    for n in "${sizes[@]}"; do
        /usr/bin/time -f '%e' -o "$work/time" env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" \
            "$pipeworks" edit "$work/plan$n.workflow" --replay "$work/print.replay" > /dev/null
        cat "$work/time" >> "$work/times$n"
    done
done
base=$(median < "$work/times2000")
for n in "${sizes[@]}"; do
    t=$(median < "$work/times$n")
    awk -v n="$n" -v t="$t" -v b="$base" \
        'BEGIN { printf "%6d partitions   median %6.2f s   %5.2f x the 2,000 partitions\n", n, t, t / b }'
done
