#!/usr/bin/env bash
# Installs what building and testing korvel needs on Debian, skipping what is already there:
# CMake and Ninja, the host compiler and GoogleTest, MinGW-w64 for 32-bit Windows, Wine with
# its 32-bit part, Xvfb for a display, openbox (the window manager of one of the desktops the
# end-to-end tests run in), clang with its runtimes (libFuzzer and the sanitizers) for the
# fuzz targets, cmark-gfm to render the guides as web pages, and Chromium with a Japanese font
# to lay those pages out headless at desktop and phone width in the release tests (without
# one, the Japanese guide is laid out in replacement boxes of another width).
# Needs root (or sudo) only when something is missing.
set -euo pipefail

packages=(cmake ninja-build g++ libgtest-dev g++-mingw-w64-i686 mingw-w64-i686-dev
          wine wine64 wine32:i386 xvfb openbox clang libclang-rt-dev cmark-gfm chromium
          fonts-noto-cjk)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
