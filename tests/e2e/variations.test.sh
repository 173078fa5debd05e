#!/usr/bin/env bash
# install.exe under Wine on variations of the sample product's script, one
# run each on a machine of its own: the welcome page turned off, a script
# without a program folder or shortcuts (the folders page passed over), the
# network-only install type, Browse to a directory that does not exist yet,
# Cancel on the first page, and a command-line directory holding a
# temporary copy of the set beside files of the user's. Each run is checked on drive_c, the
# registry, the shortcuts, the uninstall record, the INI file and the work
# directory as far as it touches them.
source "$(dirname "$0")/lib.sh"
e2e_start variations

main="ZUV 32Bit Installer"
wizard="ZUV32 - Setup"
ini='C:\windows\sample.ini'
wallpaper='C:\windows\Web\Wallpaper\logo.gif'
dist=$E2E_OUT/dist
product=$dist.product
sample_set "$dist"

# Every variation neither launches the program nor offers the restart, so
# that the "Return to Windows" choice ends each run.
quiet='s/^Launch=.*/Launch=/; s/^Show Re-Boot=1/Show Re-Boot=0/'

# variation NAME SED-SCRIPT: a copy of the sample's distribution directory
# whose script the sed script changes (after $quiet).
variation() {
    local dir=$E2E_OUT/$1
    rm -rf "$dir"
    cp -a "$dist" "$dir"
    sed -e "$quiet" -e "$2" "$dist/install.cfg" >"$dir/install.cfg"
}

absent() { [ ! -e "$(file_of "$1")" ]; }
# The uninstall record names each path on a line of its own, "PATH=".
records() { holds "$1\\uninstall.cfg" "$2="; }
not_records() { ! records "$@"; }
# Nothing of the run is left in the work directory or among the working
# files of the Windows temp directory.
temp_entries() { entries "$(DRIVE_C)/windows/temp"; }
work_left_clean() { [ ! -e "$(WORK_DIR)" ] && [ "$(temp_entries)" = "$TEMP_BEFORE" ]; }

# fresh_machine: a machine of the scenario's own, its temp directory noted.
fresh_machine() {
    machine_done
    own_machine
    TEMP_BEFORE=$(temp_entries)
}
# run NAME DIR [ARGS...]: install.exe started in DIR and played by the
# driver's steps on standard input, until it ends.
run() {
    local name=$1 dir=$2
    shift 2
    start_install "$dir" "$@"
    drive "$name"
    wait_install
}

# installed_at NAME DIR: the full list's files in DIR and the Windows
# directory, the record and the registry entry naming DIR, the INI entries.
installed_at() {
    local name=$1 dir=$2 file
    check "$name: install.exe ends with status 0" test "$INSTALL_STATUS" -eq 0
    check "$name: the work directory is emptied" work_left_clean
    check "$name: the program is installed" same_as "$dir\\sample.exe" "$product/sample.exe"
    for file in logo.gif install.exe install.cfg uninstaller.exe 'Help\readme.txt' 'Help\license.txt'; do
        check "$name: $file is in the destination" installed "$dir\\$file"
    done
    check "$name: the wallpaper is in the Windows directory" same_as "$wallpaper" "$product/logo.gif"
    check "$name: the record has the title" holds "$dir\\uninstall.cfg" "Title=$SAMPLE_TITLE"
    for file in '*.*' sample.exe 'Help\readme.txt'; do
        check "$name: the record names $file" records "$dir" "$dir\\$file"
    done
    check "$name: the entry starts the uninstaller in the destination" \
        test "$(reg_value "$SAMPLE_ENTRY" UninstallString)" = "\"$dir\\uninstaller.exe\" $SAMPLE_TITLE"
    check "$name: the INI file names the program" holds "$ini" "Program=$dir\\sample.exe"
    check "$name: the INI file names the help text" holds "$ini" "Help=$dir\\Help\\readme.txt"
}

# shortcuts_made NAME DIR: the sample's shortcuts, pointing into DIR.
shortcuts_made() {
    local name=$1 dir=$2
    check "$name: the desktop shortcut starts the program" link_to "$DESKTOP\\Sample Product.lnk" "$dir\\sample.exe"
    check "$name: the program folder's Read Me opens the help text" \
        link_to "$PROGRAMS\\Sample Product\\Read Me.lnk" "$dir\\Help\\readme.txt"
}

