#!/usr/bin/env bash
# What `pipeworks run` loads: a run of our actions maps QtCore and no widget, GUI, interface loader,
# test or OpenGL library, and prints byte for byte what the same run prints with every action's view
# loaded (its bundles copied without their run libraries, so the window program runs them).
#   headless_run.sh BIN_DIR ACTIONS_DIR WORK_DIR EXAMPLES_DIR LSBLK_OUTPUT
set -euo pipefail
bin=$1 actions=$2 work=$3 examples=$4 lsblk_output=$5
rm -rf "$work"
mkdir -p "$work/bin" "$work/actions"
trap 'rm -rf "$work"' EXIT
# The program finds the bundles beside it (../actions) before any other folder.
cp "$bin/pipeworks" "$bin/pipeworks-run" "$bin/pipeworks-window" "$work/bin/"
cp -r "$actions"/. "$work/actions/"
for info in "$work"/actions/*.action/Info.json; do
    jq 'del(.runLibrary)' "$info" > "$info.new" && mv "$info.new" "$info"
done
unset PIPEWORKS_ACTION_PATH
# Both runs read one recorded lsblk output: the machine's own disks change while other tests attach
# loop devices, and the two runs must see the same disks.
mkdir -p "$work/fake"
printf '#!/bin/sh\nexec cat "%s"\n' "$lsblk_output" > "$work/fake/lsblk"
chmod +x "$work/fake/lsblk"
export PATH="$work/fake:$PATH"
widgets='libQt6(Widgets|Gui|UiTools|Test|OpenGL|OpenGLWidgets)\.so'

faults=0
for workflow in "$examples"/*.workflow; do
    for input in "$examples/input.json" "$examples/two-disks.json"; do
        name="$(basename "$workflow") < $(basename "$input")"
        LD_DEBUG=files "$bin/pipeworks" run "$workflow" --input "$input" >"$work/lean.json" 2>"$work/lean.log"
        if grep -Eq "file=[^ ]*$widgets" "$work/lean.log"; then
            echo "FAIL $name: the run loaded $(grep -Eo "file=[^ ]*$widgets" "$work/lean.log" | sort -u | tr '\n' ' ')"
            faults=$((faults + 1))
        fi
        LD_DEBUG=files "$work/bin/pipeworks" run "$workflow" --input "$input" >"$work/view.json" 2>"$work/view.log"
        if ! grep -Eq "file=[^ ]*libQt6Widgets\.so" "$work/view.log"; then
            echo "FAIL $name: the run with views loaded no widget library, so it proves nothing"
            faults=$((faults + 1))
        fi
        if ! cmp -s "$work/lean.json" "$work/view.json"; then
            echo "FAIL $name: the run without views printed other bytes than the run with them"
            faults=$((faults + 1))
        fi
    done
done
if ((faults > 0)); then
    exit 1
fi
echo "headless_run: every run loaded only QtCore and printed what the run with views prints"
