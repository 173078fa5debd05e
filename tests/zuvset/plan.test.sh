#!/usr/bin/env bash
# zuvset plan end to end on the native build: the sample product's script
# planned with a set built from the sample by zuvset build, against golden
# output; without the set; with the options that change the machine and the
# choices; the exit statuses of a script that cannot be installed and of
# command lines that cannot be understood; and once the Windows build under
# Wine, whose script is read through Windows' own files. Ends with
# "N passed, M failed".
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
native=${ZUV_NATIVE:-$root/build/native}
win64=${ZUV_WIN64:-$root/build/win64}
zuvset=$native/bin/zuvset
golden=$root/tests/zuvset/golden

source "$root/tests/support/script_suite.sh"

require_built "$zuvset"
make_work
# Whether a plan exits with the status; its output is not looked at.
plan_status() {
    local expected=$1
    shift
    status_is "$expected" "$zuvset" plan "$@" >/dev/null 2>&1
}
cd "$work"

# The sample product as the demo packs it, with small stand-ins for the
# two programs, so that the sizes stay the same on every machine.
cp "$root"/samples/product/{install.cfg,product.manifest,readme.txt,license.txt,logo.gif} .
printf 'MZ sample program' >sample.exe
printf 'MZ uninstaller' >uninstaller.exe
"$zuvset" build -o dist --manifest product.manifest --uninstaller uninstaller.exe >/dev/null

# --- the sample product -------------------------------------------------------------
"$zuvset" plan install.cfg --set dist >sample.out 2>&1
check "the sample with its set: golden plan" diff -u "$golden/sample-plan.txt" sample.out
check "a plan that runs to its end gives exit status 0" plan_status 0 install.cfg --set dist

"$zuvset" plan install.cfg >bare.out 2>&1
check "without the set, sizes are unknown" grep -qx 'Files (sizes unknown without the set)' bare.out
check "and the files are the same" diff <(grep -F '\' sample.out | sed -E 's/^ +[0-9?]+  /  /') \
    <(grep -F '\' bare.out)

"$zuvset" plan install.cfg --dest 'D:\Apps\Sample' --windows 'E:\WIN' --system 'E:\WIN\SYS' --network >moved.out 2>&1
check "--dest: the installation directory" grep -qx '  <INSTALLDIR>     D:\\Apps\\Sample' moved.out
check "--windows: below the Windows directory" grep -qx '  <SUB2><WINDOWS>  E:\\WIN\\Web\\Wallpaper' moved.out
check "and the INI file there" grep -qx 'INI entries in E:\\WIN\\sample.ini' moved.out
check "--network: only the workstation's files" \
    diff <(sed -n '/^Files/,/^Shortcuts/p' moved.out) - <<'FILES'
Files (sizes unknown without the set)
  D:\Apps\Sample\install.exe
  D:\Apps\Sample\install.cfg
  D:\Apps\Sample\sample.exe
  D:\Apps\Sample\uninstaller.exe
Shortcuts
FILES

# --system: where <WINDOWS_SYSTEM> goes.
cat >system.cfg <<'SCRIPT'
[Directories]
1=<INSTALLDIR>~
2=<WINDOWS_SYSTEM>~
[Files]
1=helper.dll~<WINDOWS_SYSTEM>
SCRIPT
"$zuvset" plan system.cfg --system 'C:\WINNT\SYSTEM' >system.out 2>&1
check "--system: the system directory" grep -qx '  C:\\WINNT\\SYSTEM\\helper.dll' system.out
"$zuvset" plan system.cfg >system-default.out 2>&1
check "by default the Windows directory's SYSTEM32" grep -qx '  C:\\WINDOWS\\SYSTEM32\\helper.dll' system-default.out

# --- scripts that cannot be installed -------------------------------------------------
printf '[Directories]\r\n1=<SUB1>~Help\r\n' >no-installdir.cfg
"$zuvset" plan no-installdir.cfg >no-installdir.out 2>&1
check "no <INSTALLDIR> entry: exit status 1" plan_status 1 no-installdir.cfg
check "and the engine's reason" grep -q '^zuvset: .*no entry tagged <INSTALLDIR>' no-installdir.out
printf '[Setup - Main]\r\nInstall Dir=Sample\r\nINI File=Q:\\missing\\app.ini\r\n[Directories]\r\n1=<INSTALLDIR>~\r\n[INI - Setup]\r\n1=Paths~Home~<INSTALLDIR>\r\n' >bad-ini.cfg
"$zuvset" plan bad-ini.cfg >bad-ini.out 2>&1
check "a run the engine ends early: exit status 1" plan_status 1 bad-ini.cfg
check "with what was done before it" grep -qx '  C:\\Sample\\install.cfg' bad-ini.out
check "and the engine's message" grep -q '^zuvset: .*Q:\\missing\\app.ini' bad-ini.out

# --- failures and usage ---------------------------------------------------------------
while IFS='|' read -r status name args; do
    # shellcheck disable=SC2086
    check "$name" plan_status "$status" $args
done <<'CASES'
1|a missing script|missing.cfg
1|an unreadable set|install.cfg --set nowhere
2|no script|
2|an unknown option|install.cfg --pedantic
2|--base without --set|install.cfg --base disk
2|a relative destination|install.cfg --dest Apps
2|a Windows directory with a trailing backslash|install.cfg --windows C:\WINDOWS\
2|a system directory without a drive|install.cfg --system \WINDOWS\SYSTEM
CASES
check "help names the options" bash -c "'$zuvset' plan --help | grep -q -- --network"

# --- the Windows build under Wine, once -------------------------------------------------
check_on_windows "zuvset.exe plans the same" "$golden/sample-plan.txt" "$win64" zuvset.exe plan install.cfg --set dist

finish
