#!/usr/bin/env bash
# The size of what we ship: install.exe of the i686 build fits in 320 KiB,
# beside its script on the first floppy of a set; it and uninstaller.exe are
# statically linked and import only DLLs every Windows has. The log shows the
# sizes and imports of both programs in both Windows builds, and what takes
# the room in install.exe, from the link map the i686 build writes
# (cmake/ZuvShipped.cmake says how that build is made small).
# Ends with "N passed, M failed".
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
win32=${ZUV_WIN32:-$root/build/win32}
win64=${ZUV_WIN64:-$root/build/win64}

source "$root/tests/support/script_suite.sh"

budget=327680  # bytes: 320 KiB
# Windows' own DLLs, on every Windows the programs run on; msvcrt.dll is
# the C runtime MinGW programs use.
system_dlls="kernel32.dll user32.dll gdi32.dll comctl32.dll comdlg32.dll shell32.dll ole32.dll
advapi32.dll gdiplus.dll msvcrt.dll"

imports() {  # imports EXE: the DLLs it imports, in lower case, one a line
    objdump -p "$1" | awk '/DLL Name:/ { print tolower($3) }' | sort -u
}

only_system_dlls() {  # only_system_dlls EXE
    local dll ok=0
    for dll in $(imports "$1"); do
        if ! grep -qwF -- "$dll" <<<"$system_dlls"; then
            echo "  $(basename "$1") imports $dll"
            ok=1
        fi
    done
    return $ok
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
check "install.exe (i686) imports only Windows' own DLLs" only_system_dlls "$install_exe"
if [ -f "$uninstaller_exe" ]; then
    check "uninstaller.exe (i686) is statically linked" statically_linked "$uninstaller_exe"
    check "uninstaller.exe (i686) imports only Windows' own DLLs" only_system_dlls "$uninstaller_exe"
else
    fail "uninstaller.exe (i686) built"
fi

# The shipped programs replace how libstdc++ throws its misuse errors
# (src/sys/program/library_errors.cpp): our code must not catch or throw
# std::logic_error's family by name, or it would behave differently there.
names_no_standard_error_family() {
    ! grep -rnE 'std::(logic_error|domain_error|invalid_argument|length_error|out_of_range|runtime_error|range_error|overflow_error|underflow_error)\b' \
        "$root/src" | grep -vE '^[^:]+:[0-9]+: *//'
}
check "src/ names no class of std::logic_error's or std::runtime_error's family" names_no_standard_error_family

finish
