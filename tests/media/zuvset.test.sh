#!/usr/bin/env bash
# zuvset end to end on the native build: build -> list -> test -> extract
# with golden output, keys, members stored because coding did not pay, a
# damaged set, a missing and a wrong segment without a terminal, templates
# that try to leave the output directory, usage errors; and once the Windows
# build under Wine. Ends with "N passed, M failed".
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
native=${ZUV_NATIVE:-$root/build/native}
win64=${ZUV_WIN64:-$root/build/win64}
zuvset=$native/bin/zuvset
golden=$root/tests/media/golden

source "$root/tests/support/script_suite.sh"

require_built "$zuvset"
make_work
export TZ=UTC
no_working_files() { [ -z "$(ls -A "$TMPDIR")" ]; }

# --- sources with fixed dates --------------------------------------------------
src=$work/src
mkdir -p "$src/docs"
printf 'Read me first.\r\n' >"$src/readme.txt"
seq 1 30000 >"$src/docs/numbers.txt"
head -c 40000 /dev/zero | tr '\0' 'z' >"$src/zeros.bin"
seq 100000 -7 1 >"$src/lib.dat"
printf 'do not touch\n' >"$src/locked.cfg"
: >"$src/empty.txt"
touch -d '2001-06-15 10:30:00' "$src"/*.* "$src"/docs/*
chmod a-w "$src/locked.cfg"
cat >"$work/set.manifest" <<'MANIFEST'
# two archives, the second one stored
archive C:\app\*.*
method rle
file src/readme.txt | readme.txt
file src/docs/numbers.txt | docs\numbers.txt
file src/zeros.bin | zeros.bin | none
file src/empty.txt | empty.txt

archive C:\app\sys\
method none
record-length 40
file src/lib.dat | lib.dat
file src/locked.cfg | locked.cfg
MANIFEST

# --- build, list, test, extract -------------------------------------------------
set=$work/set
check "build from a manifest" status_is 0 "$zuvset" build -o "$set" --segment-size 16384 --manifest "$work/set.manifest"
check "segments no larger than asked" bash -c "! find '$set' -name 'disk.*' -size +16384c | grep -q ."
check "several segments" test -f "$set/disk.004"
"$zuvset" list "$set" >"$work/list.out" 2>&1
check "list matches its golden output" diff -u "$golden/list.txt" "$work/list.out"
"$zuvset" test "$set" >"$work/test.out" 2>&1
check "test matches its golden output" diff -u "$golden/test.txt" "$work/test.out"
check "list and test leave no working file" no_working_files

out=$work/out
check "extract" status_is 0 "$zuvset" extract "$set" -o "$out"
check "extracted bytes" bash -c "cmp '$src/readme.txt' '$out/app/readme.txt' && cmp '$src/docs/numbers.txt' '$out/app/docs/numbers.txt' &&
    cmp '$src/zeros.bin' '$out/app/zeros.bin' && cmp '$src/lib.dat' '$out/app/sys/lib.dat' && cmp '$src/empty.txt' '$out/app/empty.txt'"
check "extracted date" test "$(date -r "$out/app/docs/numbers.txt" '+%F %R')" = "2001-06-15 10:30"
check "extracted read-only file stays read-only" test ! -w "$out/app/sys/locked.cfg" -o "$(id -u)" -eq 0 -a "$(stat -c %a "$out/app/sys/locked.cfg")" = 444
check "extract --flat" status_is 0 "$zuvset" extract "$set" -o "$work/flat" --flat
check "flat names" bash -c "cmp '$src/docs/numbers.txt' '$work/flat/numbers.txt' && cmp '$src/lib.dat' '$work/flat/lib.dat'"
check "extract leaves no working file" no_working_files

# --- keys -----------------------------------------------------------------------
keyed=$work/keyed
check "build with a key" status_is 0 "$zuvset" build -o "$keyed" --method rle --key 1234 "$src/readme.txt" "$src/docs/numbers.txt"
"$zuvset" test "$keyed" >"$work/nokey.out" 2>&1
check "test without the key fails" status_is 1 "$zuvset" test "$keyed"
check "test without the key names it" grep -q 'BAD  numbers.txt: File locked -- valid key required' "$work/nokey.out"
check "test with the key" status_is 0 "$zuvset" test "$keyed" --key 1234
check "extract with the key" bash -c "'$zuvset' extract '$keyed' -o '$work/keyed-out' --key 1234 >/dev/null &&
    cmp '$src/docs/numbers.txt' '$work/keyed-out/numbers.txt'"
check "lock level 1" bash -c "'$zuvset' build -o '$work/lock1' --method rle --key -5 --lock 1 '$src/lib.dat' >/dev/null &&
    '$zuvset' test '$work/lock1' --key -5 >/dev/null && ! '$zuvset' test '$work/lock1' --key 5 >/dev/null"

# --- members whose coding does not pay ------------------------------------------
head -c 300000 /dev/urandom >"$work/noise.bin"
"$zuvset" build -o "$work/noise" --method lh5 "$work/noise.bin" "$src/docs/numbers.txt" >"$work/noise-build.out"
check "build says what it stored uncoded" grep -q '^1 member stored uncoded: coding would have made it larger$' "$work/noise-build.out"
"$zuvset" list "$work/noise" >"$work/noise-list.out"
check "list tells a member stored for its size" grep -qE '^ +300000 +300000  NON .* noise\.bin  \(stored: coding would have made it larger\)$' "$work/noise-list.out"
check "and codes the others" grep -qE ' LH5 .* numbers\.txt$' "$work/noise-list.out"
check "the stored member extracts" bash -c "'$zuvset' extract '$work/noise' -o '$work/noise-out' >/dev/null && cmp '$work/noise.bin' '$work/noise-out/noise.bin'"
"$zuvset" build -o "$work/noise-keyed" --method lh5 --key 77 "$work/noise.bin" >/dev/null
check "a locked member stays coded" bash -c "'$zuvset' list '$work/noise-keyed' | grep -qE ' LH5 .* yes +noise\.bin$'"
check "and tests with its key" status_is 0 "$zuvset" test "$work/noise-keyed" --key 77

# --- damaged and incomplete sets ------------------------------------------------
damaged=$work/damaged
cp -r "$set" "$damaged"
printf 'XXXX' | dd of="$damaged/disk.003" bs=1 seek=5000 conv=notrunc 2>/dev/null
"$zuvset" test "$damaged" >"$work/damaged.out" 2>&1
check "damaged set fails the test" status_is 1 "$zuvset" test "$damaged"
check "damaged member is named" grep -q '^  BAD  docs\\numbers.txt: Bad checksum during expansion -- data may be invalid$' "$work/damaged.out"

incomplete=$work/incomplete
cp -r "$set" "$incomplete"
rm "$incomplete/disk.002"
"$zuvset" extract "$incomplete" -o "$work/inc-out" </dev/null >"$work/missing.out" 2>&1
check "missing segment without a terminal fails" status_is 1 "$zuvset" extract "$incomplete" -o "$work/inc-out" </dev/null
check "missing segment is named with the set directory" grep -q "Unable to locate \"disk.002\" on this segment! (set directory $incomplete): (TSegArchiver) Operation aborted by user" "$work/missing.out"
cp "$set/disk.003" "$incomplete/disk.002"
"$zuvset" test "$incomplete" </dev/null >"$work/wrong.out" 2>&1
check "wrong segment is reported" grep -q 'Incorrect segmented mounted!' "$work/wrong.out"
printf 'SSe' >"$incomplete/disk.002"
"$zuvset" list "$incomplete" >"$work/short.out" 2>&1
check "no segment at all" grep -q '(TSegArchiver) Stream open failed' "$work/short.out"
check "failures leave no working file" no_working_files

# --- templates that point elsewhere ------------------------------------------------
cat >"$work/evil.manifest" <<'MANIFEST'
archive ..\..\evil\
method none
file src/readme.txt | readme.txt
archive C:\..\up\
method none
file src/lib.dat | lib.dat
archive \\server\share\
method none
file src/zeros.bin | zeros.bin
MANIFEST
"$zuvset" build -o "$work/evil" --manifest "$work/evil.manifest" >/dev/null
"$zuvset" extract "$work/evil" -o "$work/evil-out/inner" >"$work/evil.out" 2>&1
check "climbing templates are refused" status_is 1 "$zuvset" extract "$work/evil" -o "$work/evil-out/inner"
check "refusals name the path" grep -q 'refused \.\.\\\.\.\\evil\\readme.txt' "$work/evil.out"
check "nothing outside the output directory" test "$(ls -A "$work/evil-out")" = inner -a ! -e "$work/evil"-out/evil -a ! -e "$work/up"
check "a rooted template is kept below it" cmp "$src/zeros.bin" "$work/evil-out/inner/server/share/zeros.bin"
check "flat extraction takes bare names" status_is 0 "$zuvset" extract "$work/evil" -o "$work/evil-flat" --flat
check "stored names must stay relative" status_is 1 "$zuvset" build -o "$work/bad" --manifest <(printf 'archive x\\\nfile %s | ..\\x\n' "$src/readme.txt")

# --- usage ------------------------------------------------------------------------
check "no command" status_is 2 "$zuvset"
check "build without files" status_is 2 "$zuvset" build -o "$work/x"
check "segment size too small" status_is 2 "$zuvset" build -o "$work/x" --segment-size 1000 "$src/readme.txt"
check "lock without key" status_is 2 "$zuvset" build -o "$work/x" --lock 1 "$src/readme.txt"
check "manifest and files together" status_is 2 "$zuvset" build -o "$work/x" --manifest "$work/set.manifest" "$src/readme.txt"
check "unknown method" status_is 2 "$zuvset" build -o "$work/x" --method zip "$src/readme.txt"
for command in build list test extract; do
    check "help for $command" bash -c "'$zuvset' $command --help | grep -q Usage"
done
check "missing set directory" status_is 1 "$zuvset" list "$work/nowhere"

# --- the Windows build under Wine, once ---------------------------------------------
exe=$win64/bin/zuvset.exe
if [ ! -f "$exe" ]; then
    fail "zuvset.exe built"
else
    start_wine "$win64"
    winpath() { printf 'Z:%s' "${1//\//\\}"; }
    wine "$exe" test "$(winpath "$set")" >"$work/wine-test.out" 2>&1
    check "zuvset.exe tests the set" diff -u --strip-trailing-cr "$golden/test.txt" "$work/wine-test.out"
    wine "$exe" extract "$(winpath "$set")" -o "$(winpath "$work/wine-out")" >/dev/null 2>&1
    check "zuvset.exe extracts the set" bash -c "cmp '$src/docs/numbers.txt' '$work/wine-out/app/docs/numbers.txt' &&
        cmp '$src/lib.dat' '$work/wine-out/app/sys/lib.dat'"
    wine "$exe" build -o "$(winpath "$work/wine-set")" --method rle --segment-size 16384 "$(winpath "$src/docs/numbers.txt")" >/dev/null 2>&1
    check "a set built by zuvset.exe reads natively" bash -c "'$zuvset' extract '$work/wine-set' -o '$work/wine-back' >/dev/null &&
        cmp '$src/docs/numbers.txt' '$work/wine-back/numbers.txt'"
fi

finish
