#!/usr/bin/env bash
# Builds every preset and runs every test: the unit tests on the host, the same again under
# AddressSanitizer and UndefinedBehaviorSanitizer, the real korvel.exe under Wine, then each
# fuzz target for a minute from its seeds. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --workflow --preset host
cmake --workflow --preset asan
cmake --workflow --preset win32
cmake --workflow --preset fuzz
