#!/usr/bin/env bash
# Drives the widget gallery under Wine with the GUI driver (tests/ui/driver):
# clicks, checks, types, answers real message boxes, uses the keyboard and
# changes pages, asserting what the gallery shows; saves a screenshot of
# every page into the build tree (build/win64/gallery/*.png) and checks the
# gradient's bands in a screenshot, row by row. Ends with "N passed, M failed".
set -uo pipefail

ZUV_ROOT=${ZUV_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}
ZUV_WIN64=${ZUV_WIN64:-$ZUV_ROOT/build/win64}
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
    source "$ZUV_ROOT/scripts/lib/wine.sh"
    wine_setup "$ZUV_WIN64" || { echo "0 passed, 1 failed"; exit 1; }
fi

dir=$ZUV_WIN64/gallery
window="ZUV Widget Gallery"
passed=0
failed=0
pass() { passed=$((passed + 1)); echo "ok: $1"; }
fail() { failed=$((failed + 1)); echo "FAILED: $1"; }

finish() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    exit $?
}

# drive NAME: runs the driver on the steps read from stdin; each step it
# reports counts as one test. Its "text:" and "rect:" lines go to NAME.out.
drive() {
    local name=$1 steps="$dir/$1.steps"
    cat >"$steps"
    (cd "$dir" && timeout 180 wine guidriver.exe "$(winepath -w "$steps")" >"$dir/$name.log" 2>&1)
    local status=$?
    tr -d '\r' <"$dir/$name.log" >"$dir/$name.out"
    while IFS= read -r line; do
        case $line in
            "ok "*) pass "$name: ${line#ok }" ;;
            "not ok "*) fail "$name: ${line#not ok }" ;;
        esac
    done <"$dir/$name.out"
    if [ "$status" -ne 0 ] && ! grep -q '^not ok ' "$dir/$name.out"; then
        fail "$name: the driver ended with status $status: $(tail -3 "$dir/$name.out")"
    fi
    return "$status"
}

screenshot() {  # screenshot NAME
    if import -window root "$dir/$1.png" 2>/dev/null; then
        pass "screenshot $1.png"
    else
        fail "screenshot $1.png"
    fi
}

