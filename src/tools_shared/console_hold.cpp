#include "tools_shared/console_hold.h"

namespace korvel::tools {

OutputPlace output_place(ConsoleSystem& system) {
    if (!system.has_standard_output()) return OutputPlace::Nowhere;
    if (!system.output_is_console()) return OutputPlace::Redirected;
    return system.console_window() != 0 ? OutputPlace::ConsoleWindow : OutputPlace::WindowlessConsole;
}

bool can_be_watched(ConsoleSystem& system) {
    std::uint16_t show = 0;
    if (system.startup_show_window(show) && show == kShowHide) return false;
    return system.console_process_count() > 0 && system.console_window() != 0;
}

bool must_hold_console(ConsoleSystem& system) {
    if (!system.output_is_console()) return false;
    // Without a window (CREATE_NO_WINDOW) or with one never shown (a terminal under Wine,
    // where the terminal stays open anyway) nobody could answer.
    const std::uintptr_t window = system.console_window();
    if (window == 0 || !system.window_visible(window)) return false;
    // Shared with a command prompt, the window stays when the program ends.
    if (system.console_process_count() != 1) return false;
    // Enter can only come from the console itself.
    return system.input_is_console();
}

bool hold_console(ConsoleSystem& system, const std::function<bool(const std::string&)>& write) {
    return hold_console(system, kHoldPrompt, write);
}

bool hold_console(ConsoleSystem& system, const std::string& prompt,
                  const std::function<bool(const std::string&)>& write) {
    if (!must_hold_console(system)) return false;
    write("\n" + prompt);
    system.read_line();
    return true;
}

}  // namespace korvel::tools
