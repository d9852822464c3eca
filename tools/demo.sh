#!/usr/bin/env bash
# Shows korvel at work: builds korvel.exe, lays out a demo game folder (build/demo/game) with
# a stand-in BF2.exe and a sample korvel.ini, runs korvel.exe there under Wine the way a
# server browser would, with this script's arguments as the browser's options, and prints
# the command line the stand-in game was started with.
#
#   tools/demo.sh +joinServer 10.0.0.5 +port 16567
#
# Installs what is missing first (as tools/test.sh does).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd -P)
tools/install-deps.sh

cmake --preset win32 >/dev/null
# The Wine session it runs in holds its desktop open with korvel_desktop_holder.
cmake --build --preset win32 --target korvel korvel_stand_in_game korvel_stand_in_browser korvel_desktop_holder >/dev/null

build=$root/build/win32
demo=$root/build/demo
rm -rf "$demo"
mkdir -p "$demo/game"
cp "$build/korvel.exe" "$demo/game/korvel.exe"
cp "$build/tests/e2e/korvel_stand_in_game.exe" "$demo/game/BF2.exe"
cat >"$demo/game/korvel.ini" <<'INI'
[USER_INFO]
USER_NAME=Rookie
INI

session=$root/tests/e2e/wine-session.sh
trap '"$session" stop "$build" >/dev/null 2>&1 || true' EXIT
"$session" start "$build" >/dev/null

# The browser's options, as one text; Wine sees the Linux folders under drive Z:.
options="$*"
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
record=$demo/record.txt
export KORVEL_BROWSER_COMMAND_LINE="\"$(windows_path "$demo/game/korvel.exe")\"${options:+ $options}"
export KORVEL_BROWSER_DIRECTORY
KORVEL_BROWSER_DIRECTORY=$(windows_path "$demo")
export KORVEL_TEST_RECORD
KORVEL_TEST_RECORD=$(windows_path "$record")

echo "browser starts:  $KORVEL_BROWSER_COMMAND_LINE"
exit_code=$(KORVEL_WINE_BUILD_DIR=$build tests/e2e/wine-run.sh "$build/tests/e2e/korvel_stand_in_browser.exe" | tr -d '\r')
echo "korvel.exe exit code: $exit_code"

if [ ! -s "$record" ]; then
    echo "the game was not started"
    exit 0
fi
# The record holds counted fields: "command_line <length>" and then exactly that many bytes.
record_field() {
    awk -v name="$1" '
        $1 == name { length_wanted = $2; getline value; print substr(value, 1, length_wanted); exit }
    ' "$record"
}
echo "game started as: $(record_field command_line)"
echo "in folder:       $(record_field current_directory)"
