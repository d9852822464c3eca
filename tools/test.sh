#!/usr/bin/env bash
# Builds every preset and runs every test: the unit tests on the host, the same again under
# AddressSanitizer and UndefinedBehaviorSanitizer, the real korvel.exe under Wine, then each
# fuzz target for a minute from its seeds, and last each benchmark in its quick mode.
# Installs what is missing first.
#
# The parts run side by side where they can: the four builds together; the host and
# sanitizer tests as soon as their builds are done; the fuzz targets beside the Wine tests.
# Each part writes its output to build/test-logs/PART.log, which is printed whole when the
# part ends (a failed part's last). At the end comes how long each part took.
#
#   tools/test.sh            everything
#   KORVEL_TEST_JOBS=N       at most N tests of a preset at a time (default: the processors)
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)
tools/install-deps.sh

jobs=${KORVEL_TEST_JOBS:-$(nproc)}
logs=build/test-logs
rm -rf "$logs"
mkdir -p "$logs"

declare -A part_start part_end part_code
parts=()

now() { date +%s; }

# run_part NAME COMMAND...: runs COMMAND in the background, its output to NAME's log.
run_part() {
    local name=$1
    shift
    parts+=("$name")
    part_start[$name]=$(now)
    (
        code=0
        "$@" >"$logs/$name.log" 2>&1 || code=$?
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
    part_end[$name]=$(cat "$logs/$name.end" 2>/dev/null || now)
    echo "=== $name ($(( part_end[$name] - part_start[$name] )) s, exit ${part_code[$name]}) ==="
    cat "$logs/$name.log"
    [ "${part_code[$name]}" = 0 ]
}

preset_build() { cmake --preset "$1" && cmake --build --preset "$1"; }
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

run_part build-win32 preset_build win32
run_part build-fuzz preset_build fuzz
run_part host bash -c "$(declare -f preset_build preset_test); jobs=$jobs; preset_build host && preset_test host"
run_part asan bash -c "$(declare -f preset_build preset_test); jobs=$jobs; preset_build asan && preset_test asan"

wait_part build-win32 || note build-win32
if [ "${part_code[build-win32]}" = 0 ]; then
    run_part win32 bash -c "$(declare -f preset_test); jobs=$jobs; preset_test win32"
fi
wait_part build-fuzz || note build-fuzz
if [ "${part_code[build-fuzz]}" = 0 ]; then
    run_part fuzz bash -c "$(declare -f preset_test); jobs=$jobs; preset_test fuzz"
fi
wait_part host || note host
wait_part asan || note asan
if [ "${part_code[build-win32]}" = 0 ]; then wait_part win32 || note win32; fi
if [ "${part_code[build-fuzz]}" = 0 ]; then wait_part fuzz || note fuzz; fi
if [ "${part_code[build-win32]}" = 0 ]; then
    run_part benchmarks bash -c "$(declare -f benchmarks); benchmarks"
    wait_part benchmarks || note benchmarks
fi

echo
echo "How long each part took (they overlap; the whole run: $(( $(now) - started )) s):"
for name in "${parts[@]}"; do
    printf '  %-12s %4d s  %s\n' "$name" "$(( part_end[$name] - part_start[$name] ))" \
        "$([ "${part_code[$name]}" = 0 ] && echo passed || echo FAILED)"
done
if [ ${#failed[@]} -ne 0 ]; then
    echo "FAILED: ${failed[*]}"
    exit 1
fi
echo "Every part passed."
