#!/usr/bin/env bash
# uninstaller.exe under Wine, where a user who can write the installation
# directory has swapped its folders for symbolic links to their own files:
# "data" (whose data\sample.dat the record names) and "Setup" (where the
# record's pattern Setup\*.* is followed) lead to folders of the user's,
# holding a sample.dat of their own among others. The uninstaller runs as
# administrator: it must refuse what lies behind the links, say so in its
# log, and still remove everything else. Ends with "N passed, M failed".
set -uo pipefail
source "$(dirname "$0")/product.sh"
start_product_suite

dir='C:\Program Files\Zuv Linked Sample'
title='Zuv Linked 1.0'
check "a product is laid down for the links" install linked "$dir" "$title"
behind_data="$WINEPREFIX/drive_c/Zuv User Files"
behind_setup="$WINEPREFIX/drive_c/Zuv User Notes"
users_files=("$behind_data/sample.dat" "$behind_data/letter.doc" "$behind_setup/notes.txt")
mkdir -p "$behind_data" "$behind_setup"
for file in "${users_files[@]}"; do echo "the user's" >"$file"; done
rm -rf "$(unix "$dir")/data"
ln -s "$behind_data" "$(unix "$dir")/data"
ln -s "$behind_setup" "$(unix "$dir")/Setup"

uninstall linked "$title" /S '/LOG="C:\zuv-linked.log"'
log="$(unix 'C:\zuv-linked.log')"
users_files_kept() {
    local file left=0
    for file in "${users_files[@]}"; do
        [ "$(cat "$file" 2>/dev/null)" = "the user's" ] || { echo "lost: $file"; left=1; }
    done
    [ "$left" -eq 0 ]
}
check "/S ends with 3: what lies behind the links is refused" status_is linked 3
check "every file behind the links is kept" users_files_kept
check "everything else is gone" all_gone linked "$dir" "$dir\data" "$dir\data\sample.dat"
check "the registry entry is gone" entry_gone "$title"
check "the uninstaller's own file is gone" own_file_gone "$dir"
check "the log refuses the recorded file behind the link" \
    grep -qF "Refused: $dir\data\sample.dat (it passes through a junction or symbolic link: $dir\data)" "$log"
check "the log refuses the pattern behind the link" \
    grep -qF "Refused: $dir\Setup\*.* (it passes through a junction or symbolic link: $dir\Setup)" "$log"
rm -rf "$(unix "$dir")" "$behind_data" "$behind_setup" "$log"

finish
