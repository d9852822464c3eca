#include "explain/show_report.h"

#include "tools_shared/console_hold.h"

namespace korvel::explain {

bool show_report(Console& console, tools::ConsoleSystem& system, const std::string& text) {
    const bool written = console.write(text);
    tools::hold_console(system, [&console](const std::string& prompt) { return console.write(prompt); });
    return written;
}

}  // namespace korvel::explain
