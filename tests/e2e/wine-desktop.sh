# Sourced by wine-run.sh and wine-session.sh: the Wine session of one desktop of the
# end-to-end tests, so that both scripts find the same prefix and session folder.
#
#   wine_desktop DESKTOP BUILD_DIR   sets session_dir and WINEPREFIX for DESKTOP (plain,
#                                    openbox, virtual or monitors) and seat KORVEL_WINE_SEAT (a number,
#                                    0 when unset), and exports KORVEL_WINE_DESKTOP; exits
#                                    with 64 for any other name or seat
#
# A seat is one desktop of a kind with its own prefix, session folder and Xvfb, so that
# cases which drive the pointer and the keyboard can run side by side, one at a time in each
# seat. Seat 0 of the plain desktop is the shared session of the cases that need no desktop
# of their own, and the only one that may use a DISPLAY already set; every other seat gets
# an Xvfb of its own.
wine_desktop() {
    seat=${KORVEL_WINE_SEAT:-0}
    case $seat in
    '' | *[!0-9]*)
        echo "$0: the seat (KORVEL_WINE_SEAT) must be a number, not \"$seat\"" >&2
        exit 64
        ;;
    esac
    case $1 in
    plain)
        session_dir=$2/wine-session
        export WINEPREFIX="$2/wineprefix"
        ;;
    openbox | virtual | monitors)
        session_dir=$2/wine-session-$1
        export WINEPREFIX="$2/wineprefix-$1"
        ;;
    *)
        echo "$0: the desktop (KORVEL_WINE_DESKTOP) must be plain, openbox, virtual or monitors, not \"$1\"" >&2
        exit 64
        ;;
    esac
    if [ "$seat" != 0 ]; then
        session_dir=$session_dir-$seat
        WINEPREFIX=$WINEPREFIX-$seat
    fi
    if [ "$1" != plain ] || [ "$seat" != 0 ]; then
        # Never the caller's own display: a display, a window manager or a virtual desktop
        # of the tests' own, on their own Xvfb.
        unset DISPLAY
    fi
    export KORVEL_WINE_DESKTOP=$1
    export KORVEL_WINE_SEAT=$seat
}
