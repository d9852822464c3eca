#!/bin/sh
# Writes the list of a GoogleTest program's cases (its --gtest_list_tests) under Wine, for
# shards.cmake to read when CTest starts. Run by the build whenever the program is linked, so
# that CTest itself starts no Wine program to learn the cases.
#
#   list-cases.sh BUILD_DIR PROGRAM.exe LIST_FILE
#
# Runs in seat 0 of the plain desktop (the program only prints its list: no display is
# needed); the first run in a new build folder builds that prefix. The list is replaced whole,
# and only when the program listed its cases.
set -eu
if [ $# -ne 3 ]; then
    echo "usage: $0 BUILD_DIR PROGRAM.exe LIST_FILE" >&2
    exit 64
fi
here=$(cd "$(dirname "$0")" && pwd -P)
unset KORVEL_WINE_DESKTOP KORVEL_WINE_SEAT KORVEL_WINE_EXTRA_OVERRIDES
export KORVEL_WINE_BUILD_DIR=$1
list=$3
if ! "$here/wine-run.sh" "$2" --gtest_list_tests >"$list.new" 2>"$list.err" </dev/null; then
    cat "$list.new" "$list.err" >&2
    echo "$0: $2 did not list its cases" >&2
    rm -f "$list.new"
    exit 1
fi
if ! grep -q '^  ' "$list.new"; then
    cat "$list.new" "$list.err" >&2
    echo "$0: $2 listed no case" >&2
    rm -f "$list.new"
    exit 1
fi
mv -f "$list.new" "$list"
rm -f "$list.err"
