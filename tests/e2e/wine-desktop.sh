# Sourced by wine-run.sh and wine-session.sh: the Wine session of one desktop of the
# end-to-end tests, so that both scripts find the same prefix and session folder.
#
#   wine_desktop DESKTOP BUILD_DIR   sets session_dir and WINEPREFIX for DESKTOP (plain,
#                                    openbox or virtual) and exports KORVEL_WINE_DESKTOP;
#                                    exits with 64 for any other name
wine_desktop() {
    case $1 in
    plain)
        session_dir=$2/wine-session
        export WINEPREFIX="$2/wineprefix"
        ;;
    openbox | virtual)
        session_dir=$2/wine-session-$1
        export WINEPREFIX="$2/wineprefix-$1"
        # Never the caller's own display: a window manager or a virtual desktop of the
        # tests' own, on their own Xvfb.
        unset DISPLAY
        ;;
    *)
        echo "$0: the desktop (KORVEL_WINE_DESKTOP) must be plain, openbox or virtual, not \"$1\"" >&2
        exit 64
        ;;
    esac
    export KORVEL_WINE_DESKTOP=$1
}
