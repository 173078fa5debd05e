#!/usr/bin/env bash
# zuvset lint end to end on the native build: the findings of a script full
# of an author's mistakes and of its mended form against golden output, a
# set built by zuvset build checked with --set, the exit statuses (and
# --strict), usage errors; and once the Windows build under Wine, whose
# reader is Windows' own profile functions. Ends with "N passed, M failed".
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
native=${ZUV_NATIVE:-$root/build/native}
win64=${ZUV_WIN64:-$root/build/win64}
zuvset=$native/bin/zuvset
here=$root/tests/zuvset
golden=$here/golden

source "$root/tests/support/script_suite.sh"

require_built "$zuvset"
make_work
# The scripts are named as given, so the summary lines stay the same
# wherever the tree is.
cp "$here"/scripts/*.cfg "$work/"
cd "$work"

# --- scripts alone ---------------------------------------------------------------
"$zuvset" lint mistakes.cfg >mistakes.out 2>&1
check "a script with mistakes: golden findings" diff -u "$golden/mistakes.txt" mistakes.out
check "errors give exit status 1" status_is 1 "$zuvset" lint mistakes.cfg
"$zuvset" lint mended.cfg >mended.out 2>&1
check "the mended script is clean" diff -u <(printf 'mended.cfg: 0 errors, 0 warnings\n') mended.out
check "a clean script gives exit status 0" status_is 0 "$zuvset" lint mended.cfg --strict

# Only warnings: a mark in lower case.
sed 's/~X~X~/~x~X~/' mended.cfg >warned.cfg
"$zuvset" lint warned.cfg >warned.out 2>&1
check "warnings alone give exit status 0" status_is 0 "$zuvset" lint warned.cfg
check "and are reported" grep -q '^warning: \[Desktop\] Icon1=.*the desktop mark "x" is not "X": no desktop shortcut is offered$' warned.out
check "with --strict they give 1" status_is 1 "$zuvset" lint warned.cfg --strict

# --- against a set -------------------------------------------------------------------
mkdir -p src/docs
printf 'MZ notes\n' >src/notes.exe
printf 'Sample Notes 2.0\r\n' >src/readme.txt
printf 'Another readme\r\n' >src/docs/readme.txt
printf 'Dear ...\r\n' >src/letter.tpl
printf 'BM picture' >src/logo.bmp
cat >set.manifest <<'MANIFEST'
archive C:\notes\*.*
file src/notes.exe | notes.exe
file src/readme.txt | readme.txt
archive C:\notes\docs\
file src/docs/readme.txt | docs\readme.txt
file src/letter.tpl | letter.tpl
file src/logo.bmp | logo.bmp
MANIFEST
"$zuvset" build -o set --manifest set.manifest >/dev/null
"$zuvset" lint mended.cfg --set set >set.out 2>&1
check "findings against the set: golden" diff -u "$golden/mended-set.txt" set.out
check "with the set's errors, exit status 1" status_is 1 "$zuvset" lint mended.cfg --set set
check "an unreadable set is a failure" status_is 1 "$zuvset" lint mended.cfg --set nowhere
check "the set is read without working files left" test -z "$(ls -A "$TMPDIR")"

# --- failures and usage -----------------------------------------------------------------
"$zuvset" lint missing.cfg >missing.out 2>&1
check "a missing script is a failure" status_is 1 "$zuvset" lint missing.cfg
check "and is named" grep -q '^zuvset: .*missing.cfg: ' missing.out
check "no script" status_is 2 "$zuvset" lint
check "an unknown option" status_is 2 "$zuvset" lint mended.cfg --pedantic
check "--base without --set" status_is 2 "$zuvset" lint mended.cfg --base disk
check "help" bash -c "'$zuvset' lint --help | grep -q -- --strict"

# --- the Windows build under Wine, once ---------------------------------------------------
check_on_windows "zuvset.exe finds the same through Windows' profile functions" "$golden/mistakes.txt" \
    "$win64" zuvset.exe lint mistakes.cfg

finish
