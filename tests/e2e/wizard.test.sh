#!/usr/bin/env bash
# The wizard of install.exe under Wine, on sets of the sample product built
# by zuvset: a walk through every page with a screenshot of each and of the
# Select Directory dialog (build/win32-tests/e2e/wizard/*.png), Browse to a new
# directory, Accept and Decline on the licence page, a licence that lies
# beside the program instead of in the set, the keyboard alone from the
# first page to the ready page, Cancel (Esc) and the close box. Every run
# ends with what the main screen reads from the wizard when it closes: a
# restart of Windows exactly when the restart option was left checked, seen
# through a file rename that Windows carries out only when it restarts.
source "$(dirname "$0")/lib.sh"
e2e_start wizard
# The installs stay on a machine of the suite's own.
own_machine

main="ZUV 32Bit Installer"
wizard="ZUV32 - Setup"
dialog="Select Directory"
root=$(DRIVE_C)/e2e-wizard
rm -rf "$root"
our_sample "$root/product"
# The same product without the licence among the set's members.
grep -v 'license.txt' "$root/product/product.manifest" >"$root/product/unlicensed.manifest"

# dist NAME MANIFEST SED-SCRIPT: a distribution directory with the sample's
# script, changed by the sed script, and the uninstaller the script installs.
dist() {
    make_dist "$root/$1" "$root/product/$2" --with-uninstaller --uninstaller "$ZUV_PROGRAMS/bin/uninstaller.exe"
    sed -e "$3" "$root/product/install.cfg" >"$root/$1/install.cfg"
}

# The restart, as the main screen carries it out when the wizard's restart
# option is checked: Windows renames "marker" to "restarted" only then.
session='HKLM\System\CurrentControlSet\Control\Session Manager'
arm_restart() {
    echo marker >"$root/marker"
    rm -f "$root/restarted"
    wine reg add "$session" /v PendingFileRenameOperations /t REG_MULTI_SZ \
        /d '\??\C:\e2e-wizard\marker\0\??\C:\e2e-wizard\restarted' /f >/dev/null 2>&1
}
# Windows renames the file once it has ended the programs, after install.exe.
restarted() {
    local i
    for ((i = 0; i < 200; i++)); do
        [ -f "$root/restarted" ] && return 0
        sleep 0.1
    done
    return 1
}
not_restarted() { [ -f "$root/marker" ] && [ ! -f "$root/restarted" ]; }
disarm_restart() { wine reg delete "$session" /v PendingFileRenameOperations /f >/dev/null 2>&1; }

# ends NAME RESTART [STATUS]: install.exe ended (with STATUS, 0 unless
# told: 2 for a setup left before installing), the work directory is gone,
# and Windows restarted or not.
ends() {
    wait_install
    if [ "$2" = restart ]; then
        check "$1: Windows restarts" restarted
    else
        check "$1: install.exe ends with status ${3:-0}" test "$INSTALL_STATUS" -eq "${3:-0}"
        check "$1: Windows does not restart" not_restarted
    fi
    check "$1: the work directory is gone" work_dir_gone
    disarm_restart
}

