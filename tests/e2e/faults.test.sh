#!/usr/bin/env bash
# install.exe under Wine when the machine fails it, on a machine of its own:
#   - the destination drive fills up in the middle of the file pass (a small
#     tmpfs mapped as drive E: through a dosdevices link): the file that does
#     not fit is left out, whole, and the run goes on to its end, where one
#     message names what was not installed and the exit code is 9;
#   - a read-only file of the user's where a file marked for overwrite goes
#     (the overwrite answered Yes): left as it was, the run goes on, and
#     ends as the one above;
#   - an INI file that cannot be written, and a registry key that cannot be
#     created: the error box naming the file or the key, nothing after it
#     (no launch), the wizard left on its progress page until closed.
# After each run the real files are read back: nothing truncated lies in the
# destination, and every file the user had is as it was.
#
# Read-only here means what Windows makes of it: Wine runs as root in this
# container and root writes through a file's missing write bits, so a
# read-only file also gets a read-only bind mount of itself, which refuses
# writes with "access denied" as Windows does. Mounting (tmpfs, bind) needs
# root; every mount is undone when the suite ends, however it ends.
source "$(dirname "$0")/lib.sh"

# Mounts left behind by a run that was killed would keep the old output
# folder from being removed.
release_mounts() {
    local target
    for target in $(awk -v root="$ZUV_E2E_ROOT/e2e/faults/" 'index($2, root) == 1 {print $2}' /proc/mounts | sort -r); do
        umount "$target" 2>/dev/null || umount -l "$target" 2>/dev/null
    done
}
release_mounts
own_setup=
[ -z "${WINEPREFIX:-}" ] && own_setup=1
e2e_start faults
trap 'release_mounts; [ -n "$own_setup" ] && wine_teardown' EXIT
REGDENY=$ZUV_TOOLS/gallery/regdeny.exe
[ -f "$REGDENY" ] || { fail "$REGDENY is built"; finish; }
[ "$(id -u)" -eq 0 ] || { fail "the suite runs as root (it mounts file systems)"; finish; }

main="ZUV 32Bit Installer"
preparing="Preparing ZUV Setup"
wizard="ZUV32 - Setup"
dialog="Select Directory"
question="File Already Exists (sample.exe). Overwrite?"
dest=$SAMPLE_DEST
key=$SAMPLE_ENTRY
dist=$E2E_OUT/dist
product=$dist.product
sample_set "$dist"
own_machine

logged() { tr -d '\r' <"$(file_of "$1")" | grep -qF "$2"; }  # logged LOG TEXT
# Our own finish: the mounts go before the machine does.
done_here() {
    release_mounts
    finish
}

# The user's files: each one's bytes and mode, noted before a run and
# compared after it.
users_files=()
note_users_file() {  # note_users_file UNIX_PATH
    users_files+=("$1")
    sha256sum "$1" >>"$E2E_OUT/users-files.sha"
    stat -c '%a %n' "$1" >>"$E2E_OUT/users-files.mode"
}
users_files_intact() {
    [ "${#users_files[@]}" -gt 0 ] || return 0
    sha256sum --quiet -c "$E2E_OUT/users-files.sha" >/dev/null 2>&1 &&
        diff -q <(stat -c '%a %n' "${users_files[@]}") "$E2E_OUT/users-files.mode" >/dev/null
}
forget_users_files() {
    users_files=()
    rm -f "$E2E_OUT/users-files.sha" "$E2E_OUT/users-files.mode"
}

# Every file below DIR that bears the name of a file in one of the folders
# of $sources (the first that has one) is that file, whole: nothing
# truncated or half-written lies there. Files named in SKIP (the user's)
# are left out; the record, which no source has, too.
sources=("$dist" "$product" "$ZUV_PROGRAMS/bin")
no_truncated_file() {  # no_truncated_file DIR [SKIP...]
    local dir=$1 file name source
    shift
    while IFS= read -r -d '' file; do
        name=$(basename "$file")
        case " $* " in *" $name "*) continue ;; esac
        source=
        for candidate in "${sources[@]/%//$name}"; do
            [ -f "$candidate" ] && { source=$candidate; break; }
        done
        [ -n "$source" ] || continue
        cmp -s "$file" "$source" || { echo "truncated or changed: $file" >&2; return 1; }
    done < <(find "$dir" -type f -print0)
}