[ -f "$dir/gallery.exe" ] && [ -f "$dir/guidriver.exe" ] || { fail "gallery.exe and guidriver.exe are built"; finish; }
rm -f "$dir"/*.png
(cd "$dir" && exec wine gallery.exe >"$dir/gallery.log" 2>&1) &
gallery_pid=$!

drive text <<STEPS
wait-window "$window"
expect-text "$window" pageLabel "Page 1 of 6: Text"
expect-text "$window" echo "Echo: C:\\Program Files"
type "$window" Edit1 "D:\\Games & Tools"
expect-text "$window" echo "Echo: D:\\Games & Tools"
print-text "$window" memoLines
settle "$window"
STEPS
screenshot 1-text
lines=$(sed -n 's/^text: Memo lines: //p' "$dir/text.out")
if [ -n "$lines" ] && [ "$lines" -ge 6 ]; then
    pass "the licence memo shows its 5 lines in $lines rows, the long one wrapped"
    drive memo <<STEPS
expect-lines "$window" Memo3 $lines
STEPS
else
    fail "the licence memo's wrapped line count ($lines) is at least 6"
fi

drive buttons <<STEPS
click "$window" nextPage
expect-text "$window" pageLabel "Page 2 of 6: Buttons"
expect-enabled "$window" previousPage yes
click "$window" next
expect-text "$window" clicks "Clicks: 1 (next)"
click "$window" Install
expect-text "$window" clicks "Clicks: 2 (install)"
expect-enabled "$window" disabledButton no
key "$window" alt+l
expect-text "$window" clicks "Clicks: 3 (plainButton)"
check "$window" CheckBox1 on
check "$window" CheckBox2 off
click "$window" min
click "$window" RadioButton1
expect-check "$window" full off
expect-check "$window" reboot off
expect-check "$window" RadioButton2 off
expect-text "$window" choices "Start menu: yes, desktop: no, type: min, finish: launch"
settle "$window"
STEPS
screenshot 2-buttons

drive lists <<STEPS
click "$window" nextPage
expect-text "$window" pageLabel "Page 3 of 6: Lists"
expect-item "$window" DK 0 on
expect-item "$window" DK 1 off
set-item "$window" DK 1 on
expect-text "$window" checked "Checked: Demo Program, Read Me, Uninstall"
set-item "$window" DK 0 off
expect-text "$window" checked "Checked: Read Me, Uninstall"
expect-text "$window" directory "Directory: C:\\Program Files"
open-item "$window" DirectoryListBox1 3
expect-text "$window" directory "Directory: C:\\Program Files\\ZUV Demo"
open-item "$window" DirectoryListBox1 0
expect-text "$window" directory "Directory: C:\\"
click "$window" start
expect-progress "$window" ProgressBar1 100
expect-text "$window" progressText "Progress: 100"
settle "$window"
STEPS
screenshot 3-lists

drive pictures <<STEPS
click "$window" nextPage
expect-text "$window" pageLabel "Page 4 of 6: Pictures"
expect-visible "$window" Image3 yes
settle "$window"
STEPS
screenshot 4-pictures

drive gradient <<STEPS
click "$window" nextPage
expect-text "$window" pageLabel "Page 5 of 6: Gradient"
expect-text "$window" Setup_Header "ZUV - Ostravel 32Bit v1.0"
print-rect "$window" MainScreen
settle "$window"
STEPS
screenshot 5-gradient

# The backdrop's bands, row by row, in one pixel column clear of the labels
# (the footer label crosses it, transparently): Blue to Black in 255 steps.
read -r left top width height < <(sed -n 's/^rect: //p' "$dir/gradient.out")
if [ -n "${height:-}" ] && [ -f "$dir/5-gradient.png" ]; then
    column=$((left + width - 8))
    pixels=$(convert "$dir/5-gradient.png" -crop "1x${height}+${column}+${top}" +repage txt:- | tail -n +2)
    colours=$(sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p' <<<"$pixels" | sort -u | wc -l)
    if [ "$colours" -eq 255 ]; then
        pass "the backdrop column shows 255 distinct colours"
    else
        fail "the backdrop column shows 255 distinct colours (it shows $colours)"
    fi
    wrong=$(awk -v h="$height" '
        function band_top(k) { return int((2 * h * k + 255) / 510) }
        BEGIN { k = 0 }
        {
            split($1, at, "[,:]"); row = at[2]
            while (k < 254 && row >= band_top(k + 1)) k++
            blue = int((2 * (255 * 254 - 255 * k) + 254) / 508)
            expected = sprintf("#0000%02X", blue)
            if ($3 != expected) { bad++; if (bad <= 3) print "row " row ": " $3 " instead of " expected }
        }
        END { print bad + 0 }' <<<"$pixels")
    if [ "$(tail -1 <<<"$wrong")" -eq 0 ]; then
        pass "every row of the backdrop has its band's colour by the formula"
    else
        fail "every row of the backdrop has its band's colour by the formula: $wrong"
    fi
else
    fail "the backdrop's place and screenshot are known"
fi

drive dialogs <<STEPS
click "$window" nextPage
expect-text "$window" pageLabel "Page 6 of 6: Dialogs"
expect-enabled "$window" nextPage no
click "$window" notice
answer "This is a notice." OK
expect-text "$window" answerLabel "Answer: OK"
click "$window" confirmation
wait-box "Create New Directory for Installation [C:\\Gallery] ?"
STEPS
screenshot 6-confirmation-box
drive boxes <<STEPS
answer "Create New Directory for Installation [C:\\Gallery] ?" No
expect-text "$window" answerLabel "Answer: No"
key "$window" alt+c
answer "Create New Directory" Yes
expect-text "$window" answerLabel "Answer: Yes"
click "$window" errorBox
answer "disk.002" Cancel
expect-text "$window" answerLabel "Answer: Cancel"
click "$window" query
answer "Directory Path:" OK "D:\\Disks"
expect-text "$window" answerLabel "Answer: OK D:\\Disks"
click "$window" query
answer "Mount Segment #2" Cancel
expect-text "$window" answerLabel "Answer: Cancel"
click "$window" warningBox
wait-box "Abort Setup Process ?"
STEPS
screenshot 7-warning-box
drive modal <<STEPS
answer "Abort Setup Process ?" Abort
expect-text "$window" answerLabel "Answer: Abort"
click "$window" modal
wait-window "Gallery Dialog"
expect-enabled "$window" notice yes
type "Gallery Dialog" answer "hello"
settle "Gallery Dialog"
STEPS
screenshot 8-modal-dialog
drive keyboard <<STEPS
click "Gallery Dialog" ok
wait-gone "Gallery Dialog"
expect-text "$window" answerLabel "Answer: modal OK hello"
click "$window" modal
wait-window "Gallery Dialog"
key "Gallery Dialog" escape
wait-gone "Gallery Dialog"
expect-text "$window" answerLabel "Answer: modal Cancel "
click "$window" modal
wait-window "Gallery Dialog"
type "Gallery Dialog" answer "by Enter"
key "Gallery Dialog" enter
wait-gone "Gallery Dialog"
expect-text "$window" answerLabel "Answer: modal OK by Enter"
close "$window"
wait-gone "$window"
STEPS

for _ in $(seq 50); do
    kill -0 "$gallery_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$gallery_pid" 2>/dev/null; then
    fail "the gallery ends when its window closes"
    kill "$gallery_pid" 2>/dev/null
else
    wait "$gallery_pid"
    status=$?
    if [ "$status" -eq 0 ]; then pass "the gallery ended with status 0"; else fail "the gallery ended with status $status"; fi
fi
finish
