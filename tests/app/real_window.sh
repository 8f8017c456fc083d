#!/usr/bin/env bash
# The program on a real display server: a private Xvfb with a small window manager, the real xcb
# platform, and real X input from xdotool. Clicks a pane and a padlock, types a size, drags a
# divider in one fast motion and another in small steps, saves with Ctrl+S, and checks the saved
# file and what the screen showed. Ends every process it started.
#   real_window.sh PROGRAM ACTIONS_DIR WORKFLOW
# Exit status 77 (skipped) only when no X server can be started here.
set -euo pipefail
program=$1 actions=$2 workflow=$3

for tool in xdotool openbox import compare convert jq xprop xwininfo; do
    command -v "$tool" >/dev/null || { echo "real_window: $tool is missing (scripts/setup installs it)"; exit 1; }
done
if ! command -v Xvfb >/dev/null; then
    echo "real_window: SKIPPED, no X server here (Xvfb is not installed)"
    exit 77
fi

name=real_window
source "$(dirname "$0")/private_display.sh"
start_private_display 1280x900x24
export QT_QPA_PLATFORM=xcb PIPEWORKS_ACTION_PATH="$actions" LC_ALL=C.UTF-8 LANGUAGE=

cp "$workflow" "$work/disk.workflow"
saved="$work/disk.workflow"

# Where the parts of the view are, from the program itself on this display and at this size.
printf 'print geometry\n' >"$work/geometry.replay"
"$program" edit "$saved" --replay "$work/geometry.replay" >"$work/geometry.json" 2>"$work/replay.log"

"$program" edit "$saved" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
window=$(timeout 60 xdotool search --sync --onlyvisible --name 'disk.workflow' | head -1)
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"
# The client area's place on the screen (inside the window manager's frame) and its size.
xwininfo -id "$window" >"$work/window.txt"
origin_x=$(awk '/Absolute upper-left X/ {print $NF}' "$work/window.txt")
origin_y=$(awk '/Absolute upper-left Y/ {print $NF}' "$work/window.txt")
size="$(awk '/^ *Width/ {print $NF}' "$work/window.txt")x$(awk '/^ *Height/ {print $NF}' "$work/window.txt")"
expected_size=$(jq -r '.window | "\(.[0])x\(.[1])"' "$work/geometry.json")
if [ "$size" != "$expected_size" ]; then
    echo "real_window: the window is $size, the replayed one $expected_size"
    exit 1
fi

# Screen coordinates of a point given in the window: jq expression, x offset, y offset.
at() {
    jq -r "$1 | \"\(($origin_x + .[0] + $2) | floor) \(($origin_y + .[1] + $3) | floor)\"" "$work/geometry.json"
}
centre() {
    jq -r "$1 | \"\(($origin_x + .[0] + .[2] / 2) | floor) \(($origin_y + .[1] + .[3] / 2) | floor)\"" "$work/geometry.json"
}
pause() { sleep 0.2; }
shot() { import -window root "$work/$1.png"; }
# Ctrl+S, then waits (at most 30 s: a loaded machine) until the file on disk is no longer what it was.
save() {
    local was
    was=$(cat "$saved")
    xdotool key ctrl+s
    for _ in $(seq 600); do
        [ "$(cat "$saved")" != "$was" ] && return 0
        sleep 0.05
    done
    echo "real_window: Ctrl+S wrote nothing"
    exit 1
}
# Takes picture $2 until it differs from picture $1 by more than 50 pixels inside rectangle $3
# (the program draws when it gets to it); at most 20 s.
shot_until_changed() {
    for _ in $(seq 100); do
        shot "$2"
        changed=$(differing "$1" "$2" "$3")
        [ "${changed%%.*}" -gt 50 ] && return 0
        sleep 0.2
    done
    return 1
}
# A rectangle of the geometry ([x, y, width, height] in the window) as WxH+X+Y on the screen.
region() {
    jq -r "$1 | \"\\(.[2] | floor)x\\(.[3] | floor)+\\(($origin_x + .[0]) | floor)+\\(($origin_y + .[1]) | floor)\"" \
        "$work/geometry.json"
}
# The pixels that differ between two pictures inside a rectangle of the geometry.
differing() {
    convert "$work/$1.png" -crop "$(region "$3")" +repage "$work/a.png"
    convert "$work/$2.png" -crop "$(region "$3")" +repage "$work/b.png"
    compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true
}
shares() { jq -c '[.actions[0].parameters.partitions[].percentSize]' "$saved"; }

# Drawn: the first pane shows its name on white (at most 20 s).
for _ in $(seq 200); do
    shot before
    convert "$work/before.png" -crop "$(region '.panes[0].rect')" +repage -format '%[fx:standard_deviation > 0.01]' info: \
        | grep -q 1 && break
    sleep 0.1
