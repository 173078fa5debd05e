#!/usr/bin/env bash
# Drives the widget gallery under Wine with the GUI driver (tests/ui/driver):
# clicks, checks, types, answers real message boxes, uses the keyboard and
# changes pages, asserting what the gallery shows, and that on every page
# and in every box each text has room in its own font and lies clear of its
# neighbours (the driver's expect-fit). It does so on screens of 96, 120,
# 144 and 192 dots per inch (wine_use_dpi), where the windows must be the
# design scaled and the widget suite (zuv_ui_tests.exe) runs again too.
# Screenshots of every page and box: build/win64/gallery/*.png at 96 dpi,
# gallery-120/ and gallery-144/ beside it; the gradient's bands are checked
# in them row by row. At 192 dpi the gallery outgrows the 1024 x 768
# display, so that run takes no screenshots. Ends with "N passed, M failed".
set -uo pipefail

ZUV_ROOT=${ZUV_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}
ZUV_WIN64=${ZUV_WIN64:-$ZUV_ROOT/build/win64}
source "$ZUV_ROOT/scripts/lib/wine.sh"
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
    wine_setup "$ZUV_WIN64" || { echo "0 passed, 1 failed"; exit 1; }
fi

programs=$ZUV_WIN64/gallery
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

# The run in progress: its dots per inch, where its logs and screenshots go,
# whether it takes screenshots.
dpi=96
out=$programs
shots=yes

# drive NAME: runs the driver on the steps read from stdin; each step it
# reports counts as one test. Its "text:" and "rect:" lines go to NAME.out.
drive() {
    local name=$1 steps="$out/$1.steps"
    cat >"$steps"
    (cd "$programs" && timeout 180 wine guidriver.exe "$(winepath -w "$steps")" >"$out/$name.log" 2>&1)
    local status=$?
    tr -d '\r' <"$out/$name.log" >"$out/$name.out"
    while IFS= read -r line; do
        case $line in
            "ok "*) pass "$dpi dpi: $name: ${line#ok }" ;;
            "not ok "*) fail "$dpi dpi: $name: ${line#not ok }" ;;
        esac
    done <"$out/$name.out"
    if [ "$status" -ne 0 ] && ! grep -q '^not ok ' "$out/$name.out"; then
        fail "$dpi dpi: $name: the driver ended with status $status: $(tail -3 "$out/$name.out")"
    fi
    return "$status"
}

screenshot() {  # screenshot NAME
    [ "$shots" = yes ] || return 0
    if import -window root "$out/$1.png" 2>/dev/null; then
        pass "$dpi dpi: screenshot $1.png"
    else
        fail "$dpi dpi: screenshot $1.png"
    fi
}

# A design length on this run's screen, rounded as the backend rounds it.
device() { echo $((($1 * dpi * 2 + 96) / 192)); }