# to_destination: from the first page over the licence to the destination page.
to_destination() {
    cat <<STEPS
wait-window "$wizard"
click "$wizard" next
click "$wizard" accept
expect-visible "$wizard" browse yes
STEPS
}
# install_from_ready: Install on the ready page, with the program's choice
# "Return to Windows" already made by the script.
install_from_ready() {
    cat <<STEPS
expect-visible "$wizard" Install yes
expect-check "$wizard" RadioButton2 on
expect-visible "$wizard" reboot no
click "$wizard" Install
wait-gone "$main"
STEPS
}

# --- the welcome page turned off: the wizard opens on the licence page --------------
variation no-welcome 's/^Show Warning Screen=1/Show Warning Screen=0/'
fresh_machine
run no-welcome "$E2E_OUT/no-welcome" <<STEPS
wait-window "$wizard"
expect-visible "$wizard" accept yes
expect-enabled "$wizard" next no
expect-enabled "$wizard" back yes
click "$wizard" back
expect-visible "$wizard" accept no
expect-enabled "$wizard" back no
click "$wizard" next
expect-visible "$wizard" accept yes
click "$wizard" accept
expect-text "$wizard" Label1 "$SAMPLE_DEST"
click "$wizard" next
expect-text "$wizard" CreateFolder "Sample Product"
click "$wizard" next
$(install_from_ready)
STEPS
installed_at "Welcome off" "$SAMPLE_DEST"
shortcuts_made "Welcome off" "$SAMPLE_DEST"

# --- no program folder and no shortcuts: the folders page is passed over ------------
# An empty "Folder" skips the page; without the key the folder would be
# "Accessories".
variation no-folders 's/^Folder=.*/Folder=/; /^\[Desktop\]/,/^$/d'
fresh_machine
run no-folders "$E2E_OUT/no-folders" <<STEPS
$(to_destination)
click "$wizard" next
expect-visible "$wizard" Install yes
expect-visible "$wizard" CheckBox1 no
click "$wizard" back
expect-visible "$wizard" browse yes
click "$wizard" next
$(install_from_ready)
STEPS
installed_at "No folders" "$SAMPLE_DEST"
check "No folders: no desktop shortcut" absent "$DESKTOP\\Sample Product.lnk"
check "No folders: no program folder" absent "$PROGRAMS\\Sample Product"
check "No folders: no Start menu shortcut" absent "$START_MENU\\Sample Product.lnk"
check "No folders: the record names no shortcut or folder" \
    bash -c "! tr -d '\r' <'$(file_of "$SAMPLE_DEST\\uninstall.cfg")' | grep -qiE 'Desktop|Start Menu'"

# --- the network-only install type: only the [WorkStation] list is installed --------
variation network 's/^Work Station Prompt=0/Work Station Prompt=1/'
fresh_machine
run network "$E2E_OUT/network" <<STEPS
$(to_destination)
click "$wizard" next
expect-text "$wizard" CreateFolder "Sample Product"
click "$wizard" next
expect-visible "$wizard" min yes
expect-check "$wizard" min on
click "$wizard" full
expect-check "$wizard" min off
click "$wizard" min
expect-check "$wizard" min on
expect-check "$wizard" full off
click "$wizard" next
$(install_from_ready)
STEPS
check "Network: install.exe ends with status 0" test "$INSTALL_STATUS" -eq 0
check "Network: the work directory is emptied" work_left_clean
check "Network: the program is installed" same_as "$SAMPLE_DEST\\sample.exe" "$product/sample.exe"
check "Network: the destination holds the network files and the setup's own" test \
    "$(entries "$(file_of "$SAMPLE_DEST")" | tr '\n' ' ')" = \
    "Help install.cfg install.exe sample.exe uninstall.cfg uninstaller.exe "
check "Network: the help directory is made but left empty" test -z "$(entries "$(file_of "$SAMPLE_DEST\\Help")")"
check "Network: no wallpaper in the Windows directory" absent "$wallpaper"
for file in sample.exe uninstaller.exe; do
    check "Network: the record names $file" records "$SAMPLE_DEST" "$SAMPLE_DEST\\$file"
done
for file in "$SAMPLE_DEST\\logo.gif" "$SAMPLE_DEST\\Help\\readme.txt" "$SAMPLE_DEST\\Help\\license.txt" "$wallpaper"; do
    check "Network: the record does not name $file" not_records "$SAMPLE_DEST" "$file"
