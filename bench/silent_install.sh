#!/usr/bin/env bash
# A whole silent install under Wine, install.exe beside an NSIS installer of
# the same files, in one run. The payload is some 440 real files of about
# 20 MB, copied from this machine (shared libraries as the binaries, the
# Python library's sources and the packages' copyright notices as the
# texts) into the bench's own folder, each under a bare name of its own. It
# is packed twice:
#   ours:  `zuvset build` of the file list (the default method, LH5) beside
#          install.exe and an install.cfg that puts every file into
#          <INSTALLDIR>; run as install.exe /VERYSILENT /SUPPRESSMSGBOXES
#          /DIR=C:\zuv-bench /NORESTART from the set's folder;
#   NSIS:  makensis with the amd64-unicode stub and SetCompressor zlib, every
#          file into $INSTDIR; run as setup.exe /S /D=C:\nsis-bench.
# Each installer runs RUNS times, the two in turn (A B A B ...) so that both
# meet the same load of a busy machine, after one unmeasured run of each,
# with a warm wineserver; the destination is removed before each run, and
# after it every file is checked (an MD5 of each against the payload). The
# time is the wall clock from start to exit of `wine`; the medians and their
# ratio ours/NSIS are printed.
#
# Where our time goes, measured the same way, in turn with the whole runs:
#   fixed cost     both installers with a payload of one small file: the
#                  start of a Windows program under Wine, the script, the
#                  empty work directory, the uninstall record;
#   expansion      `wine zuvset.exe extract --flat` of the same set into an
#                  empty folder (the same media and archive code, without
#                  the install), less the same of the one-file set (the
#                  start of zuvset.exe);
#   the rest       whole run - fixed cost - expansion: copying the files out
#                  of the work directory into the destination and deleting
#                  the work copies.
# and, natively, `zuvset extract` of the set, for scale.
#
#   bench/silent_install.sh [BUILD_DIR] [RUNS]
# BUILD_DIR (default build/) holds native/, whose zuvset packs the set (built
# when missing), and win64-shipped/, which the script builds (or brings up
# to date): install.exe and zuvset.exe for x86_64 made as the shipped
# programs are (small, optimised for size, stripped), not the tests' build
# with its debug information, which would copy some 20 MB of install.exe
# twice into every run. RUNS defaults to 5.
# Needs wine64, xvfb and makensis (Debian's nsis package, installed when
# missing). The Wine prefix is the tests' (BUILD_DIR/win64/wine), made on
# the first run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "${1:-$root/build}"
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-5}
export ZUV_ROOT=$root ZUV_BUILD=$build
source "$root/scripts/lib/build.sh"
zuvset=$build/native/bin/zuvset
[ -x "$zuvset" ] || { echo "building zuvset ..." >&2; build_native -DZUV_TESTS=OFF; }
echo "building the shipped x86_64 programs in $build/win64-shipped ..." >&2
build_tree "$build/win64-shipped" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" -DZUV_SHIPPED=ON -DZUV_TESTS=OFF
install_exe=$build/win64-shipped/bin/install.exe
zuvset_exe=$build/win64-shipped/bin/zuvset.exe
source "$root/scripts/lib/deps.sh"
ensure_packages nsis
stub=/usr/share/nsis/Stubs/zlib-amd64-unicode
[ -f "$stub" ] || { echo "no $stub: this nsis has no amd64-unicode stub" >&2; exit 1; }

work=$(mktemp -d)
source "$root/scripts/lib/wine.sh"
mkdir -p "$build/win64"
# A wineserver of the prefix still running from another run is used as it
# is, warm already.
wine_setup "$build/win64" || echo "(the prefix's wineserver was running already)" >&2
trap 'wine_teardown; rm -rf "$work"' EXIT

# --- the payload ------------------------------------------------------------------------

# A bare name no other payload file has (letter case ignored, as on
# Windows): name, name-2, name-3 ... before the extension.
declare -A taken=()
unique_name() {
    local name=$1 stem ext candidate n=2
    case $name in
        ?*.*) stem=${name%%.*} ext=.${name#*.} ;;
        *) stem=$name ext= ;;
    esac
    candidate=$name
    while [ -n "${taken[${candidate,,}]:-}" ]; do
        candidate=$stem-$n$ext
        n=$((n + 1))
    done
    taken[${candidate,,}]=1
    printf '%s\n' "$candidate"
}

