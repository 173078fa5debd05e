#!/usr/bin/env bash
# The size of what we ship: install.exe of the i686 build fits in 320 KiB,
# beside its script on the first floppy of a set; it and uninstaller.exe are
# statically linked and need only DLLs every Windows has. Their import
# tables name KERNEL32 and msvcrt alone: the other system DLLs are
# delay-loaded, after the programs have kept the DLL search to the system
# directory (cmake/ZuvDelayLoad.cmake). The log shows the sizes, imports and
# delay-loaded DLLs of both programs in both Windows builds, and what takes
# the room in install.exe, from the link map the i686 build writes
# (cmake/ZuvShipped.cmake says how that build is made small).
# Ends with "N passed, M failed".
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
win32=${ZUV_WIN32:-$root/build/win32}
win64=${ZUV_WIN64:-$root/build/win64}

source "$root/tests/support/script_suite.sh"

budget=327680  # bytes: 320 KiB
# What Windows loads before the program's first statement: kernel32 and
# the C runtime MinGW programs use, both mapped from the system directory.
loaded_at_start="kernel32.dll msvcrt.dll"
# Windows' own DLLs, on every Windows the programs run on, loaded on their
# first call.
system_dlls="user32.dll gdi32.dll comctl32.dll comdlg32.dll shell32.dll ole32.dll advapi32.dll gdiplus.dll"

imports() {  # imports EXE: the DLLs it imports, in lower case, one a line
    objdump -p "$1" | awk '/DLL Name:/ { print tolower($3) }' | sort -u
}

# GNU ld leaves the delay-import directory of the PE header empty (the
# runtime's helper finds each DLL's descriptor by itself), so the
# delay-loaded DLLs are read from the import section, where their names lie
# beside those of the import table.
delay_loaded() {  # delay_loaded EXE: the DLLs it delay-loads, in lower case, one a line
    local section
    section=$(mktemp)
    objcopy -O binary -j .idata "$1" "$section" 2>/dev/null
    strings -n 5 "$section" | tr '[:upper:]' '[:lower:]' | grep -E '\.(dll|drv)$' | sort -u |
        grep -vxF -f <(imports "$1")
    rm -f "$section"
}

all_in() {  # all_in LIST WHAT EXE NAME...: every NAME is in LIST, else says which is not
    local list=$1 what=$2 exe=$3 name ok=0
    shift 3
    for name in "$@"; do
        if ! grep -qwF -- "$name" <<<"$list"; then
            echo "  $(basename "$exe") $what $name"
            ok=1
        fi
    done
    return $ok
}
imports_only_kernel32_and_msvcrt() { all_in "$loaded_at_start" imports "$1" $(imports "$1"); }
delay_loads_only_system_dlls() {
    local dlls
    dlls=$(delay_loaded "$1")
    [ -n "$dlls" ] || { echo "  $(basename "$1") delay-loads nothing"; return 1; }
    all_in "$system_dlls" delay-loads "$1" $dlls
}

# The compiler's runtime DLLs, which a statically linked program never needs.
statically_linked() {  # statically_linked EXE
    ! imports "$1" | grep -E '^(libstdc\+\+|libgcc|libwinpthread)'
}

is_i686() { objdump -f "$1" | grep -q 'file format pei-i386'; }

within_budget() { [ "$(stat -c %s "$1")" -le "$budget" ]; }

