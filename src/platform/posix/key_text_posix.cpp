// The text of a key on Linux: the US keyboard, as Wine presents it under a plain X server.
// Like the rest of korvel's platform on Linux (HostReality), it knows no other layout.
#include "platform/model/us_keyboard.h"
#include "platform/tools/key_text.h"

namespace korvel {

std::string to_unicode_ex(std::uint8_t key, bool shift, KeyboardLayout layout) {
    const char text = layout == windows_model::kUsLayout ? windows_model::us_key_text(key, shift) : 0;
    return text != 0 ? std::string(1, text) : std::string();
}

}  // namespace korvel
