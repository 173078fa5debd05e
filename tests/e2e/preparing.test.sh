#!/usr/bin/env bash
# install.exe under Wine from a distribution directory built by zuvset:
# the backdrop and the preparing window, the set expanded into the work
# directory with both bars moving, disk prompts for a segment that lies
# elsewhere, a damaged set, and the abort question. Each run ends with the
# work directory and the segment reader's working files gone, and with its
# exit status: 2 when left before installing, 7 when the set failed. Screenshots
# of the main screen and the preparing window go to build/win32-tests/e2e/preparing.
source "$(dirname "$0")/lib.sh"
e2e_start preparing

main="ZUV 32Bit Installer"
preparing="Preparing ZUV Setup"
wizard="ZUV32 - Setup"
root=$(DRIVE_C)/e2e-preparing
rm -rf "$root"
sample_product "$root/product"
sample_product_script "$root/install.cfg"
members="install.cfg install.exe logo.gif numbers.txt part1.dat part2.dat part3.dat part4.dat part5.dat part6.dat readme.txt sample.exe"

# --- the whole set in one directory -----------------------------------------------
dist=$root/dist
make_dist "$dist" "$root/product/product.manifest" --segment-size 400000
cp "$root/install.cfg" "$dist/"
check "the set has several segments" test -f "$dist/disk.003"
start_install "$dist"
drive expand <<STEPS
wait-window "$main"
wait-window "$preparing"
expect-text "$preparing" Label1 "Current File Progress...."
watch-progress "$preparing" ProgressBar1 ProgressBar2
wait-window "$wizard"
expect-visible "$main" bitmapscreen yes
expect-visible "$main" Image3 yes
expect-text "$main" Setup_Header "Sample Product 1.0"
expect-text "$main" Setup_Header2 "Made for the end-to-end tests"
settle "$main"
STEPS
screenshot main-screen
check "the work directory holds install.exe, install.cfg and every member, flat" \
    test "$(entries "$(WORK_DIR)" | tr '\n' ' ')" = "$members "
check "the expanded files are the product's" cmp -s "$root/product/bin/part3.dat" "$(WORK_DIR)/part3.dat"
drive finish <<STEPS
click "$wizard" cancel
wait-gone "$main"
STEPS
wait_install
check "install.exe, cancelled, ends with status 2" test "$INSTALL_STATUS" -eq 2
check "the work directory is gone at the end" work_dir_gone
check "no working file of the segment reader is left" no_working_files
check "the distribution directory is left as it was" test -f "$dist/disk.001" -a -f "$dist/install.exe"
# The second bar steps once per member, against the file entries + 1, after
# counting the two setup files; the first moves within each member.
progress=$(sed -n 's/^progress: //p' "$E2E_OUT/expand.out")
second=$(awk '{print $2}' <<<"$progress" | sort -n | uniq | tr '\n' ' ')
check "the second bar reached every member ($second)" grep -q ' 10 $' <<<"$second"
check "the first bar moved within a member" test "$(awk '$1 > 0 && $1 < 100' <<<"$progress" | wc -l)" -gt 0

# --- disk 2 elsewhere -------------------------------------------------------------
disks=$root/disks
make_dist "$disks" "$root/product/product.manifest" --segment-size 1000000
cp "$root/install.cfg" "$disks/"
check "the set has two segments" test -f "$disks/disk.002" -a ! -f "$disks/disk.003"
mkdir -p "$root/floppy2"
mv "$disks/disk.002" "$root/floppy2/"
start_install "$disks"
drive disk-prompts <<STEPS
wait-window "$preparing"
wait-box "Please Insert Disk #2 into Floppy Drive."
settle "$preparing"
STEPS
screenshot disk-prompt
drive disk-prompts-2 <<STEPS
answer "Please Insert Disk #2 into Floppy Drive." OK
answer "Please Insert Disk #2 into Floppy Drive." OK
wait-box "disk.002"
STEPS
mv "$root/floppy2/disk.002" "$disks/"
drive disk-inserted <<STEPS
answer "on this segment!" OK
wait-window "$wizard"
click "$wizard" cancel
wait-gone "$main"
STEPS
wait_install
check "the run with disk 2 put in place, cancelled, ends with status 2" test "$INSTALL_STATUS" -eq 2
check "the work directory is gone after the disk prompts" work_dir_gone

# --- a damaged set ------------------------------------------------------------------
# One coded member of plain text: the set ends with its coded bytes, and a
# byte flipped there fails its checksum. (Stored members, such as a picture
# that coding would only enlarge, carry no checksum to fail.)
damaged=$root/damaged
printf 'archive C:\\Sample\\*.*\nmethod lh5\nfile docs/numbers.txt | numbers.txt\n' >"$root/product/damaged.manifest"
make_dist "$damaged" "$root/product/damaged.manifest"
cp "$root/install.cfg" "$damaged/"
size=$(stat -c %s "$damaged/disk.001")
printf '\xA5' | dd of="$damaged/disk.001" bs=1 seek=$((size - 5)) conv=notrunc 2>/dev/null
start_install "$damaged"
drive damaged <<STEPS
wait-window "$preparing"
answer "Error Expanding Files!!" OK
wait-gone "$main"
STEPS
wait_install
check "the damaged set's run ends with status 7" test "$INSTALL_STATUS" -eq 7
check "the wizard never showed for the damaged set" bash -c "! grep -q '$wizard' '$E2E_OUT/damaged.out'"
check "the work directory is gone after the damaged set" work_dir_gone
check "no working file is left after the damaged set" no_working_files

# --- abort ----------------------------------------------------------------------------
big=$root/big
mkdir -p "$big"
# Long enough to click and probe the preparing window, here and where the
# programs run several times slower, but no longer.
head -c $((30000000 / ZUV_TIME_FACTOR)) /dev/urandom | base64 -w 76 >"$big/big.dat"
printf 'archive C:\\Big\\*.*\nfile big.dat\n' >"$big/big.manifest"
abort=$root/abort
make_dist "$abort" "$big/big.manifest"
cp "$root/install.cfg" "$abort/"
start_install "$abort"
drive abort <<STEPS
wait-window "$preparing"
expect-text "$preparing" Label2 "big.dat"
STEPS
screenshot preparing-window
drive abort-click <<STEPS
click-window "$preparing" 300 66
answer "Abort Setup Process ?" Abort
answer "Error Expanding Files!!" OK
wait-gone "$main"
STEPS
wait_install
check "the aborted run ends with status 2" test "$INSTALL_STATUS" -eq 2
check "the work directory is gone after the abort" work_dir_gone
check "no working file is left after the abort" no_working_files

rm -rf "$root"
finish
