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
source "$(dirname "$0")/product.sh"
native=${ZUV_NATIVE:-$root/build/native}
driver=$ZUV_TOOLS/gallery/guidriver.exe
# The screenshot of the closing message lands here.
shots=$ZUV_E2E_ROOT/uninstaller

start_product_suite "$driver"
mkdir -p "$shots"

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
