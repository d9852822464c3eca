// Shows test inputs with their control characters and high bytes escaped, so that case
// names and failure messages stay on one readable line.
#pragma once

#include <cstdio>
#include <string>

namespace korvel::testing {

inline std::string printable(const std::string& text, std::size_t limit = 60) {
    std::string shown = "\"";
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            shown += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            shown += escaped;
        }
    }
    if (text.size() > limit) shown += "...(" + std::to_string(text.size()) + ")";
    return shown + "\"";
}

}  // namespace korvel::testing