done
check "Network: the entry starts the installed uninstaller" \
    test "$(reg_value "$SAMPLE_ENTRY" UninstallString)" = "\"$SAMPLE_DEST\\uninstaller.exe\" $SAMPLE_TITLE"
check "Network: the INI file names the program" holds "$ini" "Program=$SAMPLE_DEST\\sample.exe"
shortcuts_made "Network" "$SAMPLE_DEST"

# --- Browse to a directory that does not exist yet -------------------------------------
new='C:\Brand New\Sample'
variation browse ''
fresh_machine
run browse "$E2E_OUT/browse" <<STEPS
$(to_destination)
click "$wizard" browse
wait-window "Select Directory"
expect-text "Select Directory" Edit1 "$SAMPLE_DEST"
type "Select Directory" Edit1 "$new"
click "Select Directory" BitBtn1
answer "Create New Directory for Installation [$new] ?" Yes
wait-gone "Select Directory"
expect-text "$wizard" Label1 "$new"
click "$wizard" next
click "$wizard" next
print-text "$wizard" Memo4
$(install_from_ready)
STEPS
check "Browse: the ready page sums up the new destination" grep -qxF "  $new" "$E2E_OUT/browse.out"
installed_at "Browse" "$new"
shortcuts_made "Browse" "$new"
check "Browse: nothing lands in the proposed destination" absent "$SAMPLE_DEST"

# --- Cancel on the first page ---------------------------------------------------------
variation cancel ''
fresh_machine
run cancel "$E2E_OUT/cancel" <<STEPS
wait-window "$wizard"
expect-enabled "$wizard" back no
click "$wizard" cancel
wait-gone "$main"
STEPS
check "Cancel: install.exe ends with status 2, cancelled" test "$INSTALL_STATUS" -eq 2
check "Cancel: the work directory is emptied" work_left_clean
check "Cancel: nothing is installed" absent "$SAMPLE_DEST"
check "Cancel: no wallpaper" absent "$wallpaper"
check "Cancel: no INI file" absent "$ini"
check "Cancel: no shortcut" absent "$DESKTOP\\Sample Product.lnk"
check "Cancel: no program folder" absent "$PROGRAMS\\Sample Product"
check "Cancel: no uninstall entry" bash -c "! wine reg query '$SAMPLE_ENTRY' >/dev/null 2>&1"

# --- a command-line directory: a temporary copy of the set beside the user's files -----
# The copy's own script names another installation directory, so the run
# shows that it reads the copy and not the directory it was started in. A
# copy lies in a temporary directory: elsewhere the setup files stay.
copy='C:\windows\Temp\Setup Copy'
copy_dir=$E2E_OUT/copy-source
variation copy-source 's/^Install Dir=.*/Install Dir=Copied Product/'
copied_dest='C:\Program Files\Copied Product'
# The user's files: a note, names close to the setup's own, and a folder
# holding a file named like one of them.
users_files=(notes.txt disk.bak disk.01a install.ini 'license.txt.old' 'old\install.exe')
users=$E2E_OUT/users  # the originals, to compare with
fresh_machine
root=$(file_of "$copy")
mkdir -p "$root/old" "$users/old"
cp "$copy_dir"/* "$root/"
for file in "${users_files[@]}"; do
    head -c 3000 /dev/urandom >"$users/${file//\\//}"
    cp "$users/${file//\\//}" "$root/${file//\\//}"
done
# The copy itself stays in Temp, holding the user's files.
TEMP_BEFORE=$(temp_entries)
setup_files=$(cd "$copy_dir" && ls)
run copy "$dist" "$copy" <<STEPS
$(to_destination)
expect-text "$wizard" Label1 "$copied_dest"
click "$wizard" next
click "$wizard" next
$(install_from_ready)
STEPS
installed_at "Command line" "$copied_dest"
for file in "${users_files[@]}"; do
    check "Command line: the user's $file is kept as it was" same_as "$copy\\$file" "$users/${file//\\//}"
done
for file in $setup_files; do
    check "Command line: the setup's $file is removed from the copy" absent "$copy\\$file"
done
check "Command line: the directory started in keeps its set" \
    test "$(entries "$dist" | tr '\n' ' ')" = "$(echo "$setup_files" | tr '\n' ' ')"

finish
