#!/bin/sh
# Runs a Windows program of the win32 build under Wine: the build's CMAKE_CROSSCOMPILING_EMULATOR.
#
#   wine-run.sh PROGRAM.exe [ARGUMENT...]   run PROGRAM under Wine; its exit code is ours
#   wine-run.sh --prepare [BUILD_DIR]       only make sure the Wine prefix exists and is ready
#
# Every program runs in the build folder's own Wine prefix (BUILD_DIR/wineprefix, 32-bit),
# never in ~/.wine, with Wine's debug output and its offers to install Mono and Gecko turned
# off, and with a fixed locale so that the ANSI code page is 1252 on every machine
# (KORVEL_WINE_LOCALE, such as ja_JP.UTF-8 for code page 932, chooses another: Wine reads it
# when the program starts, and every program it starts keeps it).
# KORVEL_WINE_EXTRA_OVERRIDES adds DLL overrides (e.g. "winmm=n,b") for the program and
# every program it starts: Wine takes them from the environment it was started with, not
# from a variable a program sets for its children.
#
# KORVEL_WINE_XKB_LAYOUT (such as jp) sets the display's X keyboard layout (setxkbmap, Debian's
# x11-xkb-utils) while the program runs, and sets it back to us after: Wine's keyboard follows
# the X keyboard. Only in a seat of its own (a plain seat under its lock), never in seat 0 of
# the plain desktop, which shards share.
#
# KORVEL_WINE_DESKTOP chooses the desktop the program runs in; each has a prefix, a
# session folder and a display of its own (wine-session.sh starts them):
#   plain (or unset)  Xvfb alone: BUILD_DIR/wineprefix, BUILD_DIR/wine-session
#   openbox           Xvfb with the openbox window manager: BUILD_DIR/wineprefix-openbox,
#                     BUILD_DIR/wine-session-openbox
#   virtual           a Wine virtual desktop of 1280x1024 (the prefix's Explorer settings)
#                     on an Xvfb of its own: BUILD_DIR/wineprefix-virtual,
#                     BUILD_DIR/wine-session-virtual
#   monitors          two monitors side by side on one Xvfb screen, the right one primary, so
#                     that the left one lies at negative Windows coordinates (wine-session.sh
#                     sets them up); Wine reads them through Xinerama (the prefix's UseXRandR
#                     is N): BUILD_DIR/wineprefix-monitors, BUILD_DIR/wine-session-monitors
# KORVEL_WINE_SEAT (a number, 0 when unset) picks one of several sessions of the kind, each
# with a prefix, session folder and display of its own: seat N other than 0 adds "-N" to
# both folders' names (BUILD_DIR/wineprefix-2, BUILD_DIR/wine-session-openbox-1).
# The kind goes on to the program as KORVEL_WINE_DESKTOP (plain when it was unset), so that
# a test can tell which desktop it runs in.
#
# The build folder is KORVEL_WINE_BUILD_DIR when set, otherwise the nearest folder above
# PROGRAM (or above the current folder) that holds a CMakeCache.txt.
#
# Display: for seat 0 of the plain desktop DISPLAY when it is set; otherwise (and always for
# every other seat and desktop) the display of the Xvfb that the end-to-end tests' session
# fixture started (wine-session.sh), named in the session folder's "display".
# Console programs also run without any display.
#
# The first use of a new prefix makes it: the first in a build folder builds the template
# prefix (10-20 s), every later one copies it (a second or two); each happens once, under a
# lock, so that programs started side by side (ctest -j) never make a prefix twice.
set -eu

find_build_dir() {
    dir=$1
    while [ -n "$dir" ] && [ "$dir" != / ]; do
        if [ -f "$dir/CMakeCache.txt" ]; then
            printf '%s\n' "$dir"
            return 0
        fi
        dir=$(dirname "$dir")
    done
    return 1
}

absolute_dir() {
    (cd "$1" && pwd -P)
}

