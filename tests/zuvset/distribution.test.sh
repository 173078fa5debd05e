#!/usr/bin/env bash
# zuvset build as a publisher uses it, on the native build: a whole
# distribution from one command (install.exe from the runtime, the script
# checked and copied as install.cfg, the licence beside it, the uninstaller
# put into the set because the script installs it); the floppy layout,
# every disk within its size; a disk too small for the setup's own files,
# refused with how much is missing; a script with errors, refused unless
# forced; a runtime that is not there; and --version. The runtime here is a
# stand-in of the shipped programs' sizes: what zuvset does with it does
# not depend on its bytes. Ends with "N passed, M failed".
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
native=${ZUV_NATIVE:-$root/build/native}
zuvset=$native/bin/zuvset

source "$root/tests/support/script_suite.sh"

require_built "$zuvset"
make_work

# --- the sample product, with stand-ins for the programs ----------------------------
product=$work/product
mkdir -p "$product"
cp "$root"/samples/product/{install.cfg,product.manifest,readme.txt,license.txt,logo.gif} "$product/"
head -c 140000 /dev/urandom >"$product/sample.exe"
runtime=$work/runtime
mkdir -p "$runtime"
head -c 327680 /dev/urandom >"$runtime/install.exe"
head -c 202240 /dev/urandom >"$runtime/uninstaller.exe"
build() {  # build OUT [OPTIONS...]: a distribution of the sample product
    local out=$1
    shift
    "$zuvset" build -o "$out" --manifest "$product/product.manifest" --script "$product/install.cfg" \
        --runtime "$runtime" "$@" >"$out.out" 2>&1
}

# --- one directory -------------------------------------------------------------------
dist=$work/dist
check "a distribution from one command" build "$dist" --license "$product/license.txt"
check "install.exe is the runtime's" cmp -s "$dist/install.exe" "$runtime/install.exe"
check "the script is install.cfg" cmp -s "$dist/install.cfg" "$product/install.cfg"
check "the licence lies beside it" cmp -s "$dist/license.txt" "$product/license.txt"
check "the set is there" test -f "$dist/disk.001"
"$zuvset" list "$dist" >"$work/list.out" 2>&1
check "the uninstaller the script installs is in the set" grep -q 'uninstaller.exe' "$work/list.out"
"$zuvset" extract "$dist" -o "$work/extracted" --flat >/dev/null 2>&1
check "the uninstaller in the set is the runtime's" cmp -s "$work/extracted/uninstaller.exe" "$runtime/uninstaller.exe"
check "the output names every file with its size" \
    bash -c "grep -qE 'install\\.exe +327680 bytes' '$dist.out' && grep -qE 'disk\\.001 +[0-9]+ bytes' '$dist.out'"

# --- floppies --------------------------------------------------------------------------
disk_size=400000
floppies=$work/floppies
check "a floppy layout" build "$floppies" --license "$product/license.txt" --segment-size "$disk_size" --floppies
check "the first disk holds install.exe, install.cfg, the licence and disk.001" \
    test "$(cd "$floppies/disk1" && ls | tr '\n' ' ')" = "disk.001 install.cfg install.exe license.txt "
check "the set takes more than one disk" test -f "$floppies/disk2/disk.002"
# Each file takes whole 512-byte clusters on a floppy.
disk_takes() { find "$1" -type f -printf '%s\n' | awk '{ t += int(($1 + 511) / 512) * 512 } END { print t }'; }
fits=1
for disk in "$floppies"/disk*; do
    [ "$(disk_takes "$disk")" -le "$disk_size" ] || { echo "  $disk takes $(disk_takes "$disk") bytes"; fits=0; }
    [ "$disk" = "$floppies/disk1" ] || [ "$(ls "$disk" | wc -l)" -eq 1 ] || fits=0
done
check "every disk fits $disk_size bytes, and each next disk holds its segment alone" test "$fits" -eq 1
mkdir -p "$work/joined"
cp "$floppies"/disk*/disk.* "$work/joined/"
check "the disks' segments make the same set" status_is 0 "$zuvset" test "$work/joined"

# --- a disk too small for the setup's own files --------------------------------------
# install.exe, install.cfg and license.txt take 329728 bytes of clusters; a
# first segment needs 16384 more.
check "a disk too small is refused" status_is 1 build "$work/small" --license "$product/license.txt" \
    --segment-size 340000 --floppies
needed=$((327680 + $(($(stat -c %s "$product/install.cfg") + 511)) / 512 * 512 +
    $(($(stat -c %s "$product/license.txt") + 511)) / 512 * 512 + 16384))
missing=$((needed - 340000 / 512 * 512))
check "the refusal says how many bytes are missing ($missing)" grep -qF "$missing bytes are missing" "$work/small.out"
check "the refusal leaves no disk behind" bash -c "! ls '$work/small' 2>/dev/null | grep -q ."

# --- a script with errors --------------------------------------------------------------
sed '/^1=<INSTALLDIR>~/d' "$product/install.cfg" >"$work/broken.cfg"
broken() { "$zuvset" build -o "$1" --manifest "$product/product.manifest" --script "$work/broken.cfg" \
    --runtime "$runtime" "${@:2}" >"$1.out" 2>&1; }
check "a script with errors stops the build" status_is 1 broken "$work/refused"
check "the errors are printed as lint prints them" grep -q 'no entry is tagged <INSTALLDIR>' "$work/refused.out"
check "nothing is built" test ! -e "$work/refused/disk.001"
check "--force builds it all the same" broken "$work/forced" --force
check "forced: install.exe is there" test -f "$work/forced/install.exe"

# --- no runtime ------------------------------------------------------------------------
mkdir -p "$work/empty-runtime"
check "a runtime without install.exe is refused" status_is 1 "$zuvset" build -o "$work/none" \
    --manifest "$product/product.manifest" --script "$product/install.cfg" --runtime "$work/empty-runtime"
"$zuvset" build -o "$work/none" --manifest "$product/product.manifest" --script "$product/install.cfg" \
    --runtime "$work/empty-runtime" >"$work/none.out" 2>&1
check "the refusal names where install.exe was looked for" grep -qF "no install.exe in $work/empty-runtime" "$work/none.out"
check "--floppies needs --script" status_is 2 "$zuvset" build -o "$work/x" --floppies "$product/readme.txt"

# --- the version -----------------------------------------------------------------------
version=$(sed -n 's/^project(zuvsetup VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
check "zuvset --version gives the project's version ($version)" test "$("$zuvset" --version)" = "zuvset $version"

finish
