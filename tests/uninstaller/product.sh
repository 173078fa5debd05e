# The uninstaller's suites under Wine share this: a product laid down with
# the installation engine's own components (product_fixture.exe: the record
# writer, the shortcut maker in the shell's folders, the INI writer and the
# registry entry) and its uninstaller started exactly as the entry's
# UninstallString says. Source it from a suite in this folder, then:
#   start_product_suite [PROGRAM...]   the programs built (the fixture, the
#                         uninstaller and those named), $work and the Wine
#   install NAME DIR TITLE [--unquoted]   lays the product down
#   uninstall NAME TITLE [ARGUMENTS...]   runs the entry's command
#   status_is NAME CODE   the uninstall's exit code
#   made NAME, all_gone NAME [KEPT...], all_there NAME   what it made
#   entry_gone TITLE, entry_there TITLE, own_file_gone DIR
#   unix PATH, exists PATH   a Windows path in the prefix
# with check and finish of tests/support/script_suite.sh.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
ZUV_ROOT=$root
source "$root/tests/support/windows_builds.sh"
source "$root/tests/support/script_suite.sh"
fixture=$ZUV_TOOLS/tests/product_fixture.exe
uninstaller=$ZUV_PROGRAMS/bin/uninstaller.exe

start_product_suite() {
    local program
    for program in "$fixture" "$uninstaller" "$@"; do require_built "$program"; done
    make_work
    start_wine "$ZUV_E2E_ROOT"
}

unix() { winepath -u "$1" 2>/dev/null; }
exists() { [ -e "$(unix "$1")" ]; }

# install NAME DIR TITLE [--unquoted]: lays the product down; what it made
# is listed in $work/NAME.made ("file PATH" / "dir PATH").
install() {
    local name=$1
    shift
    wine "$fixture" install "$1" "$2" "$(winepath -w "$uninstaller")" "${@:3}" 2>"$work/$name.err" |
        tr -d '\r' >"$work/$name.made"
    [ -s "$work/$name.made" ] && [ ! -s "$work/$name.err" ]
}

# made NAME: every path the installation made.
made() { sed 's/^[a-z]* //' "$work/$1.made"; }

# The installation directory goes last, from the uninstaller's copy after the
# program itself has ended: give that a moment.
all_gone() {  # all_gone NAME [KEPT...]: everything made is gone, but the KEPT paths
    local name=$1 left _
    shift
    for _ in $(seq 100); do
        left=$(still_there "$name" "$@")
        [ -z "$left" ] && return 0
        sleep 0.1
    done
    echo "$left"
    return 1
}
still_there() {  # still_there NAME [KEPT...]: a line for every path made and left, but the KEPT
    local name=$1 path kept
    shift
    while IFS= read -r path; do
        for kept in "$@"; do [ "$path" = "$kept" ] && continue 2; done
        exists "$path" && echo "still there: $path"
    done < <(made "$name")
}

all_there() {
    local path left=0
    while IFS= read -r path; do
        exists "$path" || { echo "missing: $path"; left=1; }
    done < <(made "$1")
    [ "$left" -eq 0 ]
}

entry_gone() { ! wine reg query "HKLM\\Software\\Microsoft\\Windows\\currentversion\\uninstall\\$1" >/dev/null 2>&1; }
entry_there() { ! entry_gone "$1"; }

# The uninstaller's own file goes once it has ended, and its copy with it
# (from its private directory below the Windows Temp directory, which is
# left empty until Windows next starts).
own_file_gone() {  # own_file_gone DIR
    local _
    for _ in $(seq 100); do
        if ! exists "$1\\uninstaller.exe" &&
            [ -z "$(find "$WINEPREFIX/drive_c/windows/temp" -path '*/zun-*' -type f 2>/dev/null)" ]; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# uninstall NAME TITLE [ARGUMENTS...]: runs the entry's command; the status
# lands in $work/NAME.status.
uninstall() {
    local name=$1
    shift
    wine "$fixture" uninstall "$@" >"$work/$name.out" 2>&1
    echo $? >"$work/$name.status"
}
status_is() { [ "$(cat "$work/$1.status")" = "$2" ]; }
