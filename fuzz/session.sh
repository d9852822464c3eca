#!/usr/bin/env bash
# A longer fuzz session than the minute each target gets in tools/test.sh.
#
#   fuzz/session.sh [executions [workers [target...]]]
#
# Builds the fuzz preset, then runs each target (default: all of them, one after the other) for
# about the given number of executions (default 10000000), split over the given number of
# worker processes (default: half the cores). Each target keeps its corpus in
# build/fuzz/session/<target>/corpus (started from fuzz/corpus/<target>, grown by every
# session), its worker logs beside it, and any failing input as
# build/fuzz/session/<target>/crash-... . Prints the executions reached and exits non-zero
# when a target found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."

executions=${1:-10000000}
workers=${2:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}
shift $(( $# < 2 ? $# : 2 ))
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(rewrite settings typist run explain settings_write console_wrap)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

status=0
for target in "${targets[@]}"; do
    dir="build/fuzz/session/$target"
    mkdir -p "$dir/corpus" "$dir/logs"
    cp -n "fuzz/corpus/$target"/* "$dir/corpus/"
    rm -f "$dir"/logs/fuzz-*.log
    started=$(date +%s)
    set +e
    (cd "$dir/logs" && "../../../fuzz/${target}_fuzz" -jobs="$workers" -workers="$workers" \
        -runs=$(( executions / workers + 1 )) -timeout=10 -use_value_profile=1 -print_final_stats=1 \
        -artifact_prefix="../" ../corpus >/dev/null 2>&1)
    result=$?
    set -e
    reached=$(cat "$dir"/logs/fuzz-*.log | awk '/^stat::number_of_executed_units:/ { sum += $2 } END { print sum + 0 }')
    echo "$target: $reached executions in $(( $(date +%s) - started )) s, corpus $(ls "$dir/corpus" | wc -l) inputs"
    if [ $result -ne 0 ] || ls "$dir"/crash-* "$dir"/leak-* "$dir"/timeout-* "$dir"/oom-* >/dev/null 2>&1; then
        echo "$target: FAULT, see $dir/logs/ and the inputs in $dir/"
        status=1
    fi
done
exit $status
