#!/usr/bin/env bash
# Installs what building and testing korvel needs on Debian, skipping what is already there:
# CMake and Ninja, the host compiler and GoogleTest, MinGW-w64 for 32-bit Windows, Wine with
# its 32-bit part, Xvfb for a display (and setxkbmap, which gives one a Japanese keyboard for
# some end-to-end tests), openbox (the window manager of one of the desktops the end-to-end
# tests run in), xrandr (x11-xserver-utils) and the 32-bit Xinerama library
# (libxinerama1:i386), with which another desktop splits its Xvfb into two monitors that
# 32-bit Wine sees (without the library it sees one), clang with its runtimes (libFuzzer and
# the sanitizers) for the fuzz targets, cmark-gfm to render the guides as web pages, and
# Chromium with a Japanese font to lay those pages out headless at desktop and phone width in
# the release tests (without one, the Japanese guide is laid out in replacement boxes of
# another width; the same font, fonts-noto-cjk, is the face the tools give a Wine console
# window of their own for Japanese, which an end-to-end test reads off the screen); and the
# system locale ja_JP.UTF-8, in which Wine runs the end-to-end cases
# of the ANSI code page 932 (Wine takes its code page from the locale's name, but without the
# locale itself it cannot make a file name beyond ASCII).
# Needs root (or sudo) only when something is missing.
set -euo pipefail

packages=(cmake ninja-build g++ libgtest-dev libstb-dev g++-mingw-w64-i686 mingw-w64-i686-dev
          wine wine64 wine32:i386 xvfb x11-xkb-utils openbox
          x11-xserver-utils libxinerama1:i386 clang libclang-rt-dev cmark-gfm chromium
          fonts-noto-cjk locales)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        $sudo dpkg --add-architecture i386
    fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if ! locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8'; then
    echo "Making the locale ja_JP.UTF-8"
    $sudo localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi
