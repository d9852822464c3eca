/*
 * Finds the launcher's input by stepping a pointer over the caller's text; nothing is copied.
 */
#include "launch/launcher_input.h"

namespace korvel {

static bool is_blank_or_control(char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    // Compared unsigned, since bytes from 0x80 up could otherwise count as below the blank.
    return byte != 0 && byte <= ' ';
}

const char* launcher_input(const char* process_command_line) {
    const char* p = process_command_line;
    if (*p == '"') {
        ++p;
        while (*p != '\0' && *p != '"') ++p;
        if (*p == '"') ++p;
    } else {
        while (*p != '\0' && !is_blank_or_control(*p)) ++p;
    }
    while (is_blank_or_control(*p)) ++p;
    return p;
}

}  // namespace korvel
