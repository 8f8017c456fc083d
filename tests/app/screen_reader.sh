#!/usr/bin/env bash
# What a screen reader hears: the program on a private X server (Xvfb with openbox) in a private
# D-Bus session with the accessibility bus of at-spi2-core, its accessibility tree read by an AT-SPI
# client (screen_reader.py, on Debian's python3-pyatspi) while xdotool presses real keys.
#   screen_reader.sh PROGRAM ACTIONS_DIR WORKFLOW
# Exit status 77 (skipped) only when Xvfb or the accessibility bus cannot start here.
set -euo pipefail
program=$1 actions=$2 workflow=$3
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher

if [ -z "${SCREEN_READER_SESSION:-}" ]; then
    for tool in xdotool openbox dbus-run-session xprop; do
        command -v "$tool" >/dev/null || { echo "screen_reader: $tool is missing (scripts/setup installs it)"; exit 1; }
    done
    # Debian's pyatspi is for the system's python, whatever python3 comes first on PATH.
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null \
        || { echo "screen_reader: python3-pyatspi is missing (scripts/setup installs it)"; exit 1; }
    if ! command -v Xvfb >/dev/null; then
        echo "screen_reader: SKIPPED, no X server here (Xvfb is not installed)"
        exit 77
    fi
    if [ ! -x "$launcher" ]; then
        echo "screen_reader: SKIPPED, no accessibility bus here ($launcher is missing)"
        exit 77
    fi
    # Everything below runs in a D-Bus session of its own, which ends with it.
    SCREEN_READER_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi

name=screen_reader
source "$here/private_display.sh"
start_private_display 1280x1024x24

"$launcher" --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)
# The bus announces itself on the root window once it is up.
for _ in $(seq 100); do
    xprop -root AT_SPI_BUS 2>/dev/null | grep -q '"' && break
    sleep 0.05
done
if ! xprop -root AT_SPI_BUS 2>/dev/null | grep -q '"'; then
    echo "screen_reader: SKIPPED, the accessibility bus could not start: $(tail -1 "$work/bus.log")"
    exit 77
fi

cp "$workflow" "$work/disk.workflow"
for language in C.UTF-8 de_DE.UTF-8; do
    LC_ALL=$language LANGUAGE= QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 PIPEWORKS_ACTION_PATH="$actions" \
        "$program" edit "$work/disk.workflow" >"$work/program-$language.log" 2>&1 &
    program_pid=$!
    pids+=("$program_pid")
    window=$(timeout 60 xdotool search --sync --onlyvisible --name 'disk.workflow' | head -1)
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"
    /usr/bin/python3 "$here/screen_reader.py" "${language%%_*}" \
        || { echo "screen_reader: failed in $language"; cat "$work/program-$language.log"; exit 1; }
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
done
echo "screen_reader: passed on display $DISPLAY"