# Sums a GNU ld link map by where each piece came from: our code (the
# link-time optimised objects), each library, each resource. Prints the
# biggest groups, then the biggest members of the libraries, with the bytes
# of code (.text), read-only data (.rdata), unwind tables (.eh_frame) and
# the rest (data, imports, resources, relocations).
contributors() {  # contributors MAP
    awk '
        function hex(text,   i, n) {
            n = 0
            text = tolower(substr(text, 3))
            for (i = 1; i <= length(text); i++) n = n * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
            return n
        }
        function kind(section) {
            if (section == ".text") return "code"
            if (section == ".rdata") return "rdata"
            if (section == ".eh_frame") return "unwind"
            return "other"
        }
        function add(size, file,   group, member) {
            if (file ~ /ltrans/) { group = "our code (link-time optimised)"; member = "" }
            else if (file ~ /\/delay-imports\//) { group = "delay-load stubs and tables"; member = "" }
            else if (file == "dll") { group = "base relocations"; member = "" }
            else if (match(file, /[^\/]+\.a\(/)) {
                group = substr(file, RSTART, RLENGTH - 1)
                member = substr(file, RSTART)
                if (group == "objects.a") { group = substr(file, RSTART + RLENGTH, length(file) - RSTART - RLENGTH); member = "" }
                else if (member ~ /^lib(kernel32|user32|gdi32|comctl32|comdlg32|shell32|ole32|advapi32|gdiplus|msvcrt|uuid)\.a/ && output == ".idata") group = "import tables"
            } else { group = file; sub(/.*\//, "", group); member = "" }
            total[group] += size; part[group, kind(output)] += size
            if (member != "") { mtotal[member] += size; mpart[member, kind(output)] += size }
        }
        /^Linker script and memory map/ { mapping = 1; next }
        !mapping { next }
        /^\.[^ ]/ { output = $1; pending = ""; next }
        output == "" || output == ".bss" || output ~ /debug|stab/ { next }
        /^ \.[^ ]+ +0x[0-9a-f]+ +0x[0-9a-f]+ / { add(hex($3), $4); pending = ""; next }
        /^ \.[^ ]+$/ { pending = $1; next }
        pending != "" && NF == 3 && $1 ~ /^0x/ && $2 ~ /^0x/ { add(hex($2), $3); pending = ""; next }
        { pending = "" }
        function table(title, totals, parts, limit,   name, n, i, j, names, swap) {
            n = 0
            for (name in totals) names[++n] = name
            for (i = 1; i <= n; i++)
                for (j = i + 1; j <= n; j++)
                    if (totals[names[j]] > totals[names[i]]) { swap = names[i]; names[i] = names[j]; names[j] = swap }
            printf "  %-48s %8s %8s %8s %8s %8s\n", title, "bytes", "code", "rdata", "unwind", "other"
            for (i = 1; i <= n && i <= limit; i++) {
                name = names[i]
                printf "  %-48s %8d %8d %8d %8d %8d\n", substr(name, 1, 48), totals[name], parts[name, "code"],
                    parts[name, "rdata"], parts[name, "unwind"], parts[name, "other"]
            }
        }
        END {
            table("from", total, part, 14)
            print ""
            table("library member", mtotal, mpart, 14)
        }
    ' "$1"
}

show() {  # show BUILD-NAME EXE
    local exe=$2 size stripped
    if [ ! -f "$exe" ]; then
        echo "$1 $(basename "$exe"): not built"
        return
    fi
    size=$(stat -c %s "$exe")
    stripped=$(mktemp)
    objcopy --strip-all "$exe" "$stripped" 2>/dev/null
    echo "$1 $(basename "$exe"): $size bytes ($(stat -c %s "$stripped") without symbols and debug information)"
    rm -f "$stripped"
    echo "  imports: $(imports "$exe" | tr '\n' ' ')"
    echo "  delay-loads: $(delay_loaded "$exe" | tr '\n' ' ')"
}

# objdump and objcopy of the MinGW binutils read both Windows formats.
objdump() { x86_64-w64-mingw32-objdump "$@"; }
objcopy() { x86_64-w64-mingw32-objcopy "$@"; }

install_exe=$win32/bin/install.exe
uninstaller_exe=$win32/bin/uninstaller.exe
[ -f "$install_exe" ] || { fail "install.exe (i686) built"; finish; }

show "i686" "$install_exe"
show "i686" "$uninstaller_exe"
show "x86_64" "$win64/bin/install.exe"
show "x86_64" "$win64/bin/uninstaller.exe"
if [ -f "$win32/bin/install.map" ]; then
    echo "What takes the room in install.exe (i686), from its link map:"
    contributors "$win32/bin/install.map"
fi

check "install.exe (i686) is a 32-bit program" is_i686 "$install_exe"
check "install.exe (i686) is at most $budget bytes" within_budget "$install_exe"
check "install.exe (i686) is statically linked" statically_linked "$install_exe"
if [ -f "$uninstaller_exe" ]; then
    check "uninstaller.exe (i686) is statically linked" statically_linked "$uninstaller_exe"
else
    fail "uninstaller.exe (i686) built"
fi
# The x86_64 programs are built the same way, so that the suites that run
# them run what ships.
for exe in "$install_exe" "$uninstaller_exe" "$win64/bin/install.exe" "$win64/bin/uninstaller.exe"; do
    [ -f "$exe" ] || continue
    build=i686
    is_i686 "$exe" || build=x86_64
    check "$(basename "$exe") ($build) imports only KERNEL32.dll and msvcrt.dll" imports_only_kernel32_and_msvcrt "$exe"
    check "$(basename "$exe") ($build) delay-loads only Windows' own DLLs" delay_loads_only_system_dlls "$exe"
done

# The shipped programs replace how libstdc++ throws its misuse errors
# (src/sys/program/library_errors.cpp): our code must not catch or throw
# std::logic_error's family by name, or it would behave differently there.
names_no_standard_error_family() {
    ! grep -rnE 'std::(logic_error|domain_error|invalid_argument|length_error|out_of_range|runtime_error|range_error|overflow_error|underflow_error)\b' \
        "$root/src" | grep -vE '^[^:]+:[0-9]+: *//'
}
check "src/ names no class of std::logic_error's or std::runtime_error's family" names_no_standard_error_family

finish
