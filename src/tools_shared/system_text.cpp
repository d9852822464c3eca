#include "tools_shared/system_text.h"

#include <cstdint>
#include <cstdio>

#include "platform/tools/utf8.h"

namespace korvel::tools {

namespace {

void append_escaped(std::string& text, unsigned byte) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte & 0xFFu);
    text += escaped;
}


// UTF-16 from the code page as UTF-8, escaping as utf8_of_system_text says; placeholder 0
// masks nothing.
std::string utf8_of_wide(const std::u16string& wide, char16_t placeholder, const std::string& mask) {
    std::string text;
    text.reserve(wide.size());
    for (std::size_t at = 0; at < wide.size(); ++at) {
        const std::uint32_t unit = wide[at];
        if (placeholder != 0 && unit == placeholder) {
            text += mask;
        } else if (unit < 0x20 || unit == 0x7F) {
            append_escaped(text, unit);
        } else if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < wide.size() && wide[at + 1] >= 0xDC00 &&
                   wide[at + 1] <= 0xDFFF) {
            append_utf8(text, 0x10000 + ((unit - 0xD800) << 10) + (wide[at + 1] - 0xDC00u));
            ++at;
        } else if (unit >= 0xDC80 && unit <= 0xDCFF) {
            append_escaped(text, unit);  // a byte the code page could not read
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            append_utf8(text, 0xFFFD);
        } else {
            append_utf8(text, unit);
        }
    }
    return text;
}

}  // namespace

std::string utf8_of_system_text(const CodePage& code_page, const std::string& system_text) {
    return utf8_of_wide(code_page.wide_of(system_text), 0, std::string());
}

std::string utf8_of_system_wide(const std::u16string& system_wide) {
    return utf8_of_wide(system_wide, 0, std::string());
}

std::string utf8_of_system_text(const CodePage& code_page, const std::string& system_text, char placeholder,
                                const std::string& mask) {
    const unsigned char byte = static_cast<unsigned char>(placeholder);
    return utf8_of_wide(code_page.wide_of(system_text), byte < 0x20 ? byte : 0, mask);
}

}  // namespace korvel::tools
