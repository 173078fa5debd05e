#!/usr/bin/env bash
# install.exe unattended under Wine, with no display at all: /VERYSILENT
# /SUPPRESSMSGBOXES installs the sample product where /DIR says and its
# /LOG names every file; a missing disk ends the run with exit code 7 and a
# log line naming the segment; an overwrite nobody can answer keeps the
# user's file.
source "$(dirname "$0")/lib.sh"
e2e_start silent

dest='C:\Silent Product'
log=$SILENT_LOG
dist=$E2E_OUT/dist
sample_set "$dist"
own_machine
# Nothing of the run may need a window system.
unset DISPLAY

log_has() { tr -d '\r' <"$(file_of "$log")" | grep -qF -- "$1"; }

# --- a whole installation ------------------------------------------------------------
# The sample launches its program rather than restarting Windows, so the
# restart's exit code does not apply.
silent_install whole "$dist" "/DIR=$dest" /NORESTART /RESTARTEXITCODE=9
check "the install ends with status 0" test "$INSTALL_STATUS" -eq 0
check "the work directory is gone" test ! -e "$(WORK_DIR)"
work=$(logged_work_dir "$E2E_OUT/whole.log")
check "the log names a work directory of the run's own ($work)" own_work_dir "$work"
for file in sample.exe logo.gif uninstaller.exe 'Help\readme.txt' 'Help\license.txt'; do
    check "$file is installed" test -s "$(file_of "$dest\\$file")"
    check "the log names $file" log_has "Copied $work\\${file#Help\\} to $dest\\$file"
done
check "the log names the wallpaper" log_has "to C:\\windows\\Web\\Wallpaper\\logo.gif"
check "the log names the uninstall record" log_has "$dest\\uninstall.cfg"
check "the log names the desktop shortcut" log_has "Created shortcut C:\\users\\Public\\Desktop\\Sample Product.lnk"
check "the log ends with the exit code" \
    test "$(tr -d '\r' <"$(file_of "$log")" | tail -1)" = "Setup ended with exit code 0"

# --- an overwrite nobody can answer -------------------------------------------------
printf 'the user changed this\r\n' >"$(file_of "$dest\\sample.exe")"
silent_install overwrite "$dist" "/DIR=$dest" /NORESTART
check "the install over it ends with status 0" test "$INSTALL_STATUS" -eq 0
check "the user's file is kept" grep -q 'the user changed this' "$(file_of "$dest\\sample.exe")"
check "the log notes the question's answer" \
    log_has 'Asked "File Already Exists (sample.exe). Overwrite?": No (unattended)'

# --- a disk that is not there -------------------------------------------------------
disks=$E2E_OUT/disks
# Disks smaller than the sample, so that it takes more than one.
make_dist "$disks" "$dist.product/product.manifest" --segment-size 100000 \
    --with-uninstaller --uninstaller "$ZUV_PROGRAMS/bin/uninstaller.exe"
cp "$dist/install.cfg" "$disks/"
check "the set takes more than one disk" test -f "$disks/disk.002"
rm -f "$disks/disk.002"
silent_install missing-disk "$disks" '/DIR=C:\Never'
check "a missing disk ends with exit code 7" test "$INSTALL_STATUS" -eq 7
check "the log names the missing segment" log_has 'disk.002'
check "nothing was installed" test ! -e "$(file_of 'C:\Never')"
check "the work directory is gone" test ! -e "$(WORK_DIR)"

finish