# The key's values as `wine reg query` shows them, through a file.
key_exists() {
    wine reg query "$1" >"$E2E_OUT/reg-query.txt" 2>&1
}
# Wine's reg.exe now and then fails to start ("ShellExecuteEx failed")
# right after a run: it is tried up to three times.
delete_key() {  # delete_key KEY NAME: the key gone before the next scenario
    local try
    for try in 1 2 3; do
        wine reg delete "$1" /f >"$E2E_OUT/reg-delete-$2.txt" 2>&1 && break
        sleep 1
    done
    check "$2: the uninstall entry is taken away again" bash -c "! wine reg query '$1' >'$E2E_OUT/reg-gone-$2.txt' 2>&1"
}


# A read-only file of the user's: the read-only attribute, and writes
# refused as Windows refuses them.
make_read_only() {  # make_read_only UNIX_PATH
    chmod a-w "$1" && mount --bind "$1" "$1" && mount -o remount,ro,bind "$1"
}

# --- the destination drive fills up in the middle of the file pass --------------------
# The sample with a big file of random bytes (stored: coding does not pay)
# after the program: the drive holds everything but the big file.
full=$E2E_OUT/full
cp -r "$product" "$E2E_OUT/full.product"
# Bigger than all that comes after it: the uninstaller, the largest, is
# copied after it and must find room once its partial copy is gone.
head -c $(($(stat -c %s "$ZUV_PROGRAMS/bin/uninstaller.exe") + 2 * 1024 * 1024)) /dev/urandom \
    >"$E2E_OUT/full.product/big.dat"
sed -i 's/^file sample.exe$/file sample.exe\nfile big.dat/' "$E2E_OUT/full.product/product.manifest"
make_dist "$full" "$E2E_OUT/full.product/product.manifest" --with-uninstaller --uninstaller "$ZUV_PROGRAMS/bin/uninstaller.exe"
sed 's/^2=logo.gif~<INSTALLDIR>/2=big.dat~<INSTALLDIR>\n7=logo.gif~<INSTALLDIR>/' \
    "$E2E_OUT/full.product/install.cfg" >"$full/install.cfg"
check "the full drive's set carries the big file" grep -q 'big.dat' "$full/install.cfg"
pages_kb() {  # the 4 KiB pages that files take, in KiB
    local total=0 file
    for file in "$@"; do total=$((total + ($(stat -c %s "$file") + 4095) / 4096 * 4)); done
    echo "$total"
}
fits_kb=$(pages_kb "$full/install.exe" "$full/install.cfg" "$product/sample.exe" "$product/logo.gif" \
    "$product/readme.txt" "$product/license.txt" "$ZUV_PROGRAMS/bin/uninstaller.exe")
drive_e=$E2E_OUT/drive-e
mkdir -p "$drive_e"
# Room for what fits, the record and the user's files, and 1 MiB more: not
# for the big file as well.
fits_kb=$((fits_kb + 512 + 4))
if mount -t tmpfs -o size=$((fits_kb + 1024))k,mode=0755 zuv-faults "$drive_e"; then
    pass "a tmpfs of $((fits_kb + 1024)) KiB is mounted for drive E:"
else
    fail "a tmpfs can be mounted for drive E:"
    done_here
