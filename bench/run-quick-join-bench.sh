#!/bin/sh
# Runs the quick-join benchmark in a build folder's own Wine session: starts the session
# (a display of its own when DISPLAY is not set, one wineserver), runs
# korvel_quick_join_bench.exe with the arguments given, and ends the session again.
#
#   bench/run-quick-join-bench.sh BUILD_DIR [RUNS [INTERVAL_MS...]]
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
e2e=$here/../tests/e2e

"$e2e/wine-session.sh" start "$build_dir" >/dev/null
trap '"$e2e/wine-session.sh" stop "$build_dir" >/dev/null' EXIT
"$e2e/wine-run.sh" "$build_dir/bench/korvel_quick_join_bench.exe" "$@"
