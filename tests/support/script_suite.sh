# The bookkeeping of a script suite: each check prints "ok NAME" or
# "FAIL NAME", and finish ends the suite with "N passed, M failed" and a
# status that says whether all passed. Source it (with $root the tree's
# root), then:
#   check NAME COMMAND...          passes when the command succeeds
#   status_is EXPECTED COMMAND...  succeeds when the command exits with EXPECTED
#   require_built PROGRAM          ends the suite, failed, when PROGRAM is not built
#   make_work                      $work: a temporary folder, and TMPDIR inside it,
#                                  removed when the suite ends
#   start_wine BUILD_DIR           the Wine of scripts/lib/wine.sh, unless one runs
#   check_on_windows NAME GOLDEN BUILD_DIR PROGRAM ARGS...
#                                  the Windows build's BUILD_DIR/bin/PROGRAM run under
#                                  Wine with ARGS, its output (CRLF lines) against GOLDEN;
#                                  a failure when it was not built
passed=0
failed=0
pass() { passed=$((passed + 1)); echo "ok   $1"; }
fail() { failed=$((failed + 1)); echo "FAIL $1"; }
check() {
    local name=$1
    shift
    if "$@"; then pass "$name"; else fail "$name"; fi
}
status_is() {
    local expected=$1
    shift
    "$@"
    [ $? -eq "$expected" ]
}
finish() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    exit $?
}
require_built() {
    if [ ! -x "$1" ]; then
        fail "$(basename "$1") built"
        finish
    fi
}
make_work() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    export TMPDIR=$work/tmp
    mkdir -p "$TMPDIR"
}
start_wine() {
    [ -n "${WINEPREFIX:-}" ] && return
    source "$root/scripts/lib/wine.sh"
    wine_setup "$1"
    # wine_setup's own exit trap replaces ours: keep both.
    trap 'wine_teardown; rm -rf "$work"' EXIT
}
check_on_windows() {
    local name=$1 golden=$2 build=$3 exe=$3/bin/$4
    shift 4
    if [ ! -f "$exe" ]; then
        fail "$(basename "$exe") built"
        return
    fi
    start_wine "$build"
    wine "$exe" "$@" >"$work/wine.out" 2>&1
    check "$name" diff -u --strip-trailing-cr "$golden" "$work/wine.out"
}