if [ $# -lt 1 ]; then
    echo "usage: $0 PROGRAM.exe [ARGUMENT...] | --prepare [BUILD_DIR]" >&2
    exit 64
fi

mode=run
if [ "$1" = --prepare ]; then
    mode=prepare
    shift
    if [ $# -ge 1 ]; then KORVEL_WINE_BUILD_DIR=$1; fi
fi

if [ -n "${KORVEL_WINE_BUILD_DIR:-}" ]; then
    build_dir=$(absolute_dir "$KORVEL_WINE_BUILD_DIR")
elif [ "$mode" = run ] && build_dir=$(find_build_dir "$(absolute_dir "$(dirname "$1")")"); then
    :
elif build_dir=$(find_build_dir "$(pwd -P)"); then
    :
else
    echo "$0: no build folder (CMakeCache.txt) above ${1:-.}; set KORVEL_WINE_BUILD_DIR" >&2
    exit 64
fi

desktop=${KORVEL_WINE_DESKTOP:-plain}
. "$(dirname "$0")/wine-desktop.sh"
wine_desktop "$desktop" "$build_dir"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=${KORVEL_WINE_EXTRA_OVERRIDES:+;$KORVEL_WINE_EXTRA_OVERRIDES}"
export LC_ALL="${KORVEL_WINE_LOCALE:-C.UTF-8}"
unset WINELOADER WINESERVER 2>/dev/null || true

if [ -z "${DISPLAY:-}" ] && [ -s "$session_dir/display" ]; then
    DISPLAY=$(cat "$session_dir/display")
    export DISPLAY
fi

# Builds a prefix once. wineboot runs only for the build folder's template prefix
# (BUILD_DIR/wineprefix-template), which no program ever runs in; every desktop's and seat's
# prefix is a copy of it (then set up for its desktop), so that many seats cost one wineboot.
# A prefix is ready only when its build ran to the end; a half-built one (an interrupted
# first run) is thrown away and built again.
prepare_template() {
    template=$build_dir/wineprefix-template
    [ -f "$template.ready" ] && return 0
    (
        flock 8
        if [ ! -f "$template.ready" ]; then
            rm -rf "$template"
            if ! { WINEPREFIX=$template wineboot --init && WINEPREFIX=$template wineserver --wait; } \
                    >"$template.log" 2>&1; then
                cat "$template.log" >&2
                echo "$0: could not build the Wine prefix $template" >&2
                exit 1
            fi
            : >"$template.ready"
        fi
    ) 8>"$template.lock"
}

prepare_prefix() {
    [ -f "$session_dir/prefix-ready" ] && return 0
    mkdir -p "$session_dir"
    (
        flock 9
        if [ ! -f "$session_dir/prefix-ready" ]; then
            prepare_template
            rm -rf "$WINEPREFIX" "$WINEPREFIX.new"
            if ! { cp -a "$template" "$WINEPREFIX.new" && mv "$WINEPREFIX.new" "$WINEPREFIX"; } \
                    >"$session_dir/prefix.log" 2>&1; then
                cat "$session_dir/prefix.log" >&2
                echo "$0: could not copy the Wine prefix $template to $WINEPREFIX" >&2
                exit 1
            fi
            if [ "$desktop" = virtual ]; then
                # Every program of this prefix opens its windows in one virtual desktop.
                if ! { wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f &&
                       wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f &&
                       wineserver --wait; } >>"$session_dir/prefix.log" 2>&1; then
                    cat "$session_dir/prefix.log" >&2
                    echo "$0: could not set up the virtual desktop in $WINEPREFIX" >&2
                    exit 1
                fi
            fi
            if [ "$desktop" = monitors ]; then
                # Wine's RandR 1.4 reading knows outputs and CRTCs, not the monitors a screen is
                # split into; its Xinerama reading gets those (the X server answers Xinerama
                # with its RandR monitors).
                if ! { wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /d N /f &&
                       wineserver --wait; } >>"$session_dir/prefix.log" 2>&1; then
                    cat "$session_dir/prefix.log" >&2
                    echo "$0: could not turn off XRandR in $WINEPREFIX" >&2
                    exit 1
                fi
            fi
            : >"$session_dir/prefix-ready"
        fi
    ) 9>"$session_dir/prefix.lock"
}

prepare_prefix

if [ "$mode" = prepare ]; then
    exit 0
fi

if [ -n "${KORVEL_WINE_XKB_LAYOUT:-}" ]; then
    if [ "$desktop" = plain ] && [ "${KORVEL_WINE_SEAT:-0}" = 0 ]; then
        echo "$0: KORVEL_WINE_XKB_LAYOUT needs a seat of its own, not seat 0 of the plain desktop" >&2
        exit 64
    fi
    if ! setxkbmap -display "$DISPLAY" "$KORVEL_WINE_XKB_LAYOUT"; then
        echo "$0: setxkbmap could not set the X keyboard to $KORVEL_WINE_XKB_LAYOUT" >&2
        exit 1
    fi
    code=0
    wine "$@" || code=$?
    setxkbmap -display "$DISPLAY" us
    exit "$code"
fi
exec wine "$@"