# Copies FILEs into DIR under unique bare names until COUNT files or BYTES
# bytes are there; names that are no plain Windows file names are passed
# over, and so are the installer's own files.
take_files() {  # take_files DIR COUNT BYTES FILE...
    local dir=$1 count=$2 bytes=$3 file name got=0 size=0
    shift 3
    for file in "$@"; do
        [ "$got" -lt "$count" ] && [ "$size" -lt "$bytes" ] || break
        name=${file##*/}
        [ "$name" = copyright ] && { name=${file%/copyright}; name=${name##*/}-copyright.txt; }
        [[ $name =~ ^[A-Za-z0-9][A-Za-z0-9._+-]*$ ]] || continue
        case ${name,,} in install.exe | install.cfg | license.txt | uninstaller.exe | uninstall.cfg) continue ;; esac
        name=$(unique_name "$name")
        cp "$file" "$dir/$name"
        got=$((got + 1))
        size=$((size + $(stat -c %s "$file")))
    done
}

make_payload() {  # make_payload DIR
    local dir=$1
    mkdir -p "$dir"
    local -a binaries texts
    mapfile -t texts < <(find /usr/lib/python3.11 -maxdepth 1 -type f -name '*.py' -size +1k | sort
        find /usr/share/doc -mindepth 2 -maxdepth 2 -type f -name copyright -size +2k -size -40k | sort)
    mapfile -t binaries < <(find /usr/lib/x86_64-linux-gnu -maxdepth 1 -type f -name '*.so*' -size +8k -size -350k | sort)
    take_files "$dir" 250 6000000 "${texts[@]}"
    take_files "$dir" 190 $((20000000 - $(du -cb "$dir"/* | tail -1 | cut -f1))) "${binaries[@]}"
}

# --- the two installers -----------------------------------------------------------------

make_ours() {  # make_ours PAYLOAD DIR
    local payload=$1 dir=$2 n=0 name
    mkdir -p "$dir"
    "$zuvset" build -o "$dir" "$payload"/* >/dev/null
    cp "$install_exe" "$dir/"
    {
        printf '[Setup - Main]\r\nInstall Dir=zuv-bench\r\nFolder=\r\nShow Warning Screen=0\r\nShow Re-Boot=0\r\n'
        printf 'Header=Silent install bench\r\n\r\n[Directories]\r\n1=<INSTALLDIR>~\r\n\r\n[Files]\r\n'
        for name in $(ls "$payload"); do
            n=$((n + 1))
            printf '%d=%s~<INSTALLDIR>\r\n' "$n" "$name"
        done
    } >"$dir/install.cfg"
}

make_nsis() {  # make_nsis PAYLOAD EXE
    local payload=$1 exe=$2 script=$work/bench.nsi
    {
        printf 'Unicode true\nTarget amd64-unicode\nSetCompressor zlib\n'
        printf 'Name "Silent install bench"\nOutFile "%s"\n' "$exe"
        printf 'InstallDir "C:\\nsis-bench"\nRequestExecutionLevel user\n'
        printf 'Section\nSetOutPath $INSTDIR\n'
        for name in $(ls "$payload"); do printf 'File "%s/%s"\n' "$payload" "$name"; done
        printf 'SectionEnd\n'
    } >"$script"
    makensis -V2 "$script" >"$work/makensis.log" 2>&1 || { tail -20 "$work/makensis.log" >&2; exit 1; }
}

# --- runs -------------------------------------------------------------------------------

now() { date +%s%N; }
drive_c=$WINEPREFIX/drive_c
ours_dest=$drive_c/zuv-bench
nsis_dest=$drive_c/nsis-bench

# Every payload file arrived with its bytes.
check_installed() {  # check_installed PAYLOAD DEST WHAT
    local payload=$1 dest=$2 what=$3
    if ! diff <(cd "$payload" && md5sum -- * | sort -k2) <(cd "$dest" && md5sum -- $(ls "$payload") 2>/dev/null | sort -k2) \
        >"$work/diff" 2>&1; then
        echo "$what: the installed files differ from the payload:" >&2
        head -5 "$work/diff" >&2
        exit 1
    fi
}

# One run of an installer: the destination emptied, then the wall time in ms.
run_ours() {  # run_ours SETDIR -> ms
    rm -rf "$ours_dest"
    local start status
    start=$(now)
    status=0
    (cd "$1" && wine install.exe /VERYSILENT /SUPPRESSMSGBOXES '/DIR=C:\zuv-bench' /NORESTART >"$work/ours.out" 2>&1) ||
        status=$?
    echo $((($(now) - start) / 1000000))
    [ "$status" -eq 0 ] || { echo "install.exe ended with status $status" >&2; exit 1; }
}
run_nsis() {  # run_nsis EXE -> ms
    rm -rf "$nsis_dest"
    local start status
    start=$(now)
    status=0
    wine "$1" /S '/D=C:\nsis-bench' >"$work/nsis.out" 2>&1 || status=$?
    echo $((($(now) - start) / 1000000))
    [ "$status" -eq 0 ] || { echo "the NSIS installer ended with status $status" >&2; exit 1; }
}
run_expansion() {  # run_expansion SETDIR -> ms
    rm -rf "$work/expanded"
    mkdir "$work/expanded"
    local start
    start=$(now)
    wine "$zuvset_exe" extract --flat -o "$(winepath -w "$work/expanded")" "$(winepath -w "$1")" >"$work/expand.out" 2>&1 ||
        { echo "zuvset.exe extract failed: $(tail -3 "$work/expand.out")" >&2; exit 1; }
    echo $((($(now) - start) / 1000000))
}
run_native_expansion() {  # run_native_expansion SETDIR -> ms
    rm -rf "$work/expanded"
    local start
    start=$(now)
    "$zuvset" extract --flat -o "$work/expanded" "$1" >/dev/null
    echo $((($(now) - start) / 1000000))
}

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

echo "preparing the payload and both installers ..." >&2
make_payload "$work/payload"
mkdir -p "$work/small"
printf 'one small file\r\n' >"$work/small/readme.txt"
make_ours "$work/payload" "$work/ours"
make_ours "$work/small" "$work/ours-small"
make_nsis "$work/payload" "$work/nsis-setup.exe"
make_nsis "$work/small" "$work/nsis-small.exe"
files=$(ls "$work/payload" | wc -l)
bytes=$(du -cb "$work/payload"/* | tail -1 | cut -f1)
set_bytes=$(du -cb "$work/ours"/disk.* | tail -1 | cut -f1)
segments=$(ls "$work/ours"/disk.* | wc -l)
nsis_bytes=$(stat -c %s "$work/nsis-setup.exe")
printf 'payload: %d files, %d bytes; our set: %d bytes in %d segments (+ install.exe %d); NSIS: %d bytes\n' \
    "$files" "$bytes" "$set_bytes" "$segments" "$(stat -c %s "$install_exe")" "$nsis_bytes"

# Unmeasured: the first start of each program, the prefix's caches filled.
run_ours "$work/ours" >/dev/null
run_nsis "$work/nsis-setup.exe" >/dev/null
run_expansion "$work/ours" >/dev/null

declare -a ours=() nsis=() expansion=() expansion_small=() native=() ours_small=() nsis_small=()
for i in $(seq "$runs"); do
    ours+=("$(run_ours "$work/ours")")
    check_installed "$work/payload" "$ours_dest" install.exe
    nsis+=("$(run_nsis "$work/nsis-setup.exe")")
    check_installed "$work/payload" "$nsis_dest" NSIS
    expansion+=("$(run_expansion "$work/ours")")
    check_installed "$work/payload" "$work/expanded" "zuvset.exe extract"
    ours_small+=("$(run_ours "$work/ours-small")")
    check_installed "$work/small" "$ours_dest" "install.exe (one file)"
    nsis_small+=("$(run_nsis "$work/nsis-small.exe")")
    check_installed "$work/small" "$nsis_dest" "NSIS (one file)"
    expansion_small+=("$(run_expansion "$work/ours-small")")
    native+=("$(run_native_expansion "$work/ours")")
    echo "run $i: ours ${ours[-1]} ms, NSIS ${nsis[-1]} ms" >&2
done

m_ours=$(median "${ours[@]}")
m_nsis=$(median "${nsis[@]}")
m_expansion=$(median "${expansion[@]}")
m_expansion_small=$(median "${expansion_small[@]}")
m_expansion_net=$(awk -v a="$m_expansion" -v b="$m_expansion_small" 'BEGIN { print a - b }')
m_ours_small=$(median "${ours_small[@]}")
m_nsis_small=$(median "${nsis_small[@]}")
m_native=$(median "${native[@]}")
row='%-44s %8s ms   %s\n'
printf "$row" "" median runs
printf "$row" "install.exe /VERYSILENT (ours)" "$m_ours" "${ours[*]}"
printf "$row" "NSIS /S (zlib, amd64-unicode)" "$m_nsis" "${nsis[*]}"
printf 'ratio ours/NSIS: %s\n\n' "$(awk -v a="$m_ours" -v b="$m_nsis" 'BEGIN { printf "%.2f", a / b }')"
printf 'where our time goes:\n'
printf "$row" "fixed cost: install.exe with one small file" "$m_ours_small" "${ours_small[*]}"
printf "$row" "  (NSIS with one small file)" "$m_nsis_small" "${nsis_small[*]}"
printf "$row" "expansion: wine zuvset.exe extract --flat" "$m_expansion" "${expansion[*]}"
printf "$row" "  less zuvset.exe extract of one small file" "$m_expansion_small" "${expansion_small[*]}"
printf "$row" "  = the expansion of the payload" "$m_expansion_net" ""
printf "$row" "  (natively: zuvset extract --flat)" "$m_native" "${native[*]}"
printf "$row" "the rest: copies into the destination" \
    "$(awk -v a="$m_ours" -v e="$m_expansion_net" -v f="$m_ours_small" 'BEGIN { print a - e - f }')" ""