fi
ln -sfn "$drive_e" "$WINEPREFIX/dosdevices/e:"
printf 'Mine, on drive E:.\r\n' >"$drive_e/keep.txt"
note_users_file "$drive_e/keep.txt"
# And an older big.dat of the user's where the new one goes (a file without
# an overwrite mark is replaced without asking): the copy that does not fit
# must not cost the user the file it was to replace.
mkdir -p "$drive_e/Sample Product"
head -c $((512 * 1024)) /dev/urandom >"$drive_e/Sample Product/big.dat"
note_users_file "$drive_e/Sample Product/big.dat"
edest='E:\Sample Product'
start_install "$full" '/LOG=C:\disk-full.log'
drive disk-full <<STEPS
wait-window "$wizard"
click "$wizard" next
click "$wizard" accept
click "$wizard" browse
wait-window "$dialog"
type "$dialog" Edit1 "$edest"
click "$dialog" BitBtn1
answer "Create New Directory for Installation [$edest] ?" Yes
wait-gone "$dialog"
expect-text "$wizard" Label1 "$edest"
click "$wizard" next
click "$wizard" next
expect-visible "$wizard" Install yes
click "$wizard" RadioButton2
click "$wizard" Install
answer "File $edest\\big.dat" OK
wait-gone "$main"
STEPS
wait_install 60
check "disk full: install.exe ends with status 9, incomplete (status $INSTALL_STATUS)" test "$INSTALL_STATUS" -eq 9
check "disk full: the log gives the copy's failure" \
    logged 'C:\disk-full.log' "to $edest\big.dat (Cannot write file $edest\big.dat: "
edir="$drive_e/Sample Product"
check "disk full: the big file that did not fit is not there, not even in part" \
    bash -c "! cmp -s '$edir/big.dat' '$E2E_OUT/full.product/big.dat' && ! ls '$edir' | grep -qi '^~zuv'"
check "disk full: the program before it is installed" cmp -s "$edir/sample.exe" "$product/sample.exe"
check "disk full: the files after it are installed" \
    bash -c "cmp -s '$edir/logo.gif' '$product/logo.gif' && cmp -s '$edir/Help/license.txt' '$product/license.txt' && cmp -s '$edir/uninstaller.exe' '$ZUV_PROGRAMS/bin/uninstaller.exe'"
sources=("$full" "$E2E_OUT/full.product" "$ZUV_PROGRAMS/bin")
check "disk full: nothing truncated lies on the drive" no_truncated_file "$drive_e" keep.txt big.dat
sources=("$dist" "$product" "$ZUV_PROGRAMS/bin")
check "disk full: the record names what was installed" holds "$edest\\uninstall.cfg" "$edest\\sample.exe="
check "disk full: the record does not name the file left out" bash -c "! grep -qF 'big.dat' '$edir/uninstall.cfg'"
check "disk full: the Add/Remove Programs entry was written at the end" key_exists "$key"
check "disk full: the user's files on E: are as they were, the older big.dat too" users_files_intact
ls -lR "$drive_e" >"$E2E_OUT/drive-e.list" 2>&1
rm -f "$WINEPREFIX/dosdevices/e:"
umount "$drive_e"
forget_users_files
delete_key "$key" disk-full

