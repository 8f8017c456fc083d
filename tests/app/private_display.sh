# Sourced by the tests that run the program on a real display server: a private Xvfb with openbox,
# settings and runtime folder of the test's own, and every process the test started ended when it
# ends. Uses $name (the test's name, for its messages); sets $work, $DISPLAY and the array pids.
#   start_private_display   (exit status 77, skipped, when Xvfb cannot start)
work=$(mktemp -d)
pids=()
finish() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    # REAL_WINDOW_KEEP=1 keeps the screenshots and logs to look at.
    if [ -n "${REAL_WINDOW_KEEP:-}" ]; then
        echo "$name: kept $work"
    else
        rm -rf "$work"
    fi
}
trap finish EXIT

start_private_display() {
    # A display number of its own, chosen by the server among the free ones.
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        kill -0 "${pids[0]}" 2>/dev/null || break
        sleep 0.05
    done
    if [ ! -s "$work/display" ]; then
        echo "$name: SKIPPED, Xvfb could not start: $(tail -1 "$work/xvfb.log")"
        exit 77
    fi
    export DISPLAY=":$(head -1 "$work/display")"
    # Nothing of the user's: settings, caches and the runtime folder are the test's own.
    export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data"
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.05
    done
}
