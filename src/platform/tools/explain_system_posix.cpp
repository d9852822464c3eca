// korvel-explain's system on Linux: text is UTF-8, written as it is, and there are no
// Windows processes to weigh.
#include <cstdio>
#include <iostream>

#include "platform/tools/explain_system.h"

namespace korvel::explain {

namespace {

class PosixConsole final : public Console {
public:
    bool write(const std::string& text) override {
        std::cout << text;
        std::cout.flush();
        return static_cast<bool>(std::cout);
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
