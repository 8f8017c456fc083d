#!/usr/bin/env bash
# The layer check on a copy of the tree with one fault planted at a time: each must fail and be named;
# the copy as it is must pass.
#   planted-includes.sh CHECK_LAYERS BUILD_DIR SOURCE_DIR
set -euo pipefail
check=$1 build=$2 source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The C++ files of the tree and the build's layer map; each case puts back what it changed.
mkdir -p "$work/tree" "$work/build"
(cd "$source" && find src tests bench fuzz -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
    xargs -0 cp --parents -t "$work/tree")
cp "$build/layer-map.txt" "$work/build/"

failures=0
check_command=("$check" "$work/build" "$work/tree")
source "$(dirname "${BASH_SOURCE[0]}")/expect-check.sh"

expect "the tree as it is" 0

# File the include is planted in | the include | the target the check must name.
cases=(
    'src/finddisks/LsblkReader.cpp|#include "platform/deskframe/View.h"|finddisks'
    'src/layout/DividerLimits.cpp|#include <app/EditorWindow.h>|layout'
    'src/finddisks/BlockDevice.h|#include <platform/deskframe/View.h>|finddisks'
    'src/platform/deskbase/Value.h|#include "platform/deskframe/View.h"|deskbase'
    'tests/model/tst_plan_total.cpp|#include "layout/DividerLimits.h"|tst_plan_total'
    'fuzz/fuzz_partitions.cpp|#include "app/EditorWindow.h"|fuzz_partitions'
    # What a headless run loads links no widgets: the host core, the program's run, the run libraries.
    'src/platform/pipeworks/WorkflowRunner.cpp|#include "platform/pipeworksview/ViewLoader.h"|pipeworks'
    'src/program/RunCommand.cpp|#include "app/EditorWindow.h"|program'
    'src/action/DiskLayoutRunAction.cpp|#include "layout/LayoutEditor.h"|disklayoutrun'
    'src/partitionscript/PartitionScriptAction.cpp|#include "platform/deskframe/View.h"|partitionscriptaction'
    # Replay is above the window library, which ships without it.
    'src/app/EditorWindow.cpp|#include "replay/ReplayScript.h"|app'
)
for entry in "${cases[@]}"; do
    IFS='|' read -r file include target <<<"$entry"
    echo "$include" >>"$work/tree/$file"
    line=$(wc -l <"$work/tree/$file")
    name=${include#*include }
    expect "$include in $file" 1 "$file:$line includes ${name:1:-1} (of " "but target $target does not link it"
    cp "$source/$file" "$work/tree/$file"
done

# A file no target compiles.
echo 'int stray();' >"$work/tree/src/layout/Stray.cpp"
expect "a file of no target" 1 "src/layout/Stray.cpp belongs to no target"
rm "$work/tree/src/layout/Stray.cpp"

# A link upwards is refused, though it would make the include it allows pass.
echo "link layout app" >>"$work/build/layer-map.txt"
echo '#include <app/EditorWindow.h>' >>"$work/tree/src/layout/DividerLimits.cpp"
expect "layout linking app" 1 "target layout (layer action) links app (layer program), a layer above it"

exit $((failures > 0))
