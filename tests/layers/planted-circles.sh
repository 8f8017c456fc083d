#!/usr/bin/env bash
# The circle check on a copy of src/ with one circle planted at a time: each must fail and name the
# classes in it; the copy as it is must pass.
#   planted-circles.sh CHECK_CIRCLES SOURCE_DIR
set -euo pipefail
check=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$source/src" "$work/src"

failures=0
check_command=("$check" "$work")
source "$(dirname "${BASH_SOURCE[0]}")/expect-check.sh"

expect "the tree as it is" 0

# File the include is planted in | the include | the lines the check must print.
cases=(
    # The inspector calling back into the action that owns it, from a source of its own.
    'src/action/PartitionInspectorEdits.cpp|#include "action/DiskLayoutAction.h"|action/PartitionInspector uses action/DiskLayoutAction'
    # The pane reaching the inspector: a circle over the layout editor, with angle brackets.
    'src/layout/VKPartitionResizeView.cpp|#include <action/PartitionInspector.h>|layout/LayoutEditor uses layout/VKPartitionResizeView|layout/VKPartitionResizeView uses action/PartitionInspector'
    # A header naming the class whose header names it.
    'src/model/PartitionRecord.h|#include "model/PlanEditing.h"|model/PartitionRecord uses model/PlanEditing|model/PlanEditing uses model/PartitionRecord'
    # A pane's accessible interface reading the pane's own class instead of what it is given to read.
    'src/layout/VKPartitionPaneAccessible.cpp|#include "layout/VKPartitionResizeView.h"|layout/VKPartitionPaneAccessible uses layout/VKPartitionResizeView|layout/VKPartitionResizeView uses layout/VKPartitionPaneAccessible'
    # A script making itself through the generator that makes scripts.
    'src/partitionscript/PartitionScript.cpp|#include "partitionscript/ScriptGenerator.h"|partitionscript/PartitionScript uses partitionscript/ScriptGenerator|partitionscript/ScriptGenerator uses partitionscript/PartitionScript'
)
for entry in "${cases[@]}"; do
    IFS='|' read -r file include texts <<<"$entry"
    IFS='|' read -r -a lines <<<"$texts"
    echo "$include" >>"$work/$file"
    expect "$include in $file" 1 "${lines[@]}"
    cp "$source/$file" "$work/$file"
done

exit $((failures > 0))
