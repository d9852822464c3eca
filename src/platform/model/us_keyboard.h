// The US keyboard as Wine presents it under a plain X server (Xvfb): the layout handle, the
// scan codes MapVirtualKeyA gives, the keys VkKeyScanExA gives and the text of each key.
// korvel-explain and korvel-calibrate assume it on Linux, where no Windows keyboard can be asked.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace korvel::windows_model {

constexpr KeyboardLayout kUsLayout = 0x04090409;

// MapVirtualKeyA(key, MAPVK_VK_TO_VSC): keyboard scan code set 1; 0 for a key without one.
std::uint32_t us_scan_code(std::uint32_t key);

// ToUnicodeEx on the US layout with no dead key pressed before: the character a key gives,
// with Shift held or not (Caps Lock off); 0 for a key that gives none. The keys of
// us_key_for_character, read the other way.
char us_key_text(std::uint32_t key, bool shift);

// VkKeyScanExA on the US layout: the key in the low byte, 1 in the high byte for Shift; -1
// for a character the layout has no key for.
std::int16_t us_key_for_character(char character);

}  // namespace korvel::windows_model
