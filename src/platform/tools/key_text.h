// The text a key gives on a keyboard layout, with or without Shift: what korvel-explain and
// korvel-calibrate ask to tell whether the JIS tables fit the game window's keyboard.
// Windows: win32/key_text_win32.cpp; Linux: posix/key_text_posix.cpp, the US keyboard of the
// Windows model (what Wine has under a plain X server).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/platform.h"

namespace korvel {

// ToUnicodeEx(key, MapVirtualKeyExW(key, MAPVK_VK_TO_VSC, layout), a key state in which only
// VK_SHIFT has its high bit, and that only when shift, buffer, size, 0x4, layout): the text the
// key gives, in UTF-8. Flag 0x4 leaves the keyboard state (a dead key pressed before) as it
// was. A dead key, or a key that gives no text, gives an empty text.
std::string to_unicode_ex(std::uint8_t key, bool shift, KeyboardLayout layout);

// How a tool is given that call (the tests give a fake).
using KeyTextCall = std::function<std::string(std::uint8_t key, bool shift, KeyboardLayout layout)>;

}  // namespace korvel