done
# A click on the last pane selects it; the size typed then is that partition's.
xdotool mousemove $(centre '.panes[2].rect') click 1
shot_until_changed before selected '.panes[2].rect' \
    || { echo "real_window: the pane clicked looks as before ($changed pixels differ)"; exit 1; }
# The middle partition is locked in the example: its padlock opens it, so that its dividers move.
xdotool mousemove $(at '.panes[1].lock' 0 0) click 1
pause
xdotool mousemove $(centre '.controls.sizeTextField') click --repeat 3 1 key ctrl+a
xdotool type --delay 20 '25'
xdotool key Return
save
before_drags=$(shares)
# The panes moved with the new size: where they are now.
"$program" edit "$saved" --replay "$work/geometry.replay" >"$work/geometry.json" 2>>"$work/replay.log"

# One fast motion: press, one jump of 40 points, release.
read -r x y < <(centre '.dividers[0]')
xdotool mousemove "$x" "$y" mousedown 1 mousemove "$x" $((y + 40)) mouseup 1
pause
# Small steps: 2 points at a time, 30 points up.
read -r x y < <(centre '.dividers[1]')
xdotool mousemove "$x" "$y" mousedown 1
for step in $(seq 1 15); do
    xdotool mousemove "$x" $((y - 2 * step))
done
xdotool mouseup 1
save
after_drags=$(shares)

jq -e '.actions[0].parameters.partitions | length == 3' "$saved" >/dev/null \
    || { echo "real_window: the saved workflow does not hold three partitions"; exit 1; }
jq -e '.actions[0].parameters.partitions[1].locked == false' "$saved" >/dev/null \
    || { echo "real_window: the padlock click was not saved"; exit 1; }
echo "shares after the typed size and the padlock: $before_drags; after the drags: $after_drags"
jq -e '.[2] != 20' <<<"$before_drags" >/dev/null \
    || { echo "real_window: the typed size did not change the selected partition"; exit 1; }
[ "$before_drags" != "$after_drags" ] || { echo "real_window: the drags changed no share"; exit 1; }
jq -e 'add > 99.9 and add < 100.1 and all(. > 0)' <<<"$after_drags" >/dev/null \
    || { echo "real_window: the shares do not add up to 100: $after_drags"; exit 1; }
shot_until_changed selected after '.panes[0].rect' \
    || { echo "real_window: the first pane looks as before the drags"; exit 1; }

# Closed as a user closes it: nothing unsaved, so nothing is asked.
xdotool key ctrl+q
for _ in $(seq 600); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.05
done
if kill -0 "$program_pid" 2>/dev/null; then
    echo "real_window: the program did not end on Ctrl+Q"
    exit 1
fi
wait "$program_pid" || { echo "real_window: the program ended with status $?"; cat "$work/program.log"; exit 1; }

# Three workflows opened together: the second window is cascaded from the first, as far as the first
# is from the screen's edge at most, and each one, frame and all, stays on the screen.
cp "$workflow" "$work/second.workflow"
cp "$workflow" "$work/third.workflow"
"$program" edit "$saved" "$work/second.workflow" "$work/third.workflow" >"$work/two.log" 2>&1 &
two_pid=$!
pids+=("$two_pid")
first=$(timeout 60 xdotool search --sync --onlyvisible --name 'disk.workflow' | head -1)
second=$(timeout 60 xdotool search --sync --onlyvisible --name 'second.workflow' | head -1)
corner() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'; }
read -r x1 y1 < <(corner "$first")
read -r x2 y2 < <(corner "$second")
echo "windows opened together at ($x1, $y1) and ($x2, $y2)"
if [ $((x2 - x1)) -le 0 ] || [ $((y2 - y1)) -le 0 ]; then
    echo "real_window: the second window is not cascaded from the first"
    exit 1
fi
timeout 60 xdotool search --sync --onlyvisible --name 'third.workflow' >/dev/null
read -r screen_width screen_height < <(xdpyinfo | awk '/dimensions:/ {sub("x", " ", $2); print $2}')
for name in disk second third; do
    id=$(xdotool search --onlyvisible --name "$name.workflow" | head -1)
    # The frame's outer edges: the client area and the borders the window manager puts around it.
    read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS | awk -F' = ' '{gsub(",", ""); print $2}')
    read -r x y width height < <(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
    if [ $((x - left)) -lt 0 ] || [ $((y - top)) -lt 0 ] || [ $((x + width + right)) -gt "$screen_width" ] \
        || [ $((y + height + bottom)) -gt "$screen_height" ]; then
        echo "real_window: the window of $name.workflow runs off the ${screen_width}x$screen_height screen:" \
            "client area ${width}x$height at ($x, $y), frame $left $top $right $bottom"
        exit 1
    fi
done
kill "$two_pid"
echo "real_window: passed on display $DISPLAY"
