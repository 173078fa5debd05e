#!/usr/bin/env bash
# install.exe from the first wizard page to the launched program, under
# Wine, on a set of the sample product that zuvset builds with the
# uninstaller, on a machine of its own: the files in the destination and in
# the Windows directory, the shortcuts in the shell's folders read back from
# their .lnk files, the INI section, the uninstall record, the Add/Remove
# Programs entry, and the program started in its own directory. Then the
# product installed over itself twice, the overwrite question answered Yes
# and No, with a screenshot of the progress page at each question
# (build/win32-tests/e2e/install/*.png).
source "$(dirname "$0")/lib.sh"
e2e_start install

main="ZUV 32Bit Installer"
wizard="ZUV32 - Setup"
question="File Already Exists (sample.exe). Overwrite?"
dist=$E2E_OUT/dist
product=$dist.product
sample_set "$dist"
own_machine

lacks() { ! holds "$@"; }
started_in() {  # the sample program notes where it was started
    local i
    for ((i = 0; i < 100; i++)); do
        installed "$SAMPLE_DEST\\started.txt" && holds "$SAMPLE_DEST\\started.txt" "directory=$1" && return 0
        sleep 0.1
    done
    return 1
}
# The sample's window closes itself after a few seconds; until then its
# program file is in use.
sample_ended() {
    drive "sample-ended-$1" <<STEPS
wait-gone "Sample Product"
STEPS
}
# Kilobytes, rounded up, of the files one installation wrote.
written_kb() {
    local total=0 file
    for file in install.exe install.cfg sample.exe logo.gif uninstaller.exe 'Help\readme.txt' 'Help\license.txt'; do
        total=$((total + $(stat -c %s "$(file_of "$SAMPLE_DEST\\$file")")))
    done
    total=$((total + $(stat -c %s "$(file_of 'C:\windows\Web\Wallpaper\logo.gif')")))
    echo $(((total + 1023) / 1024))
}

# --- a full install ------------------------------------------------------------------
start_install "$dist"
drive install <<STEPS
$(sample_to_ready)
expect-check "$wizard" RadioButton1 on
click "$wizard" Install
wait-gone "$main"
STEPS
wait_install
check "install.exe ends with status 0" test "$INSTALL_STATUS" -eq 0
check "the work directory is gone" test ! -e "$(WORK_DIR)"
check "the program is installed" same_as "$SAMPLE_DEST\\sample.exe" "$product/sample.exe"
for file in logo.gif install.exe install.cfg uninstaller.exe uninstall.cfg 'Help\readme.txt' 'Help\license.txt'; do
    check "$file is in the destination" installed "$SAMPLE_DEST\\$file"
done
check "the uninstaller is the one the set carries" \
    same_as "$SAMPLE_DEST\\uninstaller.exe" "$ZUV_PROGRAMS/bin/uninstaller.exe"
check "the wallpaper is in the Windows directory" same_as 'C:\windows\Web\Wallpaper\logo.gif' "$product/logo.gif"
check "the desktop shortcut starts the program" link_to "$DESKTOP\\Sample Product.lnk" "$SAMPLE_DEST\\sample.exe"
check "the Programs folder's shortcut starts the program" \
    link_to "$PROGRAMS\\Sample Product\\Sample Product.lnk" "$SAMPLE_DEST\\sample.exe"
check "the Programs folder's Read Me opens the help text" \
    link_to "$PROGRAMS\\Sample Product\\Read Me.lnk" "$SAMPLE_DEST\\Help\\readme.txt"
check "the Start menu has both shortcuts" \
    bash -c "[ -f '$(file_of "$START_MENU\\Sample Product.lnk")' ] && [ -f '$(file_of "$START_MENU\\Read Me.lnk")' ]"
check "Read Me is not on the desktop" test ! -e "$(file_of "$DESKTOP\\Read Me.lnk")"
check "the INI file has its section" holds 'C:\windows\sample.ini' "[Paths]"
check "the INI file names the program" holds 'C:\windows\sample.ini' "Program=$SAMPLE_DEST\\sample.exe"
check "the INI file names the help text" holds 'C:\windows\sample.ini' "Help=$SAMPLE_DEST\\Help\\readme.txt"
record="$SAMPLE_DEST\\uninstall.cfg"
check "the record has the title" holds "$record" "Title=$SAMPLE_TITLE"
for recorded in "$SAMPLE_DEST\\*.*" "$SAMPLE_DEST\\sample.exe" "$SAMPLE_DEST\\Help\\readme.txt" \
    'C:\windows\Web\Wallpaper\logo.gif' "$DESKTOP\\Sample Product.*" "$PROGRAMS\\Sample Product\\Read Me.*" \
    'C:\windows\sample.ini'; do
    check "the record names $recorded" holds "$record" "$recorded="
done
check "the record names the program folder" holds "$record" "$PROGRAMS\\Sample Product="
check "the entry has the title" test "$(reg_value "$SAMPLE_ENTRY" DisplayName)" = "$SAMPLE_TITLE"
check "the entry starts the quoted uninstaller with the title" \
    test "$(reg_value "$SAMPLE_ENTRY" UninstallString)" = "\"$SAMPLE_DEST\\uninstaller.exe\" $SAMPLE_TITLE"
check "the entry's size is what was written" test "$(($(reg_value "$SAMPLE_ENTRY" EstimatedSize)))" -eq "$(written_kb)"
check "the entry's icon is the launched program's" \
    test "$(reg_value "$SAMPLE_ENTRY" DisplayIcon)" = "$SAMPLE_DEST\\sample.exe"
check "the program was started in its own directory" started_in "$SAMPLE_DEST"
sample_ended first

# --- installed again: the overwrite question, Yes ---------------------------------------
echo "an older build" >"$(file_of "$SAMPLE_DEST\\sample.exe")"
start_install "$dist"
drive overwrite-yes <<STEPS
$(sample_to_ready)
click "$wizard" RadioButton2
click "$wizard" Install
wait-box "$question"
expect-text "$wizard" source "sample.exe"
expect-text "$wizard" Dest "C:\\Program Files\\Sample Product"
expect-progress "$wizard" ProgressBar1 1
expect-visible "$wizard" next no
STEPS
screenshot progress-overwrite-yes
drive overwrite-yes-answer <<STEPS
answer "$question" Yes
wait-gone "$main"
STEPS
wait_install
check "Yes: install.exe ends with status 0" test "$INSTALL_STATUS" -eq 0
check "Yes: the program is replaced" same_as "$SAMPLE_DEST\\sample.exe" "$product/sample.exe"
check "Yes: the record names it" holds "$record" "$SAMPLE_DEST\\sample.exe="

# --- and No ---------------------------------------------------------------------------------
echo "the user's own build" >"$E2E_OUT/own.exe"
cp "$E2E_OUT/own.exe" "$(file_of "$SAMPLE_DEST\\sample.exe")"
start_install "$dist"
drive overwrite-no <<STEPS
$(sample_to_ready)
click "$wizard" RadioButton2
click "$wizard" Install
wait-box "$question"
STEPS
screenshot progress-overwrite-no
drive overwrite-no-answer <<STEPS
answer "$question" No
wait-gone "$main"
STEPS
wait_install
check "No: install.exe ends with status 0" test "$INSTALL_STATUS" -eq 0
check "No: the old program is untouched" same_as "$SAMPLE_DEST\\sample.exe" "$E2E_OUT/own.exe"
check "No: the record does not name it" lacks "$record" "$SAMPLE_DEST\\sample.exe="
check "No: the rest is installed again" holds "$record" "$SAMPLE_DEST\\Help\\readme.txt="

finish
