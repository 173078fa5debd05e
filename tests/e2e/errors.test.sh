#!/usr/bin/env bash
# What the shipped programs do when an exception leaves a procedure that
# Windows called: install.exe and uninstaller.exe built as they ship (i686,
# size-optimised, link-time optimised, DWARF-2 unwinding, the replaced
# terminate handler) and with the test build's throw probes, so that
# ZUV_THROW_AT makes one place throw once. Each run must end by itself,
# with the exit code of how it ended and, where a log was asked for, the
# reason in it: never in std::terminate (which would end it with status 3
# or a crash), never left waiting on its backdrop.
source "$(dirname "$0")/lib.sh"
e2e_start errors

main="ZUV 32Bit Installer"
wizard="ZUV32 - Setup"
preparing="Preparing ZUV Setup"
for program in install.exe uninstaller.exe; do
    [ -f "$ZUV_PROBES/bin/$program" ] || { fail "$ZUV_PROBES/bin/$program is built"; finish; }
done
INSTALL_EXE=$ZUV_PROBES/bin/install.exe
dist=$E2E_OUT/dist
our_sample "$E2E_OUT/dist.product"
make_dist "$dist" "$E2E_OUT/dist.product/product.manifest" --with-uninstaller --uninstaller "$ZUV_PROBES/bin/uninstaller.exe"
cp "$E2E_OUT/dist.product/install.cfg" "$dist/"
own_machine

log='C:\errors.log'
log_has() { tr -d '\r' <"$(file_of "$log")" | grep -qF -- "$1"; }
# probed PLACE COMMAND...: the command with the probe at PLACE armed.
probed() {
    local place=$1 status
    shift
    export ZUV_THROW_AT=$place
    "$@"
    status=$?
    unset ZUV_THROW_AT
    return "$status"
}

# --- install.exe: window, subclass and timer procedures ----------------------------
# /SILENT shows the windows but asks nothing: what fails ends the run at once.
for place in window subclass timer; do
    rm -f "$(file_of "$log")"
    probed "$place" start_install "$dist" /SILENT /SUPPRESSMSGBOXES "/LOG=$log" '/DIR=C:\Never'
    wait_install 120
    cp "$(file_of "$log")" "$E2E_OUT/$place.log" 2>/dev/null
    check "$place: install.exe ends with status 1, could not start" test "$INSTALL_STATUS" -eq 1
    check "$place: the log says why" log_has "Setup failed: Test probe: an exception thrown in the $place"
    check "$place: the log ends with the exit code" log_has "Setup ended with exit code 1"
    check "$place: nothing is installed" test ! -e "$(file_of 'C:\Never')"
done

# --- install.exe: a dialog procedure --------------------------------------------------
# The abort question is a dialog of ours: the error is shown where the click
# was handled, the expansion goes on, and the run can still be ended.
big=$E2E_OUT/big
cp -r "$E2E_OUT/dist.product" "$big"
head -c 12000000 /dev/urandom | base64 -w 76 >"$big/big.dat"
printf 'archive C:\\Program Files\\Sample Product\\Big\\*.*\nfile big.dat\n' >>"$big/product.manifest"
make_dist "$E2E_OUT/big-dist" "$big/product.manifest"
cp "$big/install.cfg" "$E2E_OUT/big-dist/"
probed dialog start_install "$E2E_OUT/big-dist"
drive dialog <<STEPS
wait-window "$preparing"
click-window "$preparing" 300 66
answer "Test probe: an exception thrown in the dialog" OK
wait-window "$wizard"
click "$wizard" cancel
wait-gone "$main"
STEPS
wait_install 120
check "dialog: install.exe ends with status 2, cancelled" test "$INSTALL_STATUS" -eq 2

# --- uninstaller.exe: the removal -----------------------------------------------------
start_install "$dist" /VERYSILENT /SUPPRESSMSGBOXES "/DIR=$SAMPLE_DEST" /NORESTART
wait_install 120
check "the sample is installed with the probes' uninstaller" test "$INSTALL_STATUS" -eq 0
uninstaller=$SAMPLE_DEST\\uninstaller.exe
probed removal timeout 300 wine "$uninstaller" "$SAMPLE_TITLE" /S "/LOG=$log" >"$E2E_OUT/removal.out" 2>&1
status=$?
cp "$(file_of "$log")" "$E2E_OUT/removal.log" 2>/dev/null
check "removal: the unattended uninstaller ends with status 3, incomplete" test "$status" -eq 3
check "removal: the log says some items are left" log_has "Done, but some items are left"

probed removal eval 'wine "$uninstaller" "$SAMPLE_TITLE" >"$E2E_OUT/removal-window.out" 2>&1 &'
uninstall_pid=$!
drive removal-window <<STEPS
answer "Remove $SAMPLE_TITLE and all of its components?" Yes
answer "Test probe: an exception thrown in the removal" OK
wait-gone "Uninstall $SAMPLE_TITLE"
STEPS
for _ in $(seq $((100 * ZUV_TIME_FACTOR))); do kill -0 "$uninstall_pid" 2>/dev/null || break; sleep 0.1; done
check "removal: the uninstaller's window closes after the error" bash -c "! kill -0 $uninstall_pid 2>/dev/null"
wait "$uninstall_pid"
check "removal: the uninstaller ends with status 3, incomplete" test $? -eq 3

finish
