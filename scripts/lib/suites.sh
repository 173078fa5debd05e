# Running suites and keeping what they said: each run leaves its output in
# $ZUV_LOGS and one line in its run list, $ZUV_RUNS (kind, log, status,
# what; by default $ZUV_LOGS/runs.tsv), which scripts/test counts once
# everything has run, wherever it ran (the 32-bit runs have a list of their
# own: they run beside the others, maybe in a machine of their own, vm32.sh).

# Runs a command with its output in LOG. When Wine lost the connection to
# its wineserver during a failed run (the log says "wine client error"),
# the environment failed, not the program under test: the wineserver is
# started afresh and the command runs once more; the first log is kept
# beside the second as LOG.first.
run_logged() {  # run_logged LOG COMMAND...
    local log=$1 status
    shift
    "$@" >"$log" 2>&1
    status=$?
    if [ "$status" -ne 0 ] && grep -aq 'wine client error' "$log"; then
        echo "Wine lost its wineserver during $(basename "$log"); running it again" >&2
        mv "$log" "$log.first"
        wineserver -k 2>/dev/null
        wineserver -w 2>/dev/null
        wineserver -p 2>/dev/null
        "$@" >"$log" 2>&1
        status=$?
    fi
    return "$status"
}

record_run() {  # record_run KIND LOG STATUS WHAT
    printf '%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" >>"${ZUV_RUNS:-$ZUV_LOGS/runs.tsv}"
}

# A GoogleTest program under Wine, in its own folder.
run_windows_suite() {  # run_windows_suite EXE TAG WHAT
    local exe=$1 log
    log="$ZUV_LOGS/$(basename "$exe" .exe).$2.log"
    (cd "$(dirname "$exe")" && run_logged "$log" timeout 900 wine "$exe" --gtest_color=no)
    record_run gtest "$log" $? "$3"
}

# A script suite (tests/*/NAME.test.sh), with the builds in its environment.
run_script_suite() {  # run_script_suite FILE [WHAT]
    local name log
    name=$(basename "$1" .test.sh)
    log="$ZUV_LOGS/$name.script.log"
    run_logged "$log" timeout 1800 bash "$1"
    record_run script "$log" $? "${2:-$name}"
}
