#!/usr/bin/env bash
# The main screen and the preparing window at 144 dots per inch (150 %),
# checked from inside install.exe by the GUI driver's text probe: no text
# clipped or overlapping. This runs the x86_64 programs: under 32-bit Wine
# the i686 driver cannot hook another 32-bit program's thread here
# (SetWindowsHookEx fails), and the forms' layout is the same source in
# both builds. The end-to-end suites run the i686 programs.
ZUV_ROOT=$(cd "$(dirname "$0")/../.." && pwd)
ZUV_PROGRAMS=${ZUV_WIN64:-$ZUV_ROOT/build/win64}
ZUV_TOOLS=$ZUV_PROGRAMS
ZUV_E2E_ROOT=$ZUV_PROGRAMS
source "$ZUV_ROOT/tests/e2e/lib.sh"
e2e_start preparing-dpi

main="ZUV 32Bit Installer"
preparing="Preparing ZUV Setup"
wizard="ZUV32 - Setup"
root=$(DRIVE_C)/e2e-preparing-dpi
rm -rf "$root"
sample_product "$root/product"
sample_product_script "$root/install.cfg"
# Long enough to probe the preparing window while it shows.
head -c 30000000 /dev/urandom | base64 -w 76 >"$root/product/big.dat"
printf 'archive C:\\Sample\\*.*\nfile big.dat\nfile logo.gif\nfile docs/numbers.txt | numbers.txt\n' \
    >"$root/product/dpi.manifest"
dpi=$root/dpi
make_dist "$dpi" "$root/product/dpi.manifest"
cp "$root/install.cfg" "$dpi/"
if wine_use_dpi 144; then
    start_install "$dpi"
    drive dpi-144 <<STEPS
wait-window "$preparing"
expect-text "$preparing" Label2 "big.dat"
expect-fit "$preparing"
STEPS
    screenshot preparing-window-144
    drive dpi-144-main <<STEPS
wait-window "$wizard"
expect-fit "$main"
expect-visible "$main" bitmapscreen yes
settle "$main"
STEPS
    screenshot main-screen-144
    drive dpi-144-end <<STEPS
click "$wizard" cancel
wait-gone "$main"
STEPS
    wait_install
    check "the run at 144 dots per inch, cancelled, ends with status 2" test "$INSTALL_STATUS" -eq 2
    wine_use_dpi 96
else
    fail "a prefix at 144 dots per inch"
fi

rm -rf "$root"
finish
