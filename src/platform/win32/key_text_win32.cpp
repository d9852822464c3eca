// The text of a key on Windows. Windows builds only.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/tools/key_text.h"
#include "platform/tools/utf8.h"

namespace korvel {

std::string to_unicode_ex(std::uint8_t key, bool shift, KeyboardLayout layout) {
    const HKL hkl = reinterpret_cast<HKL>(static_cast<ULONG_PTR>(layout));
    BYTE state[256] = {};
    if (shift) state[VK_SHIFT] = 0x80;
    const UINT scan = MapVirtualKeyExW(key, MAPVK_VK_TO_VSC, hkl);
    WCHAR buffer[8] = {};
    const int count = ToUnicodeEx(key, scan, state, buffer, 8, 0x4, hkl);
    // A dead key gives -1; none at all gives 0.
    std::string text;
    for (int i = 0; i < count && i < 8; ++i) {
        std::uint32_t code = buffer[i];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < count && buffer[i + 1] >= 0xDC00 && buffer[i + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (buffer[i + 1] - 0xDC00u);
            ++i;
        }
        tools::append_utf8(text, code);
    }
    return text;
}

}  // namespace korvel
