#!/usr/bin/env bash
# What `pipeworks` does before it hands a command on: it loads no library above the C library, so that
# QtCore is loaded once, by the program that carries the command out; and where that program is
# missing it says which and exits with status 2.
#   program_start.sh BIN_DIR WORK_DIR WORKFLOW
set -euo pipefail
bin=$1 work=$2 workflow=$3
rm -rf "$work"
mkdir -p "$work/bin"
trap 'rm -rf "$work"' EXIT
: > "$work/nothing.replay"

faults=0
check_loads() { # NAME LOG: QtCore mapped once in all the processes the command went through
    local loads
    loads=$(grep -Ec "file=[^ ]*libQt6Core\.so[^ ]* \[0\];  generating link map" "$2" || true)
    if ((loads != 1)); then
        echo "FAIL $1: QtCore was loaded $loads times"
        faults=$((faults + 1))
    fi
}
LD_DEBUG=files "$bin/pipeworks" edit "$workflow" --replay "$work/nothing.replay" >/dev/null 2>"$work/edit.log"
check_loads edit "$work/edit.log"
LD_DEBUG=files "$bin/pipeworks" run "$workflow" >/dev/null 2>"$work/run.log"
check_loads run "$work/run.log"

# A copy of the program with only the window program beside it.
cp "$bin/pipeworks" "$bin/pipeworks-window" "$work/bin/"
status=0
"$work/bin/pipeworks" run "$workflow" >/dev/null 2>"$work/missing.log" || status=$?
expected="pipeworks: the program pipeworks-run is not installed beside pipeworks"
if ((status != 2)) || [[ "$(cat "$work/missing.log")" != "$expected" ]]; then
    echo "FAIL missing run program: status $status, said: $(cat "$work/missing.log")"
    faults=$((faults + 1))
fi
if ((faults > 0)); then
    exit 1
fi
echo "program_start: QtCore loaded once for edit and for run; a missing program is named"
