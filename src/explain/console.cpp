/*
 * Writes the report, then holds a console of the program's own open until Enter, and tells whether
 * writing succeeded.
 */
#include "explain/system.h"

namespace korvel::explain {

bool show_report(Console& console, const std::string& text) {
    bool written = console.write(text);
    if (console.output_is_console() && console.console_is_own()) {
        written = console.write("\npress Enter to close\n") && written;
        console.wait_for_enter();
    }
    return written;
}

}  // namespace korvel::explain
