# Shared pieces of the end-to-end scenarios, which run install.exe under
# Wine from a distribution directory made with `zuvset build` and play the
# user with the GUI driver. Source it from a scenario file, then:
#   e2e_start NAME          the scenario's folder ($E2E_OUT) and the Wine environment
#   own_machine             a copy of the prepared prefix for a scenario that
#                           installs, removed again by finish
#   sample_product DIR      writes a small product's files and a manifest of two archives
#   sample_product_script FILE   an install.cfg for those files
#   make_dist DIR MANIFEST [zuvset build options...]
#                           install.exe beside the set that zuvset builds in DIR
#   our_sample DIR          samples/product and its built program, copied into DIR
#   sample_set DIR          our sample's distribution directory: install.exe, its
#                           script and the set with the uninstaller (sources in DIR.product)
#   sample_to_ready         the driver's steps from the sample's first wizard page
#                           to its ready page, every default taken
#   start_install DIR [ARGS...]   runs DIR/install.exe in the background
#   drive NAME <<STEPS      plays GUI-driver steps; each step counts as a test
#   wait_install [SECONDS]  waits for install.exe to end; its status in $INSTALL_STATUS
#   silent_install NAME DIR [SWITCHES...]   an unattended run of DIR/install.exe
#                           to its end, logged to $E2E_OUT/NAME.log
#   screenshot NAME         the screen into $E2E_OUT/NAME.png
#   check NAME COMMAND...   a test that passes when the command succeeds
#   reg_value KEY NAME      a registry value as `wine reg query` shows it
#   finish                  prints "N passed, N failed" and exits
# Paths: unix_path C:\x gives the file in the prefix; win_path gives the
# reverse. Every run makes a work directory of its own, C:\windows\Temp\zuv-
# and eight hex digits: WORK_DIR is the one there is (a path that does not
# exist when there is none); logged_work_dir LOG the one a run's log names;
# own_work_dir PATH whether a Windows path has the form of one;
# work_dir_gone whether none is left.
# Checks on a file in the prefix, named by its Windows path: installed,
# same_as PATH UNIXFILE, holds PATH LINE (a whole line, CRLF or not),
# link_to LNK TARGET. SAMPLE_TITLE, SAMPLE_DEST and SAMPLE_ENTRY are where
# our sample installs; DESKTOP, START_MENU and PROGRAMS the shell's folders
# in the prepared prefix, where its shortcuts go.
set -uo pipefail

