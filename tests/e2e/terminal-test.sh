#!/bin/sh
# korvel-explain.exe and korvel-calibrate.exe run under Wine from a Linux terminal, as the
# guide's Wine commands run them: Wine gives each a console on the terminal whose window is
# never shown, and the terminal stays open after them, so each must end by itself without
# asking for Enter. The terminal is a pseudo-terminal from script(1); each run is bounded.
#
#   terminal-test.sh BUILD_DIR
set -eu

build_dir=$(cd "$1" && pwd -P)
here=$(cd "$(dirname "$0")" && pwd -P)
scratch=$build_dir/terminal-test
rm -rf "$scratch"
mkdir -p "$scratch/game"
printf '[USER_INFO]\r\nUSER_NAME=Rookie\r\n' >"$scratch/game/korvel.ini"
folder="Z:$(printf '%s' "$scratch/game" | tr / '\\')"
failures=0

# What the terminal shows, without Wine's cursor sequences and without blanks (Wine moves the
# cursor over a blank instead of writing it), to search in.
plain() {
    sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' "$1" | tr -d ' \r\n'
}

# run NAME EXPECTED_CODE EXPECTED_TEXT PROGRAM [ARGUMENT...]
run() {
    name=$1 expected=$2 text=$3
    shift 3
    log=$scratch/$name.txt
    command="$here/wine-run.sh"
    for word in "$@"; do command="$command '$word'"; done
    code=0
    timeout 60 script -qec "$command" /dev/null </dev/null >"$log" 2>&1 || code=$?
    if [ "$code" = 124 ]; then
        echo "FAIL $name: still running after 60 s (waiting for Enter in a terminal?)"
        failures=$((failures + 1))
    elif [ "$code" != "$expected" ]; then
        echo "FAIL $name: exit code $code, expected $expected"
        failures=$((failures + 1))
    elif ! plain "$log" | grep -qF "$(printf '%s' "$text" | tr -d ' ')"; then
        echo "FAIL $name: no \"$text\" in what it printed"
        failures=$((failures + 1))
    elif plain "$log" | grep -qF "PressEnter"; then
        echo "FAIL $name: it asked for Enter"
        failures=$((failures + 1))
    else
        echo "ok   $name: ended by itself with $code"
    fi
    [ "$failures" = 0 ] || cat "$log"
}

run explain 0 "What korvel does: start the game" "$build_dir/korvel-explain.exe" --dir "$folder" -- +joinServer 10.0.0.5
run explain_as_the_game 0 "Started in the game's place" "$build_dir/korvel-explain.exe" +joinServer 10.0.0.5
run calibrate 1 "no game window" "$build_dir/korvel-calibrate.exe" --dir "$folder"

echo "$failures failed"
[ "$failures" = 0 ]
