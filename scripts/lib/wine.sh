# Wine for the Windows suites, the end-to-end runs and the demo: a private
# prefix under the build tree (made once, then reused), its own virtual
# display and a persistent wineserver. Source this file, then:
#   wine_setup BUILD_DIR [host-display]
#                          prepare and start everything (stopped again on exit);
#                          with host-display the programs show on $DISPLAY,
#                          the user's own screen, instead of a virtual one
#   wine_run EXE ARGS...   run a Windows program (exit code = program's & 0xff)
#   wine_use_dpi DPI       go on in a copy of the prefix whose screen has DPI
#                          dots per inch (96, 120, 144, 192...), for instance:
#                              wine_setup "$ZUV_BUILD/win64"
#                              wine_use_dpi 144
#                              wine install.exe ...   # at 150 %
#                              wine_use_dpi 96        # back to the prefix
# Settings that make runs repeatable: Wine's own fonts plus Liberation
# replacements, Managed=N (no window manager here), no crash dialog, real
# user folders instead of links into $HOME.
#
# Screen DPI: this Wine (8.0) takes the screen's dots per inch from the
# registry value LogPixels (HKCU\Control Panel\Desktop, or HKLM\System\
# CurrentControlSet\Hardware Profiles\Current\Software\Fonts) when a
# program starts; GetDeviceCaps(LOGPIXELSY), the system metrics and the
# system's fonts follow it. wine_use_dpi never changes the prepared prefix,
# which the other suites share at 96: other DPIs run in one copy of it,
# $WINE_ROOT/prefix-dpi (made once, in about 2 s), whose LogPixels it sets.
# The copy's wineserver is not persistent: it ends with the copy's last
# program. The display stays as it is (1024 x 768, which is 683 x 512 design
# pixels at 144 dpi).

wine_setup() {
    local build_dir
    build_dir=$(cd "$1" && pwd)
    export WINE_ROOT="$build_dir/wine"
    export WINEPREFIX="$WINE_ROOT/prefix"
    export HOME="$WINE_ROOT/home"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
    export WINEARCH=win64
    mkdir -p "$HOME"
    trap wine_teardown EXIT
    if [ "${2:-}" != host-display ]; then
        _wine_start_display || return 1
    fi
    if [ ! -f "$WINEPREFIX/.zuv-ready" ]; then
        _wine_make_prefix
    fi
    # The user's screen has a window manager, which should manage Wine's
    # windows; the virtual one has none. The prefix remembers which it was
    # last set up for.
    local marker="$WINEPREFIX/.zuv-host-display"
    if [ "${2:-}" = host-display ] && [ ! -f "$marker" ]; then
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d Y /f >/dev/null 2>&1 && touch "$marker"
    elif [ "${2:-}" != host-display ] && [ -f "$marker" ]; then
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 && rm -f "$marker"
    fi
    wineserver -p
}

wine_run() {
    wine "$@"
}

# A clean copy of the prepared prefix, for a test that needs a machine of
# its own. Prints the new prefix's path.
wine_fresh_prefix() {
    local target=$1
    rm -rf "$target"
    cp -a "$WINEPREFIX" "$target"
    printf '%s\n' "$target"
}

wine_use_dpi() {  # wine_use_dpi DPI
    local dpi=$1 target
    [ -n "${WINE_ROOT:-}" ] || { echo "wine_use_dpi: run wine_setup first" >&2; return 1; }
    case $dpi in
        '' | *[!0-9]*) echo "wine_use_dpi: \"$dpi\" is no number of dots per inch" >&2; return 1 ;;
    esac
    target="$WINE_ROOT/prefix"
    if [ "$dpi" -ne 96 ]; then
        target="$WINE_ROOT/prefix-dpi"
        if [ ! -f "$target/.zuv-ready" ]; then
            rm -rf "$target"
            cp -a "$WINE_ROOT/prefix" "$target" || return 1
        fi
        local key
        for key in 'HKCU\Control Panel\Desktop' \
            'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
            WINEPREFIX=$target wine reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 ||
                { echo "wine_use_dpi: cannot set LogPixels in $target" >&2; return 1; }
        done
    fi
    export WINEPREFIX=$target
}

wine_teardown() {
    local prefix
    for prefix in ${WINE_ROOT:+"$WINE_ROOT/prefix" "$WINE_ROOT/prefix-dpi"}; do
        if [ -d "$prefix" ]; then
            WINEPREFIX=$prefix wineserver -k 2>/dev/null
            WINEPREFIX=$prefix wineserver -w 2>/dev/null
        fi
    done
    if [ -n "${WINE_XVFB_PID:-}" ]; then
        kill "$WINE_XVFB_PID" 2>/dev/null
        wait "$WINE_XVFB_PID" 2>/dev/null
        WINE_XVFB_PID=
    fi
}

_wine_start_display() {
    local fifo="$WINE_ROOT/displayfd"
    rm -f "$fifo"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    WINE_XVFB_PID=$!
    local number
    read -r -t 20 number <"$fifo"
    rm -f "$fifo"
    if [ -z "$number" ]; then
        echo "wine: the virtual display did not start" >&2
        return 1
    fi
    export DISPLAY=":$number"
}

_wine_make_prefix() {
    rm -rf "$WINEPREFIX"
    echo "wine: preparing a prefix in $WINEPREFIX (once)" >&2
    wineboot -i >/dev/null 2>&1
    wineserver -w
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    local reg="$WINE_ROOT/settings.reg"
    cat >"$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Times New Roman"="Liberation Serif"
"Arial"="Liberation Sans"
"Courier New"="Liberation Mono"
"Impact"="Liberation Sans Narrow"

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
REG
    wine regedit /S "$(winepath -w "$reg")" >/dev/null 2>&1
    wineserver -w
    local user_dir
    for user_dir in "$WINEPREFIX"/drive_c/users/*/; do
        local entry
        for entry in "$user_dir"*; do
            if [ -L "$entry" ]; then
                rm "$entry"
                mkdir -p "$entry"
            fi
        done
    done
    touch "$WINEPREFIX/.zuv-ready"
}
