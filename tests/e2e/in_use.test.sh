#!/usr/bin/env bash
# An update installed while a file of the product is in use, under Wine: a
# small program (hold_open, built beside the GUI driver) keeps the installed
# Help\readme.txt open and shared with nobody. The setup still completes;
# the new file waits beside the old one, registered for the next start of
# Windows (Wine keeps the pending renames in the registry, as Windows does);
# the old file stays as it was until then. Unattended with /NORESTART the
# run ends with exit code 3010; with windows, the close asks whether to
# restart now. Then a run in which a folder cannot be made and a shortcut
# cannot be written: one message at the end names both, and the exit code
# (9) says the installation is incomplete. Screenshots of both questions in
# build/win32-tests/e2e/in-use/.
source "$(dirname "$0")/lib.sh"
e2e_start in-use

HOLD_OPEN=$ZUV_TOOLS/gallery/hold_open.exe
[ -f "$HOLD_OPEN" ] || { fail "$HOLD_OPEN is built"; finish; }
main="ZUV 32Bit Installer"
wizard="ZUV32 - Setup"
question="File Already Exists (sample.exe). Overwrite?"
restart="Restart Windows now?"
listing="Setup could not install everything."
dest=$SAMPLE_DEST
readme="$dest\\Help\\readme.txt"
dist=$E2E_OUT/dist
product=$dist.product
sample_set "$dist"
# Nothing is launched at the end: a running sample would hold files of its
# own. The script then presets the restart, which the windowed runs turn
# down on the ready page, so that the restart is asked for only because a
# file is in use.
sed -i '/^Launch=/d' "$dist/install.cfg"
own_machine

log_has() { tr -d '\r' <"$E2E_OUT/$1.log" | grep -qF -- "$2"; }  # log_has NAME TEXT
# A Unix process status keeps only the low byte of a Windows exit code: the
# log's last line gives it whole.
ended_with_3010() {  # ended_with_3010 NAME
    [ "$INSTALL_STATUS" -eq $((3010 % 256)) ] && log_has "$1" "Setup ended with exit code 3010"
}
pending_renames() {
    wine reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' /v PendingFileRenameOperations \
        2>/dev/null | tr -d '\r'
}
# The new readme.txt waits under a name of its own beside the old one.
waiting_copy() { ls "$(file_of "$dest\\Help")" | grep -i '^~zuv.*\.tmp$' | head -1; }

silent_install first "$dist" "/DIR=$dest" /NORESTART
check "the product is installed (status $INSTALL_STATUS)" test "$INSTALL_STATUS" -eq 0

# --- a file in use, unattended -----------------------------------------------------------
printf 'The readme of the version that runs now.\r\n' >"$(file_of "$readme")"
cp "$(file_of "$readme")" "$E2E_OUT/old-readme.txt"
signals=$E2E_OUT/signals
mkdir -p "$signals"
wine "$HOLD_OPEN" "$readme" "$(win_path "$signals")" >"$E2E_OUT/hold_open.log" 2>&1 &
holder=$!
for ((i = 0; i < 300 * ZUV_TIME_FACTOR; i++)); do
    [ -e "$signals/held" ] || [ -e "$signals/failed" ] && break
    sleep 0.1
done
check "readme.txt is held open by another program" test -e "$signals/held"

silent_install unattended "$dist" "/DIR=$dest" /NORESTART
check "/NORESTART: the install ends with exit code 3010 (status $INSTALL_STATUS)" ended_with_3010 unattended
check "the file in use is as it was" same_as "$readme" "$E2E_OUT/old-readme.txt"
copy=$(waiting_copy)
check "the new readme.txt waits beside it ($copy)" same_as "$dest\\Help\\$copy" "$product/readme.txt"
pending_renames >"$E2E_OUT/pending-unattended.txt"
check "the replacement is registered for the next start of Windows" \
    bash -c "grep -qiF 'Help\\$copy' '$E2E_OUT/pending-unattended.txt' &&
             grep -qiF 'Help\\readme.txt' '$E2E_OUT/pending-unattended.txt'"
check "the log says the file is replaced at the restart" \
    log_has unattended "$readme is in use: its new copy $dest\\Help\\$copy takes its place when Windows restarts"
check "the log says the restart was kept back" log_has unattended "Windows is not restarted: the command line said so"
check "the uninstall record names the file" holds "$dest\\uninstall.cfg" "$readme="
check "the other files are installed" same_as "$dest\\Help\\license.txt" "$product/license.txt"

# --- a file in use, with windows: the close asks for the restart --------------------------
start_install "$dist" "/DIR=$dest" '/LOG=C:\declined.log'
drive restart-question <<STEPS
$(sample_to_ready)
click "$wizard" RadioButton2
click "$wizard" Install
answer "$question" Yes
wait-box "$restart"
STEPS
screenshot restart-question
drive restart-later <<STEPS
answer "$restart" No
wait-gone "$main"
STEPS
wait_install 60
cp "$(file_of 'C:\declined.log')" "$E2E_OUT/declined.log" 2>/dev/null
check "declined: the install ends with exit code 3010 (status $INSTALL_STATUS)" ended_with_3010 declined
check "declined: the log says the user will restart later" \
    log_has declined "Windows is not restarted: the user will restart it later"
check "declined: the file in use is still as it was" same_as "$readme" "$E2E_OUT/old-readme.txt"

touch "$signals/release"
wait "$holder"

# --- a folder that cannot be made and a shortcut that cannot be written -----------------
# A file of the user's where the wallpaper's folder goes, a folder where the
# desktop shortcut goes.
wallpaper=$(file_of 'C:\windows\Web\Wallpaper')
rm -rf "$wallpaper"
printf 'Not a folder.\r\n' >"$wallpaper"
link=$(file_of "$DESKTOP\\Sample Product.lnk")
rm -f "$link"
mkdir -p "$link"
start_install "$dist" "/DIR=$dest" '/LOG=C:\incomplete.log'
drive listing <<STEPS
$(sample_to_ready)
click "$wizard" RadioButton2
click "$wizard" Install
answer "$question" Yes
wait-box "$listing"
wait-box "Folder C:\\windows\\Web\\Wallpaper"
wait-box "File C:\\windows\\Web\\Wallpaper\\logo.gif"
wait-box "Shortcut Sample Product"
STEPS
screenshot not-installed
drive listing-ok <<STEPS
answer "$listing" OK
wait-gone "$main"
STEPS
wait_install 60
cp "$(file_of 'C:\incomplete.log')" "$E2E_OUT/incomplete.log" 2>/dev/null
check "incomplete: the install ends with exit code 9 (status $INSTALL_STATUS)" test "$INSTALL_STATUS" -eq 9
check "incomplete: the log gives the folder's failure" log_has incomplete "Could not create directory C:\\windows\\Web\\Wallpaper"
check "incomplete: the log gives the shortcut's failure" log_has incomplete "Could not create the shortcuts of Sample Product"
check "incomplete: the user's file is as it was" grep -q 'Not a folder.' "$wallpaper"
check "incomplete: what could be installed is" same_as "$dest\\sample.exe" "$product/sample.exe"
check "incomplete: the readme released by then is replaced" same_as "$readme" "$product/readme.txt"

finish
