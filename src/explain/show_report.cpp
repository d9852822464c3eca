#include "explain/show_report.h"

#include "tools_shared/console_hold.h"
#include "tools_shared/console_text.h"

namespace korvel::explain {

bool show_report(tools::ConsoleSystem& system, const std::string& text, const std::string& prompt) {
    const auto write = [&system](const std::string& utf8) {
        return utf8.empty() || tools::write_text(system, tools::ConsoleSystem::Stream::Output, utf8);
    };
    const bool written = write(text);
    tools::hold_console(system, prompt, write);
    return written;
}

}  // namespace korvel::explain
