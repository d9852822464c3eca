#!/bin/sh
# Runs one shard of the end-to-end cases (shards.cmake registers them): the test program under
# Wine, once, with the shard's cases as its filter, in the shard's desktop.
#
#   run-shard.sh NAME BUILD_DIR DESKTOP PROGRAM.exe FILTER
#
# DESKTOP "shared" runs in seat 0 of the plain desktop, side by side with other shards, where
# the stand-ins refuse to show a window with the game's mark (KORVEL_E2E_SHARED_DESKTOP).
# plain, openbox, virtual and monitors run in one seat of that desktop, the one CTest's resource
# allocation gave the test (CTEST_RESOURCE_GROUP_0_<DESKTOP>_DESKTOPS, "id:seatN,slots:1");
# without an allocation (a CTest run without the resource file) in seat 1 of plain, seat 0 of
# the others. A lock on the seat keeps it to one shard at a time whatever CTest does.
#
# KORVEL_E2E_CASES, when set, takes the place of the shard's filter: the way to run one case
# of the shard again alone, which this script prints for every case that failed.
set -u
if [ $# -ne 5 ]; then
    echo "usage: $0 NAME BUILD_DIR shared|plain|openbox|virtual|monitors PROGRAM.exe FILTER" >&2
    exit 64
fi
name=$1 build_dir=$2 desktop=$3 program=$4 filter=$5
here=$(cd "$(dirname "$0")" && pwd -P)
if [ -n "${KORVEL_E2E_CASES:-}" ]; then filter=$KORVEL_E2E_CASES; fi

lock=
case $desktop in
shared)
    # No stand-in shows a window with the game's mark here (game_record.h): another shard's
    # korvel, side by side in this desktop, could find it.
    export KORVEL_WINE_DESKTOP=plain KORVEL_WINE_SEAT=0 KORVEL_E2E_SHARED_DESKTOP=1
    ;;
plain | openbox | virtual | monitors)
    variable=CTEST_RESOURCE_GROUP_0_$(printf '%s' "$desktop" | tr a-z A-Z)_DESKTOPS
    eval "allocation=\${$variable:-}"
    seat=$(printf '%s' "$allocation" | sed -n 's/^id:seat\([0-9][0-9]*\),.*/\1/p')
    if [ -z "$seat" ]; then
        if [ "$desktop" = plain ]; then seat=1; else seat=0; fi
    fi
    export KORVEL_WINE_DESKTOP=$desktop KORVEL_WINE_SEAT=$seat
    lock=$build_dir/wine-seat-$desktop-$seat.lock
    ;;
*)
    echo "$0: no desktop \"$desktop\" (shared, plain, openbox, virtual or monitors)" >&2
    exit 64
    ;;
esac
export KORVEL_WINE_BUILD_DIR=$build_dir

# The output goes to a file, not a pipe: Wine's helper processes may hold a pipe open long
# after the program ended.
log=$build_dir/e2e-logs/$(printf '%s' "$name" | tr -c 'A-Za-z0-9._\n-' '_').log
mkdir -p "$build_dir/e2e-logs"
echo "$name: $KORVEL_WINE_DESKTOP desktop, seat $KORVEL_WINE_SEAT"
code=0
if [ -n "$lock" ]; then
    flock "$lock" "$here/wine-run.sh" "$program" "--gtest_filter=$filter" </dev/null >"$log" 2>&1 || code=$?
else
    "$here/wine-run.sh" "$program" "--gtest_filter=$filter" </dev/null >"$log" 2>&1 || code=$?
fi
cat "$log"

# A filter that matched nothing proves nothing.
if [ "$code" = 0 ] && ! grep -q '^\[==========\] [1-9][0-9]* tests\{0,1\} from .* ran\.' "$log"; then
    echo "$name: no case ran (filter $filter)"
    code=1
fi
if [ "$code" != 0 ]; then
    pattern=$(printf '%s' "$name" | sed 's/[].[^$*+?(){}|\\]/\\&/g')
    echo
    echo "Re-run this shard:   ctest --preset win32 -R '^$pattern\$'"
    grep '^\[  FAILED  \] [^ ]*\.[^ ]*' "$log" | sed 's/^\[  FAILED  \] \([^ ,]*\).*/\1/' | sort -u |
        while read -r case_name; do
            echo "Re-run $case_name alone:"
            echo "    KORVEL_E2E_CASES='$case_name' ctest --preset win32 -R '^$pattern\$'"
        done
fi
exit "$code"
