// Where the system's text enters the tools' own text. Every byte string from the system
// (paths, korvel.ini's values, arguments, window titles, the image paths of windows' owners)
// is text in the system's code page; the tools' own text (their message tables, what they print) is
// UTF-8. A system string becomes UTF-8 here, read whole through the code page (never byte by
// byte, which would break a double-byte character whose second byte is in the ASCII range),
// once, where a message or a report takes it. Message texts never pass here.
#pragma once

#include <string>

#include "platform/tools/code_page.h"

namespace korvel::tools {

// The system's text as UTF-8, read whole through the code page. A control character
// (U+0000 to U+001F, U+007F) is written as \xNN, and so is each byte the code page could not
// read (on Linux, a byte that begins no valid UTF-8 sequence).
std::string utf8_of_system_text(const CodePage& code_page, const std::string& system_text);

// The same, but each placeholder byte (a control byte, 0x01 to 0x1F, which every code page
// reads as the control character of that number, and which is no second byte of a
// double-byte character in any) is written as mask.
std::string utf8_of_system_text(const CodePage& code_page, const std::string& system_text, char placeholder,
                                const std::string& mask);

// The system's wide text (UTF-16, such as the wide command line) as UTF-8, escaped alike.
std::string utf8_of_system_wide(const std::u16string& system_wide);

}  // namespace korvel::tools