# --- every page, Browse, Accept; Install with the program launched ---------------
dist walk product.manifest 's/^Work Station Prompt=0/Work Station Prompt=1/'
arm_restart
start_install "$root/walk"
drive walk-welcome <<STEPS
wait-window "$wizard"
expect-enabled "$wizard" back no
expect-enabled "$wizard" next yes
expect-visible "$wizard" Install no
expect-focus "$wizard" next
settle "$wizard"
STEPS
screenshot 0-welcome
drive walk-licence <<STEPS
click "$wizard" next
expect-visible "$wizard" accept yes
expect-enabled "$wizard" next no
expect-enabled "$wizard" back yes
expect-focus "$wizard" Memo3
settle "$wizard"
STEPS
screenshot 1-licence
drive walk-destination <<STEPS
click "$wizard" accept
expect-visible "$wizard" browse yes
expect-enabled "$wizard" next yes
expect-text "$wizard" Label1 "C:\\Program Files\\Sample Product"
click "$wizard" browse
wait-window "$dialog"
expect-text "$dialog" Edit1 "C:\\Program Files\\Sample Product"
expect-focus "$dialog" BitBtn1
settle "$dialog"
STEPS
screenshot 7-select-directory
drive walk-browse <<STEPS
open-item "$dialog" DirectoryListBox1 0
expect-text "$dialog" Edit1 "C:\\"
type "$dialog" Edit1 "C:\\Program Files\\Sample Elsewhere"
click "$dialog" BitBtn1
answer "Create New Directory for Installation [C:\\Program Files\\Sample Elsewhere] ?" Yes
wait-gone "$dialog"
expect-text "$wizard" Label1 "C:\\Program Files\\Sample Elsewhere"
expect-focus "$wizard" browse
click "$wizard" browse
wait-window "$dialog"
expect-text "$dialog" Edit1 "C:\\Program Files\\Sample Elsewhere"
click "$dialog" BitBtn1
wait-gone "$dialog"
click "$wizard" browse
wait-window "$dialog"
type "$dialog" Edit1 "C:\\Dropped"
click "$dialog" BitBtn2
wait-gone "$dialog"
expect-text "$wizard" Label1 "C:\\Program Files\\Sample Elsewhere"
settle "$wizard"
STEPS
screenshot 2-destination
drive walk-folders <<STEPS
click "$wizard" next
expect-text "$wizard" CreateFolder "Sample Product"
expect-item "$wizard" DK 0 on
expect-item "$wizard" SM 0 on
expect-item "$wizard" SM 1 on
set-item "$wizard" SM 1 off
check "$wizard" CheckBox1 on
expect-focus "$wizard" CheckBox1
settle "$wizard"
STEPS
screenshot 3-folders
drive walk-install-type <<STEPS
click "$wizard" next
expect-visible "$wizard" min yes
expect-check "$wizard" min on
expect-check "$wizard" full off
settle "$wizard"
STEPS
screenshot 4-install-type
drive walk-ready <<STEPS
click "$wizard" next
expect-visible "$wizard" Install yes
expect-enabled "$wizard" next no
expect-check "$wizard" RadioButton1 on
expect-check "$wizard" reboot off
expect-text "$wizard" Label2 "sample.exe"
settle "$wizard"
STEPS
screenshot 5-ready
drive walk-install <<STEPS
click "$wizard" back
expect-visible "$wizard" min yes
click "$wizard" back
expect-item "$wizard" SM 1 on
expect-check "$wizard" CheckBox1 on
click "$wizard" next
click "$wizard" next
click "$wizard" Install
wait-gone "$main"
STEPS
ends "Install, launching the program" no-restart

# --- a licence beside the program, declined -------------------------------------------
dist beside unlicensed.manifest 's/^Launch=.*/Launch=/'
cp "$root/product/license.txt" "$root/beside/"
arm_restart
start_install "$root/beside"
drive decline <<STEPS
wait-window "$wizard"
expect-check "$wizard" reboot on
click "$wizard" next
expect-visible "$wizard" accept yes
expect-enabled "$wizard" next no
print-text "$wizard" Memo3
click "$wizard" decline
wait-gone "$main"
STEPS
check "the licence beside the program is shown" grep -q '^text: SAMPLE PRODUCT 1.0 - LICENCE AGREEMENT' \
    "$E2E_OUT/decline.out"
ends "Decline" no-restart 2

# --- the keyboard alone, then Esc -----------------------------------------------------
dist keyboard product.manifest 's/^Work Station Prompt=0/Work Station Prompt=1/; s/^Launch=.*/Launch=/'
arm_restart
start_install "$root/keyboard"
drive keyboard <<STEPS
wait-window "$wizard"
expect-focus "$wizard" next
key "$wizard" enter
expect-visible "$wizard" accept yes
expect-focus "$wizard" Memo3
key "$wizard" enter
expect-visible "$wizard" browse yes
expect-focus "$wizard" next
key "$wizard" enter
expect-focus "$wizard" CheckBox1
key "$wizard" tab
expect-focus "$wizard" CheckBox2
key "$wizard" space
expect-check "$wizard" CheckBox2 on
key "$wizard" alt+b
expect-visible "$wizard" browse yes
key "$wizard" alt+n
expect-focus "$wizard" CheckBox1
expect-check "$wizard" CheckBox2 on
key "$wizard" enter
expect-focus "$wizard" min
key "$wizard" enter
expect-visible "$wizard" Install yes
expect-focus "$wizard" reboot
expect-check "$wizard" reboot on
settle "$wizard"
STEPS
screenshot keyboard-ready
drive keyboard-escape <<STEPS
key "$wizard" escape
wait-gone "$main"
STEPS
ends "Esc on the ready page" no-restart 2

# --- the close box ------------------------------------------------------------------------
dist close product.manifest 's/^Launch=.*/Launch=/'
arm_restart
start_install "$root/close"
drive close-box <<STEPS
wait-window "$wizard"
expect-check "$wizard" reboot on
close "$wizard"
wait-gone "$main"
STEPS
ends "the close box" no-restart 2

# --- Install with the restart option checked: the last run, as it restarts Wine ------------
dist restart product.manifest 's/^Launch=.*/Launch=/'
arm_restart
start_install "$root/restart"
drive restart <<STEPS
wait-window "$wizard"
click "$wizard" next
click "$wizard" accept
click "$wizard" next
click "$wizard" next
expect-visible "$wizard" Install yes
expect-check "$wizard" reboot on
expect-enabled "$wizard" RadioButton1 no
click "$wizard" Install
STEPS
ends "Install with the restart option" restart

rm -rf "$root"
finish
