#!/usr/bin/env bash
# Peak memory of `pipeworks run` over run input of each shape, above what a run over [{}] takes, as a
# multiple of the input's size, beside jq reading the same file (jq -c .). Prints medians.
#   bench/input_shapes.sh [BUILD_DIR] [MEGABYTES] [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/ci}"
megabytes="${2:-48}"
runs="${3:-3}"
pipeworks="$build/bin/pipeworks"
workflow="$root/examples/three-partitions.workflow"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$work" "$megabytes" <<'PY'
import sys
work, size = sys.argv[1], int(sys.argv[2]) << 20
disk = lambda i: '{"name":"disk%d","size":1073741824,"tags":["ssd","spare"]}' % i
shapes = {
    "dictionaries": ("[", disk, "]"),
    "dictionaries-in-an-object": ('{"disks":{', lambda i: '"d%d":%s' % (i, disk(i)), "}}"),
    "large-numbers": ("[", lambda i: str(1 << 40 | i), "]"),
    "pairs-of-numbers": ("[", lambda i: "[%d,%d.5]" % (i * 1000003, i), "]"),
    "one-digit-numbers": ("[", lambda i: "1", "]"),
    "empty-dictionaries": ("[", lambda i: "{}", "]"),
    "empty-texts": ("[", lambda i: '""', "]"),
    "one-long-text": ('"', None, '"'),
}
for name, (open_, element, close) in shapes.items():
    with open("%s/%s.json" % (work, name), "w") as f:
        f.write(open_)
        if element is None:
            f.write("x" * size)
        else:
            written, i, parts = 0, 0, []
            while written < size:
                part = ("," if i else "") + element(i)
                parts.append(part)
                written += len(part)
                i += 1
            f.write("".join(parts))
        f.write(close)
PY
echo '[{}]' > "$work/nothing.json"

peak() { # peak KiB of one run of the command
    /usr/bin/time -f '%M' -o "$work/time" "$@" > /dev/null
    cat "$work/time"
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

start=$(for _ in $(seq "$runs"); do peak "$pipeworks" run "$workflow" --input "$work/nothing.json"; done | median)
printf 'start-up (run over [{}]): %d KiB\n' "${start%.*}"
printf '%-26s %8s %12s %10s %12s %10s\n' shape input-MB pipeworks-MB x-input jq-MB pw/jq
for input in "$work"/*.json; do
    name="$(basename "$input" .json)"
    [ "$name" = nothing ] && continue
    pw=$(for _ in $(seq "$runs"); do peak "$pipeworks" run "$workflow" --input "$input"; done | median)
    jq=$(for _ in $(seq "$runs"); do peak jq -c . "$input"; done | median)
    awk -v n="$name" -v s="$(stat -c %s "$input")" -v p="$pw" -v q="$jq" -v z="$start" 'BEGIN {
        above = (p - z) * 1024
        printf "%-26s %8.1f %12.1f %10.1f %12.1f %10.2f\n", n, s / 1e6, above / 1e6, above / s, q * 1024 / 1e6, p / q }'
done
