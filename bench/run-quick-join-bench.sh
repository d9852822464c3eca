#!/bin/sh
# Runs a benchmark in a build folder's own Wine session: starts the session (a display of its
# own when DISPLAY is not set, one wineserver), runs korvel_quick_join_bench.exe (or the
# benchmark named with --program) with the arguments given, and ends the session again.
#
#   bench/run-quick-join-bench.sh BUILD_DIR [RUNS [INTERVAL_MS...]]
#   bench/run-quick-join-bench.sh BUILD_DIR --program korvel_launch_bench.exe [PAIRS]
#
# Starting a session ends whatever Wine programs of that build folder still run, so do not
# run this while CTest runs the same build folder's tests.
set -eu
if [ $# -lt 1 ]; then
    echo "usage: $0 BUILD_DIR [RUNS [INTERVAL_MS...]]" >&2
    exit 64
fi
here=$(cd "$(dirname "$0")" && pwd -P)
build_dir=$(cd "$1" && pwd -P)
shift
program=korvel_quick_join_bench.exe
if [ "${1:-}" = --program ] && [ $# -ge 2 ]; then
    program=$2
    shift 2
fi
e2e=$here/../tests/e2e

"$e2e/wine-session.sh" start "$build_dir" >/dev/null
trap '"$e2e/wine-session.sh" stop "$build_dir" >/dev/null' EXIT
"$e2e/wine-run.sh" "$build_dir/bench/$program" "$@"
