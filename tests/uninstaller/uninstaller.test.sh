#!/usr/bin/env bash
# uninstaller.exe end to end under Wine. A product is laid down with the
# installation engine's own components (product_fixture.exe: the record
# writer, the shortcut maker in the shell's folders, the INI writer and the
# registry entry), then its uninstaller is started exactly as the entry's
# UninstallString says: through its windows with the GUI driver (Yes and
# No), unattended with /S and /LOG from an older entry without quotes, and
# for another product's title. Afterwards every installed file, shortcut,
# program folder, the INI file, the entry and the record must be gone, a
# file the user saved must be kept, and the uninstaller's own file (and its
# temporary copy) must be gone once it has ended. Last, zuvset build
# --with-uninstaller. Ends with "N passed, M failed".
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native=${ZUV_NATIVE:-$root/build/native}
ZUV_ROOT=$root
source "$root/tests/support/windows_builds.sh"
fixture=$ZUV_TOOLS/tests/product_fixture.exe
uninstaller=$ZUV_PROGRAMS/bin/uninstaller.exe
driver=$ZUV_TOOLS/gallery/guidriver.exe
# The screenshot of the closing message lands here.
shots=$ZUV_E2E_ROOT/uninstaller
source "$root/tests/support/script_suite.sh"

for program in "$fixture" "$uninstaller" "$driver"; do require_built "$program"; done
make_work
start_wine "$ZUV_E2E_ROOT"
mkdir -p "$shots"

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
all_gone() {  # all_gone NAME [KEPT]: everything made is gone, but KEPT
    local path left _
    for _ in $(seq 100); do
        left=0
        while IFS= read -r path; do
            [ "$path" = "${2:-}" ] && continue
            exists "$path" && left=1
        done < <(made "$1")
        [ "$left" -eq 0 ] && return 0
        sleep 0.1
    done
    while IFS= read -r path; do
        [ "$path" = "${2:-}" ] && continue
        exists "$path" && echo "still there: $path"
    done < <(made "$1")
    return 1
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

# The uninstaller's own file goes once it has ended, and its temporary copy
# with it.
own_file_gone() {  # own_file_gone DIR
    local _
    for _ in $(seq 100); do
        if ! exists "$1\\uninstaller.exe" && [ -z "$(find "$WINEPREFIX/drive_c/users" -name 'zun*.tmp' 2>/dev/null)" ]; then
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

# drive NAME: plays the steps read from stdin with the GUI driver.
drive() {
    local steps="$work/$1.steps"
    cat >"$steps"
    (cd "$work" && timeout $((120 * ZUV_TIME_FACTOR)) wine "$driver" "$(winepath -w "$steps")" \
        $((10000 * ZUV_TIME_FACTOR)) 2>&1 | tr -d '\r' >"$work/$1.drive")
    ! grep -q '^not ok' "$work/$1.drive" && grep -q '^ok' "$work/$1.drive"
}

# --- through the windows: Yes --------------------------------------------------
dir='C:\Program Files\Zuv Sample'
title='Zuv Sample 1.0'
check "a product is laid down with the engine's components" install yes "$dir" "$title"
check "its shortcuts lie in the shell's folders every user sees" \
    grep -qiF 'users\Public\Desktop\Zuv Sample.lnk' "$work/yes.made"
uninstall yes "$title" &
runner=$!
check "the question, answered Yes, and the closing message" drive yes <<STEPS
wait-box "Remove $title and all of its components?"
answer "Remove $title and all of its components?" Yes
wait-box "$title has been removed from this computer."
STEPS
import -window root "$shots/removed.png" 2>/dev/null
drive yes-ok <<STEPS
answer "$title has been removed from this computer." OK
STEPS
wait "$runner"
check "the uninstaller ends with 0" status_is yes 0
check "every file, shortcut, program folder and the record are gone" all_gone yes
check "the registry entry is gone" entry_gone "$title"
check "the uninstaller's own file and its copy are gone after it ends" own_file_gone "$dir"
check "the installation directory is gone" bash -c "! test -e \"$(unix "$dir")\""

# --- through the windows: No ----------------------------------------------------
check "the product is laid down again" install no "$dir" "$title"
uninstall no "$title" &
runner=$!
check "the question, answered No" drive no <<STEPS
answer "Remove $title and all of its components?" No
STEPS
wait "$runner"
check "No ends with 2" status_is no 2
check "No removes nothing" all_there no
check "No keeps the registry entry" entry_there "$title"
uninstall no-cleanup "$title" /S
check "then /S removes it with 0" status_is no-cleanup 0
check "and leaves nothing" all_gone no

# --- unattended, from an older entry, with a file the user saved ----------------
dir='C:\Program Files\Zuv Old Sample'
title='Zuv Old 2.0'
check "a product is laid down with an entry without quotes" install old "$dir" "$title" --unquoted
saved="$(unix "$dir")/Saves/game.sav"
mkdir -p "$(dirname "$saved")"
echo "the user's" >"$saved"
uninstall old "$title" /S '/LOG="C:\zuv-uninstall.log"'
log="$(unix 'C:\zuv-uninstall.log')"
check "/S ends with 3: a folder of the user's is left" status_is old 3
check "everything else is gone" all_gone old "$dir"
check "the user's saved file is kept" test -f "$saved"
check "the registry entry is gone" entry_gone "$title"
check "the uninstaller's own file is gone" own_file_gone "$dir"
check "the log names what it removed" grep -qF "Removed: $dir\data\sample.dat" "$log"
check "the log says why the directory stays" grep -qF "Not removed: $dir (The directory is not empty)" "$log"
rm -rf "$(unix "$dir")"

# --- refused: another product's title --------------------------------------------
dir='C:\Program Files\Zuv Kept'
title='Zuv Kept 1.0'
check "a product is laid down for the refusal" install kept "$dir" "$title"
wine "$(unix "$dir")/uninstaller.exe" Another Product /S >/dev/null 2>&1
echo $? >"$work/kept.status"
check "another title ends with 1" status_is kept 1
check "and removes nothing" all_there kept
uninstall kept-cleanup "$title" /S
check "its own title then removes it" status_is kept-cleanup 0

# --- zuvset build --with-uninstaller -------------------------------------------------
printf 'read me\r\n' >"$work/readme.txt"
zuvset=$native/bin/zuvset
if [ -x "$zuvset" ]; then
    check "zuvset build --uninstaller adds the named file" \
        "$zuvset" build -o "$work/set" --uninstaller "$uninstaller" "$work/readme.txt"
    check "the set lists uninstaller.exe" bash -c "'$zuvset' list '$work/set' | grep -q ' uninstaller.exe$'"
    "$zuvset" extract "$work/set" -o "$work/unpacked" --flat >/dev/null
    check "its bytes are the uninstaller's" cmp "$work/unpacked/uninstaller.exe" "$uninstaller"
    printf 'archive C:\\app\\*.*\nfile readme.txt\nuninstaller\n' >"$work/set.manifest"
    check "a manifest's uninstaller line adds it too" \
        "$zuvset" build -o "$work/manifest-set" --uninstaller "$uninstaller" --manifest "$work/set.manifest"
    check "the manifest's set lists it once" \
        bash -c "[ \$('$zuvset' list '$work/manifest-set' | grep -c ' uninstaller.exe$') -eq 1 ]"
else
    fail "the native zuvset is built"
fi
(cd "$work" && wine "$ZUV_TOOLS/bin/zuvset.exe" build -o win-set --with-uninstaller readme.txt >/dev/null 2>&1)
check "zuvset.exe finds the uninstaller beside itself" \
    bash -c "wine '$ZUV_TOOLS/bin/zuvset.exe' list '$(winepath -w "$work/win-set")' 2>/dev/null | tr -d '\r' | grep -q ' uninstaller.exe$'"

finish
