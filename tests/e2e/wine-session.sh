#!/bin/sh
# Starts and ends the Wine session the end-to-end tests run in (CTest's set-up and clean-up
# fixture tests call it).
#
#   wine-session.sh start BUILD_DIR [DESKTOP [SEAT]]   build the Wine prefix if needed,
#                                     start a display when DISPLAY is not set, and keep a
#                                     wineserver running
#   wine-session.sh stop BUILD_DIR [DESKTOP [SEAT]]    end that wineserver (and every Wine
#                                     process of the prefix) and the display started by "start"
#
# DESKTOP (default: KORVEL_WINE_DESKTOP, else plain) is the kind of desktop, each with its
# own prefix, session folder and display (see wine-run.sh): "plain", Xvfb alone; "openbox",
# Xvfb with the openbox window manager, started here before any Wine program; "virtual", a
# Wine virtual desktop on an Xvfb of its own; "monitors", two monitors of 1280x1024 side by
# side on one Xvfb screen of 2560x1024 (RandR monitors set here with xrandr, Debian's
# x11-xserver-utils), the right one primary, so that Wine puts the left one at (-1280, 0).
# SEAT (default: KORVEL_WINE_SEAT, else 0) picks one of several sessions of that kind, each
# with a prefix and display of its own, so that several can run side by side
# (wine-desktop.sh). Only seat 0 of the plain desktop uses a DISPLAY that is already set;
# every other seat always gets an Xvfb of its own.
#
# The display is an Xvfb of our own on a display number that Xvfb itself finds free
# (-displayfd), so that several builds and test runs can share a machine. Its number goes to
# the session folder's "display", where wine-run.sh picks it up, and its process id to
# "xvfb.pid" there (openbox's to "openbox.pid"), by which "stop" ends exactly those
# processes.
set -eu