ZUV_ROOT=${ZUV_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
source "$ZUV_ROOT/scripts/lib/wine.sh"
source "$ZUV_ROOT/tests/support/windows_builds.sh"
ZUV_NATIVE=${ZUV_NATIVE:-$ZUV_ROOT/build/native}
ZUVSET=$ZUV_NATIVE/bin/zuvset
INSTALL_EXE=$ZUV_PROGRAMS/bin/install.exe
GUIDRIVER=$ZUV_TOOLS/gallery/guidriver.exe

passed=0
failed=0
pass() { passed=$((passed + 1)); echo "ok: $1"; }
fail() { failed=$((failed + 1)); echo "FAILED: $1"; }
check() {
    local name=$1
    shift
    if "$@"; then pass "$name"; else fail "$name"; fi
}
finish() {
    [ -n "${INSTALL_PID:-}" ] && kill "$INSTALL_PID" 2>/dev/null
    machine_done
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    exit $?
}

e2e_start() {
    if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
        wine_setup "$ZUV_E2E_ROOT" || { fail "the Wine environment starts"; finish; }
    fi
    E2E_OUT=$ZUV_E2E_ROOT/e2e/$1
    rm -rf "$E2E_OUT"
    mkdir -p "$E2E_OUT"
    for tool in "$ZUVSET" "$INSTALL_EXE" "$GUIDRIVER"; do
        [ -f "$tool" ] || { fail "$tool is built"; finish; }
    done
}

# What a scenario installs stays on its own machine: a copy of the prepared
# prefix with a wineserver of its own, so that installed files, shortcuts
# and registry entries never reach the other suites.
own_machine() {
    SHARED_PREFIX=$WINEPREFIX
    OWN_PREFIX=$E2E_OUT/prefix
    wine_fresh_prefix "$OWN_PREFIX" >/dev/null || { fail "a copy of the prefix is made"; finish; }
    export WINEPREFIX=$OWN_PREFIX
    wineserver -p
}

machine_done() {
    [ -n "${OWN_PREFIX:-}" ] || return 0
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    rm -rf "$OWN_PREFIX"
    export WINEPREFIX=$SHARED_PREFIX
    OWN_PREFIX=
}

unix_path() { winepath -u "$1" 2>/dev/null; }
win_path() { winepath -w "$1" 2>/dev/null; }
DRIVE_C() { printf '%s/drive_c' "$WINEPREFIX"; }
WORK_DIR() {
    local dir
    for dir in "$WINEPREFIX"/drive_c/windows/temp/zuv-*; do
        printf '%s' "$dir"
        return
    done
}
own_work_dir() {
    local pattern='^C:\\windows\\Temp\\zuv-[0-9a-f]{8}$'
    [[ $1 =~ $pattern ]]
}
work_dir_gone() { [ ! -e "$(WORK_DIR)" ]; }
logged_work_dir() { tr -d '\r' <"$1" | sed -n 's/^Setup started from .*, work directory //p' | head -1; }

file_of() { unix_path "$1"; }
installed() { [ -f "$(file_of "$1")" ]; }
same_as() { cmp -s "$(file_of "$1")" "$2"; }
holds() { tr -d '\r' <"$(file_of "$1")" | grep -qxF -- "$2"; }
# A shell link names its target in plain text among its bytes.
link_to() { installed "$1" && grep -aqF "$2" "$(file_of "$1")"; }

SAMPLE_TITLE="Sample Product 1.0"
SAMPLE_DEST='C:\Program Files\Sample Product'
SAMPLE_ENTRY="HKLM\\Software\\Microsoft\\Windows\\currentversion\\uninstall\\$SAMPLE_TITLE"
DESKTOP='C:\users\Public\Desktop'
START_MENU='C:\ProgramData\Microsoft\Windows\Start Menu'
PROGRAMS="$START_MENU\\Programs"

# A product of a dozen files, some text, some binary, with a picture; two
# archives (LH5 and LZH) through a manifest.
sample_product() {
    local dir=$1
    mkdir -p "$dir/bin" "$dir/docs"
    printf 'Sample Product 1.0\r\nRead me first.\r\n' >"$dir/docs/readme.txt"
    seq 1 40000 >"$dir/docs/numbers.txt"
    for i in 1 2 3 4 5 6; do
        head -c $((40000 * i)) /dev/urandom | base64 -w 76 >"$dir/bin/part$i.dat"
    done
    head -c 200000 "$INSTALL_EXE" >"$dir/bin/sample.exe"
    cp "$ZUV_ROOT/tests/ui/fixtures/animation.gif" "$dir/logo.gif"
    cat >"$dir/product.manifest" <<'MANIFEST'
archive C:\Program Files\Sample\*.*
method lh5
file bin/sample.exe | sample.exe
file logo.gif
file bin/part1.dat | data\part1.dat
file bin/part2.dat | data\part2.dat
file bin/part3.dat | data\part3.dat
archive C:\Program Files\Sample\docs\*.*
method lzh
file docs/readme.txt | readme.txt
file docs/numbers.txt | numbers.txt
file bin/part4.dat | part4.dat
file bin/part5.dat | part5.dat
file bin/part6.dat | part6.dat
MANIFEST
}

# The script of sample_product's files, with a header and its picture.
sample_product_script() {
    cat >"$1" <<'SCRIPT'
[Setup - Main]
Header=Sample Product 1.0
Header2=Made for the end-to-end tests
Bitmap File=logo.gif
Align Center=1
[Files]
1=sample.exe~<INSTALLDIR>
2=logo.gif~<INSTALLDIR>
3=part1.dat~<INSTALLDIR>
4=part2.dat~<INSTALLDIR>
5=part3.dat~<INSTALLDIR>
6=readme.txt~<INSTALLDIR>
7=numbers.txt~<INSTALLDIR>
8=part4.dat~<INSTALLDIR>
9=part5.dat~<INSTALLDIR>
10=part6.dat~<INSTALLDIR>
SCRIPT
}

make_dist() {
    local dir=$1 manifest=$2
    shift 2
    mkdir -p "$dir"
    cp "$INSTALL_EXE" "$dir/install.exe"
    "$ZUVSET" build -o "$dir" --manifest "$manifest" "$@" >"$E2E_OUT/zuvset-build.log" 2>&1 ||
        { fail "zuvset build: $(tail -2 "$E2E_OUT/zuvset-build.log")"; finish; }
}

our_sample() {
    local sample_exe=$ZUV_PROGRAMS/samples/sample.exe
    [ -f "$sample_exe" ] || { fail "$sample_exe is built"; finish; }
    mkdir -p "$1"
    cp "$ZUV_ROOT"/samples/product/* "$sample_exe" "$1/"
}

sample_set() {
    local uninstaller=$ZUV_PROGRAMS/bin/uninstaller.exe
    [ -f "$uninstaller" ] || { fail "$uninstaller is built"; finish; }
    our_sample "$1.product"
    make_dist "$1" "$1.product/product.manifest" --with-uninstaller --uninstaller "$uninstaller"
    cp "$1.product/install.cfg" "$1/"
}

sample_to_ready() {
    local wizard="ZUV32 - Setup"
    cat <<STEPS
wait-window "$wizard"
click "$wizard" next
click "$wizard" accept
expect-text "$wizard" Label1 "C:\\Program Files\\Sample Product"
click "$wizard" next
expect-item "$wizard" DK 0 on
click "$wizard" next
expect-visible "$wizard" Install yes
STEPS
}

start_install() {
    local dir=$1
    shift
    (cd "$dir" && exec wine install.exe "$@" >"$E2E_OUT/install.log" 2>&1) &
    INSTALL_PID=$!
}

# silent_install NAME DIR SWITCHES...: install.exe in DIR unattended with
# the switches, logging to $SILENT_LOG (kept as $E2E_OUT/NAME.log), until it
# ends; its exit status in $INSTALL_STATUS.
SILENT_LOG='C:\setup.log'
silent_install() {
    local name=$1 dir=$2
    shift 2
    rm -f "$(file_of "$SILENT_LOG")"
    start_install "$dir" /VERYSILENT /SUPPRESSMSGBOXES "/LOG=$SILENT_LOG" "$@"
    wait_install 120
    cp "$(file_of "$SILENT_LOG")" "$E2E_OUT/$name.log" 2>/dev/null
}

wait_install() {
    local seconds=$((${1:-60} * ZUV_TIME_FACTOR)) i
    for ((i = 0; i < seconds * 10; i++)); do
        kill -0 "$INSTALL_PID" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$INSTALL_PID" 2>/dev/null; then
        fail "install.exe ends within $seconds s"
        kill "$INSTALL_PID" 2>/dev/null
        INSTALL_STATUS=-1
    else
        wait "$INSTALL_PID"
        INSTALL_STATUS=$?
    fi
    INSTALL_PID=
}

drive() {
    local name=$1 steps="$E2E_OUT/$1.steps"
    cat >"$steps"
    (cd "$E2E_OUT" && timeout $((300 * ZUV_TIME_FACTOR)) wine "$GUIDRIVER" "$(win_path "$steps")" \
        $((30000 * ZUV_TIME_FACTOR)) >"$E2E_OUT/$name.log" 2>&1)
    local status=$?
    tr -d '\r' <"$E2E_OUT/$name.log" >"$E2E_OUT/$name.out"
    while IFS= read -r line; do
        case $line in
            "ok "*) pass "$name: ${line#ok }" ;;
            "not ok "*) fail "$name: ${line#not ok }" ;;
        esac
    done <"$E2E_OUT/$name.out"
    if [ "$status" -ne 0 ] && ! grep -q '^not ok ' "$E2E_OUT/$name.out"; then
        fail "$name: the driver ended with status $status: $(tail -3 "$E2E_OUT/$name.out")"
    fi
    return "$status"
}

screenshot() {
    if import -window root "$E2E_OUT/$1.png" 2>/dev/null; then
        pass "screenshot $1.png"
    else
        fail "screenshot $1.png"
    fi
}

reg_value() {
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

# The names left in a directory, one per line, sorted.
# No working file of the segment reader (a temporary archive or listing)
# lies in the Windows Temp directory.
no_working_files() { [ -z "$(ls "$(DRIVE_C)/windows/temp" | grep -iE '\$A\$|\$L\$')" ]; }
entries() { [ -d "$1" ] && (cd "$1" && ls -A | sort); }
