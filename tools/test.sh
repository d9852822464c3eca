#!/usr/bin/env bash
# Builds every preset and runs every test: the unit tests on the host, the same again under
# AddressSanitizer and UndefinedBehaviorSanitizer, the real korvel.exe under Wine, then each
# fuzz target for a minute from its seeds, and last each benchmark in its quick mode.
# Installs what is missing first.
#
# The parts run side by side where they can: the four builds together; the host and
# sanitizer tests as soon as their builds are done; the fuzz targets beside the Wine tests.
# They share one budget of processors (below), so that a small machine is not given more
# work at once than it has processors, whatever the parts' order. Each part writes its
# output to build/test-logs/PART.log, which is printed whole when the part ends (a failed
# part's last). At the end comes how long each part took.
#
#   tools/test.sh            everything
#   KORVEL_TEST_JOBS=N       the budget: at most N processors' work at once (default: the
#                            processors this command may use, nproc, which follows taskset)
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)
tools/install-deps.sh

budget=${KORVEL_TEST_JOBS:-$(nproc)}
if ! [[ $budget =~ ^[1-9][0-9]*$ ]]; then
    echo "KORVEL_TEST_JOBS must be a whole number of at least 1, not '$budget'" >&2
    exit 64
fi
logs=build/test-logs
rm -rf "$logs"
mkdir -p "$logs"

# The budget is a pool of tokens, one a processor. A part takes its share of them before it
# starts, runs with that many jobs at once (ninja -j, ctest --parallel), and gives them back
# when it ends; a part whose share is not free waits. Taking is one part at a time (under a
# lock), so two parts never hold half a share each and wait on each other. A share is:
#   the win32 build              half the budget
#   each other build             a quarter
#   the host and sanitizer tests a quarter each
#   the Wine tests               the budget less the fuzz targets' share
#   the fuzz targets             a third
#   the benchmarks               the whole budget (they run last, alone)
# each at least 1. The Wine tests' cases mostly wait for windows and pauses (measured on 2
# processors: one shard at a time kept a fifth of one processor busy), so that part runs two
# cases for each processor of its share, and at most the 12 its test preset names. Each case
# drives real processes in real time: a machine doing more than it has processors for makes
# them late, not just slow.
share() { local part=$(( budget * $1 / $2 )); echo $(( part < 1 ? 1 : part )); }
win32_build_share=$(share 1 2)
quarter=$(share 1 4)
fuzz_share=$(share 1 3)
win32_test_share=$(( budget - fuzz_share < 1 ? 1 : budget - fuzz_share ))
# tokens N: N of the pool's tokens, to give back.
tokens() { local n; for (( n = 0; n < $1; n++ )); do printf t; done; }

pool=$logs/processors
mkfifo "$pool.fifo"
exec 7<>"$pool.fifo"
rm "$pool.fifo"
tokens "$budget" >&7
: >"$pool.lock"

declare -A part_start part_end part_code
parts=()

now() { date +%s; }

# run_part NAME SHARE COMMAND...: runs COMMAND in the background holding SHARE tokens, its
# output to NAME's log. COMMAND finds its share in $jobs. The part's time is counted from
# when it got its share.
run_part() {
    local name=$1 tokens=$2
    shift 2
    parts+=("$name")
    (
        code=0 taken=
        { flock 8; read -r -N "$tokens" -u 7 taken; } 8<"$pool.lock"
        now >"$logs/$name.start"
        echo "$tokens" >"$logs/$name.jobs"
        jobs=$tokens "$@" >"$logs/$name.log" 2>&1 || code=$?
        tokens "$tokens" >&7
        echo "$code" >"$logs/$name.code"
        now >"$logs/$name.end"
        exit "$code"
    ) &
    eval "pid_${name//-/_}=$!"
}

# wait_part NAME: waits for NAME, prints its log, records its time; false when it failed.
wait_part() {
    local name=$1 pid
    eval "pid=\$pid_${name//-/_}"
    wait "$pid" || true
    part_code[$name]=$(cat "$logs/$name.code" 2>/dev/null || echo 1)
    part_start[$name]=$(cat "$logs/$name.start" 2>/dev/null || now)
    part_end[$name]=$(cat "$logs/$name.end" 2>/dev/null || now)
    echo "=== $name ($(( part_end[$name] - part_start[$name] )) s, $(cat "$logs/$name.jobs" 2>/dev/null || echo ?) processors, exit ${part_code[$name]}) ==="
    cat "$logs/$name.log"
    [ "${part_code[$name]}" = 0 ]
}

preset_build() { cmake --preset "$1" && cmake --build --preset "$1" --parallel "$jobs"; }
preset_test() { ctest --preset "$1" --parallel "$jobs"; }
# The benchmarks' quick mode, one after another (each starts a Wine session of its own).
benchmarks() {
    local target
    for target in run_launch_bench_quick run_quick_join_bench_quick run_watch_bench_quick; do
        echo "--- $target"
        cmake --build --preset win32 --target "$target"
    done
}

failed=()
note() { failed+=("$1"); }

export -f preset_build preset_test benchmarks
run_part build-win32 "$win32_build_share" preset_build win32
run_part build-fuzz "$quarter" preset_build fuzz
run_part host "$quarter" bash -c 'preset_build host && preset_test host'
run_part asan "$quarter" bash -c 'preset_build asan && preset_test asan'

wait_part build-win32 || note build-win32
if [ "${part_code[build-win32]}" = 0 ]; then
    run_part win32 "$win32_test_share" bash -c 'cases=$(( 2 * jobs > 12 ? 12 : 2 * jobs )); ctest --preset win32 --parallel "$cases"'
fi
wait_part build-fuzz || note build-fuzz
if [ "${part_code[build-fuzz]}" = 0 ]; then
    run_part fuzz "$fuzz_share" preset_test fuzz
fi
wait_part host || note host
wait_part asan || note asan
if [ "${part_code[build-win32]}" = 0 ]; then wait_part win32 || note win32; fi
if [ "${part_code[build-fuzz]}" = 0 ]; then wait_part fuzz || note fuzz; fi
if [ "${part_code[build-win32]}" = 0 ]; then
    run_part benchmarks "$budget" benchmarks
    wait_part benchmarks || note benchmarks
fi

echo
echo "How long each part took (they overlap; a budget of $budget processors; the whole run: $(( $(now) - started )) s):"
for name in "${parts[@]}"; do
    printf '  %-12s %4d s  %3s processors  %s\n' "$name" "$(( part_end[$name] - part_start[$name] ))" \
        "$(cat "$logs/$name.jobs" 2>/dev/null || echo ?)" \
        "$([ "${part_code[$name]}" = 0 ] && echo passed || echo FAILED)"
done
if [ ${#failed[@]} -ne 0 ]; then
    echo "FAILED: ${failed[*]}"
    exit 1
fi
echo "Every part passed."
