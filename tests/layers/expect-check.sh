# Sourced by the planted-fault scripts. The caller sets `check_command` (the check with its arguments)
# and `failures=0`.
# expect WHAT STATUS TEXT...: the check ends with STATUS and says every TEXT.
expect() {
    local what=$1 status=$2 output actual text
    shift 2
    set +e
    output=$("${check_command[@]}" 2>&1)
    actual=$?
    set -e
    for text in "$@"; do
        [[ "$output" == *"$text"* ]] || actual="$actual, without \"$text\""
    done
    if [[ "$actual" != "$status" ]]; then
        echo "FAIL: $what: exit status $actual (expected $status); output:" >&2
        echo "$output" >&2
        failures=$((failures + 1))
    else
        echo "ok: $what"
    fi
}
