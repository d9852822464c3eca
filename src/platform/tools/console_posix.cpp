// ConsoleSystem on Linux: there is no Windows console. A terminal belongs to the shell that
// started the program and stays open after it, so nothing is ever held; the output is a
// file, a pipe or that terminal, each of which someone reads.
#include <unistd.h>

#include "platform/tools/console.h"

namespace korvel::tools {

namespace {

class PosixConsole final : public ConsoleSystem {
public:
    std::uintptr_t console_window() override { return 0; }
    bool window_visible(std::uintptr_t) override { return false; }
    std::uint32_t console_process_count() override { return 0; }
    bool has_standard_output() override { return true; }
    bool output_is_console() override { return false; }
    bool input_is_console() override { return false; }
    void read_line() override {}
};

}  // namespace

ConsoleSystem& this_console() {
    static PosixConsole console;
    return console;
}

}  // namespace korvel::tools
