// korvel-explain's system on Linux: a terminal is never the program's own window (it
// belongs to the shell), text is UTF-8, and there are no Windows processes to weigh.
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "explain/system.h"

namespace korvel::explain {

namespace {

class PosixConsole final : public Console {
public:
    bool output_is_console() override { return isatty(STDOUT_FILENO) == 1; }
    bool console_is_own() override { return false; }
    bool write(const std::string& text) override {
        std::cout << text;
        std::cout.flush();
        return static_cast<bool>(std::cout);
    }
    void wait_for_enter() override {
        std::string line;
        std::getline(std::cin, line);
    }
};

}  // namespace

Console& own_console() {
    static PosixConsole console;
    return console;
}

std::vector<std::string> multiplication_signs() { return {"\xC3\x97"}; }

Rights window_process_rights(WindowHandle) { return Rights::Unknown; }

bool window_always_on_top(WindowHandle) { return false; }

}  // namespace korvel::explain
