#!/usr/bin/env bash
# Where install.exe works and what it removes, under Wine on a machine of
# its own:
#   - a folder "z" in the Windows Temp directory, made by a user before the
#     setup runs and holding their files (some under the names of the
#     product's), and then "z" as a symbolic link to a folder of theirs: a
#     whole install completes and every file of theirs is as it was;
#   - each run works in a directory of its own (C:\windows\Temp\zuv-XXXXXXXX),
#     gone when it ends; two runs one after the other, and a second run
#     started while the first waits in its wizard, never share one;
#   - a distribution named on the command line keeps every file; a
#     temporary copy of one (in the Windows or the user's Temp directory)
#     loses the setup's files and, once empty, the folder itself.
source "$(dirname "$0")/lib.sh"
e2e_start work-dir

main="ZUV 32Bit Installer"
wizard="ZUV32 - Setup"
dist=$E2E_OUT/dist
sample_set "$dist"
own_machine
temp=$(DRIVE_C)/windows/temp

# snapshot DIR: every file below DIR with its checksum, for a comparison
# after a run.
snapshot() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 -r sha256sum); }
# users_folder DIR: a folder of a user's files, some named as the product's.
users_folder() {
    mkdir -p "$1/letters"
    printf 'my own program\r\n' >"$1/sample.exe"
    printf '[my settings]\r\n' >"$1/install.cfg"
    printf 'Dear ...\r\n' >"$1/letters/letter.txt"
}
# installed_whole DEST: the sample's program and readme in DEST are the
# product's own.
installed_whole() {
    same_as "$1\\sample.exe" "$dist.product/sample.exe" && same_as "$1\\Help\\readme.txt" "$dist.product/readme.txt"
}

# --- "z" made by a user beforehand -----------------------------------------------------
rm -rf "$temp/z"
users_folder "$temp/z"
snapshot "$temp/z" >"$E2E_OUT/z-before.sha"
silent_install inside-z "$dist" '/DIR=C:\Product A' /NORESTART
check "z a folder of the user's: the install ends with status 0 ($INSTALL_STATUS)" test "$INSTALL_STATUS" -eq 0
check "z a folder of the user's: the product is installed whole" installed_whole 'C:\Product A'
check "z a folder of the user's: every file of theirs is as it was" \
    diff -q <(snapshot "$temp/z") "$E2E_OUT/z-before.sha"
check "z a folder of the user's: no work directory is left" work_dir_gone
first=$(logged_work_dir "$E2E_OUT/inside-z.log")
check "the run worked in a directory of its own ($first)" own_work_dir "$first"

# --- "z" a symbolic link to a folder of the user's --------------------------------------
mine=$(DRIVE_C)/users/Public/Documents/mine
rm -rf "$temp/z" "$mine"
users_folder "$mine"
ln -s "$mine" "$temp/z"
snapshot "$mine" >"$E2E_OUT/mine-before.sha"
silent_install link-z "$dist" '/DIR=C:\Product B' /NORESTART
check "z a link: the install ends with status 0 ($INSTALL_STATUS)" test "$INSTALL_STATUS" -eq 0
check "z a link: the product is installed whole" installed_whole 'C:\Product B'
check "z a link: every file of the user's behind it is as it was" diff -q <(snapshot "$mine") "$E2E_OUT/mine-before.sha"
check "z a link: the link is still there" test -L "$temp/z"
check "z a link: no work directory is left" work_dir_gone
second=$(logged_work_dir "$E2E_OUT/link-z.log")
check "the next run worked in a directory of its own ($second)" own_work_dir "$second"
check "two runs one after the other do not share a work directory" test "$first" != "$second"
rm -f "$temp/z"

# --- a second run while the first waits in its wizard --------------------------------------
start_install "$dist"
waiting_pid=$INSTALL_PID
drive first-waits <<STEPS
wait-window "$wizard"
STEPS
waiting=$(WORK_DIR)
snapshot "$waiting" >"$E2E_OUT/waiting.sha"
silent_install meanwhile "$dist" '/DIR=C:\Product C' /NORESTART
check "meanwhile: the second install ends with status 0 ($INSTALL_STATUS)" test "$INSTALL_STATUS" -eq 0
check "meanwhile: the product is installed whole" installed_whole 'C:\Product C'
meanwhile=$(logged_work_dir "$E2E_OUT/meanwhile.log")
check "meanwhile: the second run's work directory ($meanwhile) is not the first's ($(win_path "$waiting"))" \
    test "${meanwhile##*\\}" != "$(basename "$waiting")"
check "meanwhile: the first run's work directory is there, untouched" diff -q <(snapshot "$waiting") "$E2E_OUT/waiting.sha"
INSTALL_PID=$waiting_pid
drive first-cancels <<STEPS
click "$wizard" cancel
wait-gone "$main"
STEPS
wait_install
check "the first run, cancelled, ends with status 2 ($INSTALL_STATUS)" test "$INSTALL_STATUS" -eq 2
check "no work directory is left after both" work_dir_gone

# --- a distribution named on the command line -------------------------------------------
snapshot "$dist" >"$E2E_OUT/dist-before.sha"
silent_install named "$dist" '/DIR=C:\Product D' /NORESTART "$(win_path "$dist")"
check "named: the install ends with status 0 ($INSTALL_STATUS)" test "$INSTALL_STATUS" -eq 0
check "named: the distribution keeps every file" diff -q <(snapshot "$dist") "$E2E_OUT/dist-before.sha"

# --- temporary copies of it ----------------------------------------------------------------
# As a launcher leaves them: the set copied into a temporary folder, and
# install.exe started on it (a running program's own file cannot go).
user_temp=$(unix_path "$(wine cmd /c 'echo %TEMP%' 2>/dev/null | tr -d '\r')")
check "the user's Temp directory is found ($user_temp)" test -d "$user_temp"
for copy in "$temp/setup copy" "$user_temp/setup copy"; do
    where=$(win_path "${copy%/setup copy}")
    rm -rf "$copy"
    cp -a "$dist" "$copy"
    printf 'kept\r\n' >"$copy/notes.txt"
    silent_install copy "$dist" '/DIR=C:\Product E' /NORESTART "$(win_path "$copy")"
    check "a copy in $where: the install ends with status 0 ($INSTALL_STATUS)" test "$INSTALL_STATUS" -eq 0
    check "a copy in $where: only the user's file is left in it" test "$(entries "$copy")" = notes.txt
    rm -rf "$copy"
    cp -a "$dist" "$copy"
    silent_install bare-copy "$dist" '/DIR=C:\Product E' /NORESTART "$(win_path "$copy")"
    check "a copy in $where holding nothing else goes altogether" test ! -e "$copy"
done

finish
