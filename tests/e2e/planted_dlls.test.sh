#!/usr/bin/env bash
# install.exe and uninstaller.exe run as administrator from folders that
# others can write: the distribution directory, the product's own folder.
# A DLL put there under the name of a system DLL the programs load must
# never be loaded into them. planted.dll (built beside the GUI driver)
# stands in for such a DLL: whatever process loads it leaves a note in a
# folder of the suite's, out of the programs' reach (the uninstaller
# empties the product's folder). Wine is told to prefer a DLL of each
# planted name to its own, as Windows does for every DLL that is not a
# known DLL: the programs must still take theirs from the system directory
# only, and remove and install the sample product as ever.
source "$(dirname "$0")/lib.sh"
e2e_start planted_dlls

planted=$ZUV_TOOLS/gallery/planted.dll
[ -f "$planted" ] || { fail "$planted is built"; finish; }
# The DLLs the programs load under Wine that Windows does not keep as known
# DLLs; an import table that named user32 or advapi32 once brought win32u
# and version along before the program's first statement. Left out are
# msimg32, windowscodecs and propsys: Wine's own uxtheme and gdiplus load
# them through delay-loads of their own, which ignore the directories the
# process allows, so a planted one is loaded there whatever the program does.
names="comctl32 gdiplus uxtheme version win32u"
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;${names// /,}=n,b"

plant() {  # plant DIR: planted.dll in DIR under every name
    local name
    for name in $names; do cp "$planted" "$1/$name.dll"; done
}
markers=$E2E_OUT/markers
mkdir -p "$markers"
# PROGRAM loaded no planted DLL; names those it did.
none_loaded() {  # none_loaded PROGRAM
    local marker loaded=0
    for marker in "$markers"/*.loaded; do
        [ -e "$marker" ] && grep -qiF "\\$1" "$marker" || continue
        echo "  $(cat "$marker") loaded $(basename "$marker" .loaded)"
        loaded=1
    done
    [ "$loaded" -eq 0 ]
}

log='C:\planted.log'
# install.exe from the distribution directory, unattended, into the
# sample's folder; its log kept as $E2E_OUT/NAME.log.
unattended_install() {  # unattended_install NAME SWITCHES...
    local name=$1
    shift
    rm -f "$(file_of "$log")"
    start_install "$dist" /SUPPRESSMSGBOXES "/DIR=$SAMPLE_DEST" /NORESTART "/LOG=$log" "$@"
    wait_install 120
    cp "$(file_of "$log")" "$E2E_OUT/$name.log" 2>/dev/null
}
dist=$E2E_OUT/dist
sample_set "$dist"
# The product's program is not started at the end: it would leave its note
# in the product's folder and hold its file open while the removal runs.
sed -i '/^Launch=/d' "$dist/install.cfg"
own_machine
export ZUV_PLANTED_MARKERS
ZUV_PLANTED_MARKERS=$(win_path "$markers")
dest=$(file_of "$SAMPLE_DEST")

# --- uninstaller.exe beside them, in the product's folder ---------------------------
unattended_install product /VERYSILENT
check "the product is installed" test "$INSTALL_STATUS" -eq 0 -a -f "$dest/uninstaller.exe"
plant "$dest"
timeout $((120 * ZUV_TIME_FACTOR)) wine "$SAMPLE_DEST\\uninstaller.exe" "$SAMPLE_TITLE" /S "/LOG=$log" \
    >"$E2E_OUT/uninstall.out" 2>&1
status=$?
cp "$(file_of "$log")" "$E2E_OUT/uninstall.log" 2>/dev/null
check "uninstaller.exe loads none of the DLLs beside it" none_loaded uninstaller.exe
check "the removal ends with status 0" test "$status" -eq 0
check "the log ends with Done" test "$(tr -d '\r' <"$E2E_OUT/uninstall.log" | tail -1)" = Done
# The folder goes once the uninstaller has ended, with the planted DLLs:
# the record names everything in it.
folder_gone() {
    local i
    for ((i = 0; i < 100 * ZUV_TIME_FACTOR; i++)); do
        [ -e "$dest" ] || return 0
        sleep 0.1
    done
    ls -A "$dest"
    return 1
}
check "the product's folder is gone" folder_gone
check "the uninstall entry is gone" test -z "$(reg_value "$SAMPLE_ENTRY" UninstallString)"

# --- install.exe beside them, in the distribution directory -------------------------
# /SILENT shows the windows, so that the window system, the themes and GDI+
# are loaded, and asks nothing.
plant "$dist"
unattended_install planted /SILENT
check "install.exe loads none of the DLLs beside it" none_loaded install.exe
check "the install ends with status 0" test "$INSTALL_STATUS" -eq 0
for file in sample.exe logo.gif uninstaller.exe 'Help\readme.txt'; do
    check "$file is installed" test -s "$(file_of "$SAMPLE_DEST\\$file")"
done
check "the uninstall entry is there" test -n "$(reg_value "$SAMPLE_ENTRY" UninstallString)"

finish
