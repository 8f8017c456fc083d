#!/usr/bin/env bash
# A run in the window, results tree included, against the same run without a window: `pipeworks edit
# --replay` of a script that runs examples/three-partitions.workflow on 100,000 small dictionaries and
# writes the result, beside `pipeworks run` of the same input, in alternating pairs. Prints the
# medians of wall time and peak memory of both, the ratios of the medians and the medians of the
# pairs' ratios.
#   bench/run_in_window.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/ci}"
runs="${2:-5}"
pipeworks="$build/bin/pipeworks"
workflow="$root/examples/three-partitions.workflow"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'PY'
import json, sys
items = [{"id": i, "name": "item%d" % i, "size": i * 7 % 1000} for i in range(100000)]
text = json.dumps(items, separators=(",", ":"))
with open(sys.argv[1] + "/input.json", "w") as f:
    f.write(text)
with open(sys.argv[1] + "/run.replay", "w") as f:
    f.write("run " + text + "\n")
PY

measure() { # prints "seconds peak_kib" for one run of the command
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" > /dev/null
    cat "$work/time"
}
median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

: > "$work/window"; : > "$work/headless"
for _ in $(seq "$runs"); do
    measure env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" \
        "$pipeworks" edit "$workflow" --replay "$work/run.replay" >> "$work/window"
    measure "$pipeworks" run "$workflow" --input "$work/input.json" >> "$work/headless"
done
for side in window headless; do
    t=$(cut -d' ' -f1 "$work/$side" | median); m=$(cut -d' ' -f2 "$work/$side" | median)
    printf '%-9s median wall %6.3f s   median peak %8d KiB\n' "$side" "$t" "${m%.*}"
done
paste -d' ' "$work/window" "$work/headless" | awk '{ print $1 / $3, $2 / $4 }' > "$work/ratios"
printf 'median of %d paired ratios, wall time: %.2fx   peak memory: %.2fx\n' "$runs" \
    "$(cut -d' ' -f1 "$work/ratios" | median)" "$(cut -d' ' -f2 "$work/ratios" | median)"
awk -v a="$(cut -d' ' -f1 "$work/window" | median)" -v b="$(cut -d' ' -f1 "$work/headless" | median)" \
    -v c="$(cut -d' ' -f2 "$work/window" | median)" -v d="$(cut -d' ' -f2 "$work/headless" | median)" \
    'BEGIN { printf "window / headless wall time: %.2fx   peak memory: %.2fx\n", a / b, c / d }'
