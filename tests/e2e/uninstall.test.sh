#!/usr/bin/env bash
# The sample product installed with install.exe and removed again with the
# uninstaller it carries, started exactly as its Add/Remove Programs entry
# says, under Wine on a machine of its own: afterwards every file it
# installed, its shortcuts and program folder, the INI file, the registry
# entry, the record and the uninstaller itself are gone, while a file the
# user saved in a folder the record does not name is kept. The closing
# message is in build/win32-tests/e2e/uninstall/removed.png.
source "$(dirname "$0")/lib.sh"
e2e_start uninstall

main="ZUV 32Bit Installer"
wizard="ZUV32 - Setup"
# Starts the entry's UninstallString as Add/Remove Programs does.
runner=$ZUV_TOOLS/tests/product_fixture.exe
[ -f "$runner" ] || { fail "$runner is built"; finish; }
sample_set "$E2E_OUT/dist"
own_machine

start_install "$E2E_OUT/dist"
drive install <<STEPS
$(sample_to_ready)
click "$wizard" RadioButton2
click "$wizard" Install
wait-gone "$main"
STEPS
wait_install
check "install.exe ends with status 0" test "$INSTALL_STATUS" -eq 0

# Everything the installation made, as paths in the prefix: the files below
# the destination, the wallpaper, the shortcuts, the program folder, the INI
# file.
made=$E2E_OUT/made.txt
{
    find "$(file_of "$SAMPLE_DEST")" -mindepth 1
    for path in 'C:\windows\Web\Wallpaper\logo.gif' "$DESKTOP\\Sample Product.lnk" "$START_MENU\\Sample Product.lnk" \
        "$START_MENU\\Read Me.lnk" "$PROGRAMS\\Sample Product" 'C:\windows\sample.ini'; do
        file_of "$path"
    done
} >"$made"
all_there() {
    local path missing=0
    while IFS= read -r path; do [ -e "$path" ] || { echo "missing: $path"; missing=1; }; done <"$made"
    [ "$missing" -eq 0 ]
}
all_gone() {
    local path left=0
    while IFS= read -r path; do [ -e "$path" ] && { echo "still there: $path"; left=1; }; done <"$made"
    [ "$left" -eq 0 ]
}
check "the installation made a dozen things" test "$(wc -l <"$made")" -ge 12
check "every one of them is there" all_there
check "the entry is there" test -n "$(reg_value "$SAMPLE_ENTRY" UninstallString)"

saved=$(file_of "$SAMPLE_DEST")/Saves/game.sav
mkdir -p "$(dirname "$saved")"
echo "the user's" >"$saved"

wine "$runner" uninstall "$SAMPLE_TITLE" >"$E2E_OUT/uninstall.log" 2>&1 &
uninstall_pid=$!
drive question <<STEPS
wait-box "Remove $SAMPLE_TITLE and all of its components?"
answer "Remove $SAMPLE_TITLE and all of its components?" Yes
wait-box "$SAMPLE_TITLE has been removed"
STEPS
screenshot removed
drive closing <<STEPS
answer "$SAMPLE_TITLE has been removed" OK
STEPS
wait "$uninstall_pid"
check "the uninstaller was started as the entry says" \
    grep -qF "running \"$SAMPLE_DEST\\uninstaller.exe\" $SAMPLE_TITLE" "$E2E_OUT/uninstall.log"

uninstaller_gone() {
    local i
    for ((i = 0; i < 100; i++)); do
        [ -e "$(file_of "$SAMPLE_DEST\\uninstaller.exe")" ] || return 0
        sleep 0.1
    done
    return 1
}
check "the uninstaller's own file is gone once it has ended" uninstaller_gone
check "everything the installation made is gone" all_gone
check "the registry entry is gone" test -z "$(reg_value "$SAMPLE_ENTRY" UninstallString)"
check "the user's saved file is kept" test -f "$saved"

finish