if [ $# -lt 2 ] || [ $# -gt 4 ] || { [ "$1" != start ] && [ "$1" != stop ]; }; then
    echo "usage: $0 start|stop BUILD_DIR [plain|openbox|virtual|monitors [SEAT]]" >&2
    exit 64
fi
action=$1
build_dir=$(cd "$2" && pwd -P)
desktop=${3:-${KORVEL_WINE_DESKTOP:-plain}}
if [ $# -ge 4 ]; then KORVEL_WINE_SEAT=$4; fi
here=$(cd "$(dirname "$0")" && pwd -P)
. "$(dirname "$0")/wine-desktop.sh"
wine_desktop "$desktop" "$build_dir"
mkdir -p "$session_dir"

export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# Ends the process named in pid_file, if it still runs the program given.
stop_recorded() {
    pid_file=$1
    program=$2
    if [ -s "$pid_file" ]; then
        pid=$(cat "$pid_file")
        if [ -r "/proc/$pid/cmdline" ] && tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q "^$program "; then
            kill "$pid" 2>/dev/null || true
            tries=0
            while kill -0 "$pid" 2>/dev/null && [ $tries -lt 50 ]; do
                sleep 0.1
                tries=$((tries + 1))
            done
            kill -9 "$pid" 2>/dev/null || true
        fi
    fi
    rm -f "$pid_file"
}

# Ends the window manager and the Xvfb a previous "start" left, if they are still those.
stop_display() {
    stop_recorded "$session_dir/openbox.pid" openbox
    stop_recorded "$session_dir/xvfb.pid" Xvfb
    rm -f "$session_dir/display" "$session_dir/xvfb.displayfd" "$session_dir/openbox.started"
}

# Starts openbox on the session's display and waits until it manages the screen (it runs
# its --startup command then).
start_window_manager() {
    if ! command -v openbox >/dev/null 2>&1; then
        echo "$0: the openbox desktop needs openbox (apt-get install openbox)" >&2
        stop_display
        exit 1
    fi
    started=$session_dir/openbox.started
    rm -f "$started"
    DISPLAY=$(cat "$session_dir/display") setsid openbox --sm-disable --startup "touch '$started'" \
        </dev/null >"$session_dir/openbox.log" 2>&1 &
    echo $! >"$session_dir/openbox.pid"
    tries=0
    while [ ! -f "$started" ]; do
        if ! kill -0 "$(cat "$session_dir/openbox.pid")" 2>/dev/null || [ $tries -ge 100 ]; then
            cat "$session_dir/openbox.log" >&2
            echo "$0: openbox did not start" >&2
            stop_display
            exit 1
        fi
        sleep 0.1
        tries=$((tries + 1))
    done
    echo "started openbox on display $(cat "$session_dir/display") (pid $(cat "$session_dir/openbox.pid"))"
}

# Splits the session's screen into two monitors, LEFT at the screen's x 0 and RIGHT, the
# primary, at x 1280: Windows puts its primary monitor at (0, 0), so LEFT lies at (-1280, 0).
# RIGHT takes the screen's one output, which thereby has no monitor of its own beside them.
split_monitors() {
    if ! command -v xrandr >/dev/null 2>&1; then
        echo "$0: the monitors desktop needs xrandr (apt-get install x11-xserver-utils)" >&2
        stop_display
        exit 1
    fi
    display=$(cat "$session_dir/display")
    output=$(DISPLAY=$display xrandr --query | sed -n 's/^\([^ ]*\) connected.*/\1/p' | head -n 1)
    if ! { DISPLAY=$display xrandr --setmonitor '*RIGHT' 1280/338x1024/271+1280+0 "$output" &&
           DISPLAY=$display xrandr --setmonitor LEFT 1280/338x1024/271+0+0 none &&
           DISPLAY=$display xrandr --listmonitors; } >"$session_dir/monitors.log" 2>&1 ||
           ! grep -q '^Monitors: 2$' "$session_dir/monitors.log"; then
        cat "$session_dir/monitors.log" >&2
        echo "$0: could not split the display into two monitors" >&2
        stop_display
        exit 1
    fi
    echo "split display $(cat "$session_dir/display") into two monitors, the right one primary"
}

stop_wineserver() {
    if [ -d "$WINEPREFIX" ]; then
        wineserver -k 2>/dev/null || true
    fi
}

# The desktop's process (explorer.exe /desktop) is not among the helpers that stay: it ends
# a moment after the last program that used the desktop has, and the next program that asks
# for a window starts it again as its own child. A case's program would then own it (a
# korvel looking for the game window would have explorer.exe in its job of processes), and
# whether it does would hang on how busy the machine is between two cases. So the desktop is
# held open from here until the session ends, as a player's desktop always is, by a program
# with no window (desktop_holder.cpp), started here in a session of its own with every stream
# redirected; "stop" ends it with the rest of the prefix's programs.
hold_desktop() {
    holder=$build_dir/tests/e2e/korvel_desktop_holder.exe
    if [ ! -f "$holder" ]; then
        echo "$0: no $holder (build the win32 preset first)" >&2
        exit 1
    fi
    log=$session_dir/desktop-holder.log
    : >"$log"
    KORVEL_WINE_BUILD_DIR=$build_dir setsid "$here/wine-run.sh" "$holder" </dev/null >"$log" 2>&1 &
    tries=0
    while ! grep -q '^desktop held' "$log" 2>/dev/null; do
        if [ $tries -ge 300 ]; then
            cat "$log" >&2
            echo "$0: the desktop holder did not start" >&2
            exit 1
        fi
        sleep 0.1
        tries=$((tries + 1))
    done
}

start_display() {
    stop_display
    if [ -n "${DISPLAY:-}" ]; then
        echo "using DISPLAY=$DISPLAY"
        return 0
    fi
    if ! command -v Xvfb >/dev/null 2>&1; then
        echo "$0: DISPLAY is not set and Xvfb is not installed (apt-get install xvfb)" >&2
        exit 1
    fi
    fd_file=$session_dir/xvfb.displayfd
    : >"$fd_file"
    # In a session of its own and with every stream redirected, so that CTest does not wait
    # for it when this fixture test ends.
    # The monitors desktop's Xvfb keeps its monitors when its last client leaves (-noreset).
    if [ "$desktop" = monitors ]; then
        screen=2560x1024x24 noreset=-noreset
    else
        screen=1280x1024x24 noreset=
    fi
    setsid Xvfb -displayfd 3 -screen 0 $screen $noreset -nolisten tcp \
        3>"$fd_file" </dev/null >"$session_dir/xvfb.log" 2>&1 &
    echo $! >"$session_dir/xvfb.pid"
    tries=0
    while ! grep -q '^[0-9][0-9]*$' "$fd_file" 2>/dev/null; do
        if ! kill -0 "$(cat "$session_dir/xvfb.pid")" 2>/dev/null || [ $tries -ge 100 ]; then
            cat "$session_dir/xvfb.log" >&2
            echo "$0: Xvfb did not start" >&2
            stop_display
            exit 1
        fi
        sleep 0.1
        tries=$((tries + 1))
    done
    echo ":$(head -n 1 "$fd_file")" >"$session_dir/display"
    echo "started Xvfb on display $(cat "$session_dir/display") (pid $(cat "$session_dir/xvfb.pid"))"
    if [ "$desktop" = openbox ]; then start_window_manager; fi
    if [ "$desktop" = monitors ]; then split_monitors; fi
}

case $action in
start)
    start_display
    "$here/wine-run.sh" --prepare "$build_dir"
    # A lingering server of an earlier call (e.g. test discovery) is ended first: one that
    # keeps running is started fresh, so that it sees this session's display.
    stop_wineserver
    wineserver -p </dev/null >"$session_dir/wineserver.log" 2>&1
    # The first program of a session brings up Wine's own helpers, which stay until the
    # session ends: services.exe, rpcss.exe, plugplay.exe, winedevice.exe. Started here,
    # they hold this log open; started by a test's program, they would inherit that test's
    # output pipe, and CTest would wait for it until the time limit.
    # The program run turns off the crash dialog, which would wait for an answer.
    if ! KORVEL_WINE_BUILD_DIR=$build_dir "$here/wine-run.sh" reg add 'HKCU\Software\Wine\WineDbg' \
            /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >"$session_dir/helpers.log" 2>&1; then
        cat "$session_dir/helpers.log" >&2
        echo "$0: Wine does not run programs in $WINEPREFIX" >&2
        exit 1
    fi
    hold_desktop
    echo "wineserver running for $WINEPREFIX ($desktop desktop, seat $seat)"
    ;;
stop)
    stop_wineserver
    stop_display
    echo "Wine session ended"
    ;;
esac
