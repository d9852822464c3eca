#!/bin/sh
# Makes docs/page-example.png, the example picture the guides show of korvel-explain's page
# of the points (--picture): the tests' stand-in game (tests/e2e/stand_in_game.cpp, its first
# screen, squares of two colours: no real game's screen) in a window away from the screen's
# corner under Wine, korvel-explain.exe's page of it, and that page as headless Chromium shows
# it 800 pixels wide, down to the sentences under the picture.
#
#   tools/make-page-picture.sh      (after cmake --build --preset win32; needs Wine, Xvfb,
#                                    Chromium: tools/install-deps.sh)
#
# It runs in a Wine session of its own (the plain desktop's seat 9, wine-session.sh), which
# it ends again.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd -P)
build=$root/build/win32
e2e=$root/tests/e2e
seat=9
for file in "$build/korvel-explain.exe" "$build/tests/e2e/korvel_stand_in_game.exe"; do
    if [ ! -f "$file" ]; then
        echo "$0: $file is missing: build the win32 preset first" >&2
        exit 1
    fi
done
chromium=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$chromium" ]; then
    echo "$0: Chromium is missing (tools/install-deps.sh installs it)" >&2
    exit 1
fi

work=$(mktemp -d /tmp/korvel-page-picture-XXXXXX)
export KORVEL_WINE_SEAT=$seat KORVEL_WINE_BUILD_DIR=$build
finish() {
    sh "$e2e/wine-session.sh" stop "$build" plain $seat || true
    rm -rf "$work"
}
trap finish EXIT
sh "$e2e/wine-session.sh" start "$build" plain $seat

mkdir -p "$work/game"
cp "$build/tests/e2e/korvel_stand_in_game.exe" "$work/game/BF2.exe"
printf '[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=1\r\nSEQ_INTERVAL=500\r\n' >"$work/game/korvel.ini"

# The stand-in game's window, 808 x 627 at (150, 80) with a title bar: an 800 x 600 picture
# on its first screen, and no other.
KORVEL_TEST_GAME_MODE=window KORVEL_TEST_RECORD="$work/window.txt" KORVEL_TEST_WINDOW_RECT=150,80,808,627 \
    KORVEL_TEST_SCREENS=0,-1,-1,-1,-1,-1,-1,-1 sh "$e2e/wine-run.sh" "$work/game/BF2.exe" &
game=$!
tries=0
until grep -q " ready " "$work/window.txt" 2>/dev/null; do
    tries=$((tries + 1))
    if [ $tries -gt 300 ]; then
        echo "$0: the stand-in game's window did not come up" >&2
        exit 1
    fi
    sleep 0.1
done
# Its first screen is painted by the next moment the window shows.
sleep 1

windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }
sh "$e2e/wine-run.sh" "$build/korvel-explain.exe" --lang en --dir "$(windows_path "$work/game")" \
    --picture "$(windows_path "$work/page.html")" -- +joinServer 10.0.0.5 +port 16567 +password example \
    >"$work/report.txt"
kill "$game" 2>/dev/null || true

flags="--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --hide-scrollbars --force-device-scale-factor=1"
if [ "$(id -u)" = 0 ]; then flags="$flags --no-sandbox"; fi
# shellcheck disable=SC2086
"$chromium" $flags --user-data-dir="$work/profile" --window-size=800,1240 \
    --screenshot="$root/docs/page-example.png" "file://$work/page.html" 2>/dev/null
echo "docs/page-example.png: korvel-explain's page of the stand-in game's window"