# The gallery from start to end on the screen as it is now.
run_gallery() {
    mkdir -p "$out"
    rm -f "$out"/*.png
    (cd "$programs" && exec wine gallery.exe >"$out/gallery.log" 2>&1) &
    local gallery_pid=$!

    drive text <<STEPS
wait-window "$window"
expect-text "$window" pageLabel "Page 1 of 6: Text"
expect-text "$window" echo "Echo: C:\\Program Files"
type "$window" Edit1 "D:\\Games & Tools"
expect-text "$window" echo "Echo: D:\\Games & Tools"
print-text "$window" memoLines
print-rect "$window" pages
expect-fit "$window"
settle "$window"
STEPS
    screenshot 1-text
    # The pages fill 640 x 440 design pixels of the form.
    local left top width height
    read -r left top width height < <(sed -n 's/^rect: //p' "$out/text.out")
    if [ "${width:-0}" -eq "$(device 640)" ] && [ "${height:-0}" -eq "$(device 440)" ]; then
        pass "$dpi dpi: the pages are 640 x 440 design pixels, $width x $height on the screen"
    else
        fail "$dpi dpi: the pages are $(device 640) x $(device 440) on the screen (they are ${width:-?} x ${height:-?})"
    fi
    local lines
    lines=$(sed -n 's/^text: Memo lines: //p' "$out/text.out")
    if [ -n "$lines" ] && [ "$lines" -ge 6 ]; then
        pass "$dpi dpi: the licence memo shows its 5 lines in $lines rows, the long one wrapped"
        drive memo <<STEPS
expect-lines "$window" Memo3 $lines
STEPS
    else
        fail "$dpi dpi: the licence memo's wrapped line count ($lines) is at least 6"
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
expect-fit "$window"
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
expect-fit "$window"
settle "$window"
STEPS
    screenshot 3-lists

    drive pictures <<STEPS
click "$window" nextPage
expect-text "$window" pageLabel "Page 4 of 6: Pictures"
expect-visible "$window" Image3 yes
expect-fit "$window"
settle "$window"
STEPS
    screenshot 4-pictures

    drive gradient <<STEPS
click "$window" nextPage
expect-text "$window" pageLabel "Page 5 of 6: Gradient"
expect-text "$window" Setup_Header "ZUV - Ostravel 32Bit v1.0"
print-rect "$window" MainScreen
expect-fit "$window"
settle "$window"
STEPS
    screenshot 5-gradient
    [ "$shots" = yes ] && check_backdrop

    drive dialogs <<STEPS
click "$window" nextPage
expect-text "$window" pageLabel "Page 6 of 6: Dialogs"
expect-enabled "$window" nextPage no
expect-fit "$window"
click "$window" notice
expect-box-fit "This is a notice."
answer "This is a notice." OK
expect-text "$window" answerLabel "Answer: OK"
click "$window" confirmation
wait-box "Create New Directory for Installation [C:\\Gallery] ?"
expect-box-fit "Create New Directory for Installation [C:\\Gallery] ?"
STEPS
    screenshot 6-confirmation-box
    drive boxes <<STEPS
answer "Create New Directory for Installation [C:\\Gallery] ?" No
expect-text "$window" answerLabel "Answer: No"
key "$window" alt+c
answer "Create New Directory" Yes
expect-text "$window" answerLabel "Answer: Yes"
click "$window" errorBox
expect-box-fit "disk.002"
answer "disk.002" Cancel
expect-text "$window" answerLabel "Answer: Cancel"
click "$window" query
expect-box-fit "Directory Path:"
answer "Directory Path:" OK "D:\\Disks"
expect-text "$window" answerLabel "Answer: OK D:\\Disks"
click "$window" query
answer "Mount Segment #2" Cancel
expect-text "$window" answerLabel "Answer: Cancel"
click "$window" warningBox
wait-box "Abort Setup Process ?"
expect-box-fit "Abort Setup Process ?"
STEPS
    screenshot 7-warning-box
    drive modal <<STEPS
answer "Abort Setup Process ?" Abort
expect-text "$window" answerLabel "Answer: Abort"
click "$window" modal
wait-window "Gallery Dialog"
expect-enabled "$window" notice yes
type "Gallery Dialog" answer "hello"
expect-fit "Gallery Dialog"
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

    local _
    for _ in $(seq 50); do
        kill -0 "$gallery_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$gallery_pid" 2>/dev/null; then
        fail "$dpi dpi: the gallery ends when its window closes"
        kill "$gallery_pid" 2>/dev/null
    else
        wait "$gallery_pid"
        local status=$?
        if [ "$status" -eq 0 ]; then
            pass "$dpi dpi: the gallery ended with status 0"
        else
            fail "$dpi dpi: the gallery ended with status $status"
        fi
    fi
}

# The backdrop's bands, row by row, in one pixel column clear of the labels
# (the footer label crosses it, transparently): Blue to Black in 255 steps
# over the rows the screen gives it.
check_backdrop() {
    local left top width height
    read -r left top width height < <(sed -n 's/^rect: //p' "$out/gradient.out")
    if [ -z "${height:-}" ] || [ ! -f "$out/5-gradient.png" ]; then
        fail "$dpi dpi: the backdrop's place and screenshot are known"
        return
    fi
    local column=$((left + width - 8)) pixels colours wrong
    pixels=$(convert "$out/5-gradient.png" -crop "1x${height}+${column}+${top}" +repage txt:- | tail -n +2)
    colours=$(sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p' <<<"$pixels" | sort -u | wc -l)
    if [ "$colours" -eq 255 ]; then
        pass "$dpi dpi: the backdrop column shows 255 distinct colours"
    else
        fail "$dpi dpi: the backdrop column shows 255 distinct colours (it shows $colours)"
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
        pass "$dpi dpi: every row of the backdrop has its band's colour by the formula"
    else
        fail "$dpi dpi: every row of the backdrop has its band's colour by the formula: $wrong"
    fi
}

# The widget suite on this screen; at 96 dpi it runs with the other suites.
run_widget_suite() {
    local log="$out/zuv_ui_tests.log"
    (cd "$ZUV_WIN64/tests" && timeout 600 wine zuv_ui_tests.exe --gtest_color=no) >"$log" 2>&1
    local status=$? summary
    summary=$(grep -aE '^\[  (PASSED|FAILED)  \] [0-9]+ tests?' "$log" | tr '\n' ' ')
    if [ "$status" -eq 0 ]; then
        pass "$dpi dpi: zuv_ui_tests.exe: $summary"
    else
        fail "$dpi dpi: zuv_ui_tests.exe (status $status): $summary$(grep -a '^\[  FAILED  \] [A-Z]' "$log" | head -5 | tr '\n' ' ')"
    fi
}

[ -f "$programs/gallery.exe" ] && [ -f "$programs/guidriver.exe" ] && [ -f "$programs/textprobe.dll" ] ||
    { fail "gallery.exe, guidriver.exe and textprobe.dll are built"; finish; }

run_gallery
for dpi in 120 144 192; do
    if ! wine_use_dpi "$dpi"; then
        fail "$dpi dpi: a prefix at $dpi dots per inch"
        continue
    fi
    out=$ZUV_WIN64/gallery-$dpi
    shots=yes
    [ "$dpi" -gt 144 ] && shots=no
    run_gallery
    run_widget_suite
done
wine_use_dpi 96
finish
