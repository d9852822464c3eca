#!/bin/sh
# A server browser that runs on Linux starts the game through a script of the player's, the
# way the README's Wine section tells: the script runs `wine korvel.exe "$@"` in the game's
# folder, so korvel gets the browser's options as words that Wine quotes again. Here the
# browser sends the port inside +joinServer and no +port, as such browsers do: korvel starts
# the stand-in game in its folder with +joinServer as sent and the stored player name.
#
#   browser-script-test.sh BUILD_DIR
set -eu

build_dir=$(cd "$1" && pwd -P)
here=$(cd "$(dirname "$0")" && pwd -P)
scratch=$build_dir/browser-script-test
rm -rf "$scratch"
mkdir -p "$scratch/game"
cp "$build_dir/korvel.exe" "$scratch/game/korvel.exe"
cp "$build_dir/tests/e2e/korvel_stand_in_game.exe" "$scratch/game/BF2.exe"
printf '[USER_INFO]\r\nUSER_NAME=Rookie\r\n' >"$scratch/game/korvel.ini"
windows_path() { printf 'Z:%s' "$(printf '%s' "$1" | tr / '\\')"; }

# The player's script, as the browser's game command. Its own `wine` is this build's (the
# tests' prefix and display).
cat >"$scratch/game/start-game.sh" <<SCRIPT
#!/bin/sh
cd "\$(dirname "\$0")" || exit 1
exec "$here/wine-run.sh" korvel.exe "\$@"
SCRIPT
chmod +x "$scratch/game/start-game.sh"

record=$scratch/record.txt
export KORVEL_TEST_RECORD
KORVEL_TEST_RECORD=$(windows_path "$record")
code=0
(cd / && "$scratch/game/start-game.sh" +restart 1 +joinServer 127.0.0.1:16567) || code=$?
if [ "$code" != 0 ]; then
    echo "FAIL korvel.exe ended with $code"
    exit 1
fi
# korvel has ended; the game it started writes its record a moment later.
tries=0
until grep -q '^end' "$record" 2>/dev/null; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ]; then
        echo "FAIL the game was not started (no record after 10 s)"
        exit 1
    fi
    sleep 0.05
done
field() {
    awk -v name="$1" '$1 == name { wanted = $2; getline value; print substr(value, 1, wanted); exit }' "$record" |
        tr -d '\r'
}
game_folder=$(windows_path "$scratch/game")
expected_line="\"$game_folder\\BF2.exe\" +restart 1 +joinServer 127.0.0.1:16567 +playerName Rookie"
failures=0
if [ "$(field command_line)" != "$expected_line" ]; then
    printf 'FAIL the game'"'"'s command line: %s\n     expected:                %s\n' "$(field command_line)" "$expected_line"
    failures=$((failures + 1))
fi
folder=$(field current_directory)
if [ "${folder%\\}" != "$game_folder" ]; then
    printf 'FAIL the game'"'"'s folder: %s, expected %s\n' "$folder" "$game_folder"
    failures=$((failures + 1))
fi
[ "$failures" = 0 ] && printf 'ok   started as %s\n' "$(field command_line)"
[ "$failures" = 0 ]
