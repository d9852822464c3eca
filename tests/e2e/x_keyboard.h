// The X keyboard Wine reads, for the cases of a Japanese keyboard (the jpkeys group, whose seat
// wine-run.sh sets to jp with setxkbmap while they run).
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace korvel::e2e {

// Whether it is Japanese: '@' lies on the key right of P (VK_OEM_3) without Shift.
inline bool japanese_x_keyboard() { return VkKeyScanA('@') == 0x00C0; }

// Why such a case is skipped when it is not: setxkbmap ran, but the X server kept its keymap
// (an Xvfb has been seen to take the jp keymap at first and, later on the same machine, no
// keymap at all, for every new Xvfb).
constexpr const char* kNoJapaneseKeyboard =
    "the X keyboard is not Japanese: the X server did not take setxkbmap jp (setxkbmap -query tells)";

}  // namespace korvel::e2e
