# The bookkeeping of a script suite: each check prints "ok NAME" or
# "FAIL NAME", and finish ends the suite with "N passed, M failed" and a
# status that says whether all passed. Source it, then:
#   check NAME COMMAND...          passes when the command succeeds
#   status_is EXPECTED COMMAND...  succeeds when the command exits with EXPECTED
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