# --- a read-only file of the user's where a file marked for overwrite goes -----------
cdir=$(file_of 'C:\')"Program Files/Sample Product"
mkdir -p "$cdir"
printf "The user's own sample.exe, marked read-only.\r\n" >"$cdir/sample.exe"
make_read_only "$cdir/sample.exe" || { fail "read-only: a read-only bind mount of the user's file"; done_here; }
note_users_file "$cdir/sample.exe"
start_install "$dist" '/LOG=C:\read-only.log'
drive read-only <<STEPS
$(sample_to_ready)
click "$wizard" RadioButton2
click "$wizard" Install
wait-box "$question"
answer "$question" Yes
answer "File $dest\\sample.exe" OK
wait-gone "$main"
STEPS
wait_install 60
check "read-only: install.exe ends with status 9, incomplete (status $INSTALL_STATUS)" test "$INSTALL_STATUS" -eq 9
check "read-only: the log gives the copy's failure" \
    logged 'C:\read-only.log' "to $dest\sample.exe (Cannot create file $dest\sample.exe)"
check "read-only: the user's file is as it was, still read-only" users_files_intact
check "read-only: the files after it are installed" \
    bash -c "cmp -s '$cdir/logo.gif' '$product/logo.gif' && cmp -s '$cdir/Help/readme.txt' '$product/readme.txt'"
check "read-only: nothing truncated lies in the destination" no_truncated_file "$cdir" sample.exe
check "read-only: the record does not name the user's file" bash -c "! grep -qF 'Sample Product\\sample.exe=' '$cdir/uninstall.cfg'"
check "read-only: the Add/Remove Programs entry was written at the end" key_exists "$key"
umount "$cdir/sample.exe"
forget_users_files
rm -rf "$cdir"
delete_key "$key" read-only

# --- an INI file that cannot be written ------------------------------------------------
ini=$(file_of 'C:\windows')/sample.ini
printf '[Paths]\r\nProgram=D:\\Mine\\sample.exe\r\n' >"$ini"
make_read_only "$ini" || { fail "INI: a read-only bind mount of the user's INI file"; done_here; }
note_users_file "$ini"
start_install "$dist"
drive ini <<STEPS
$(sample_to_ready)
click "$wizard" Install
wait-box "Unable to write to C:\\windows\\sample.ini"
STEPS
screenshot ini-error
drive ini-close <<STEPS
answer "Unable to write to C:\\windows\\sample.ini" OK
expect-visible "$wizard" next no
close "$wizard"
wait-gone "$main"
STEPS
wait_install 30
check "INI: install.exe ends after the wizard's window was closed, with code 4 (status $INSTALL_STATUS)" \
    test "$INSTALL_STATUS" -eq 4
check "INI: the user's INI file is as it was" users_files_intact
check "INI: the files before it are installed" cmp -s "$cdir/sample.exe" "$product/sample.exe"
check "INI: nothing truncated lies in the destination" no_truncated_file "$cdir"
check "INI: no step after it ran: no Add/Remove Programs entry" bash -c "! wine reg query '$key' >'$E2E_OUT/ini-key.txt' 2>&1"
check "INI: no step after it ran: the program was not started" test ! -e "$cdir/started.txt"
umount "$ini"
forget_users_files
rm -f "$ini"
rm -rf "$cdir"

# --- a registry key that cannot be created ----------------------------------------------
regdeny_key=${key#HKLM\\}
wine "$REGDENY" "$regdeny_key" >"$E2E_OUT/regdeny.log" 2>&1
check "registry: the uninstall key is locked against everyone ($(tr -d '\r' <"$E2E_OUT/regdeny.log" | tail -1))" \
    grep -q '^locked ' "$E2E_OUT/regdeny.log"
start_install "$dist"
drive registry <<STEPS
$(sample_to_ready)
click "$wizard" Install
wait-box "Unable to write the registry key HKEY_LOCAL_MACHINE\\${regdeny_key}: "
STEPS
screenshot registry-error
drive registry-close <<STEPS
answer "Unable to write the registry key HKEY_LOCAL_MACHINE\\${regdeny_key}: " OK
expect-visible "$wizard" next no
close "$wizard"
wait-gone "$main"
STEPS
wait_install 30
check "registry: install.exe ends after the wizard's window was closed, with code 4 (status $INSTALL_STATUS)" \
    test "$INSTALL_STATUS" -eq 4
check "registry: the files are installed" cmp -s "$cdir/sample.exe" "$product/sample.exe"
check "registry: nothing truncated lies in the destination" no_truncated_file "$cdir"
check "registry: the record was written before it" holds "$dest\\uninstall.cfg" "Title=$SAMPLE_TITLE"
check "registry: the INI entries were written before it" holds 'C:\windows\sample.ini' "Program=$dest\\sample.exe"
check "registry: no step after it ran: the program was not started" test ! -e "$cdir/started.txt"

done_here
