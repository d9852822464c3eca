// The tools' wide command line on Linux: none, for the arguments main gets are the command
// line itself, in UTF-8, and every character is held.
#include "platform/tools/wide_command_line.h"

namespace korvel::tools {

namespace {

class PosixWideCommandLine final : public WideCommandLine {
public:
    std::u16string command_line() override { return std::u16string(); }
    bool held_by_code_page(const std::u16string&, bool& held) override {
        held = true;
        return true;
    }
};

}  // namespace

WideCommandLine& this_wide_command_line() {
    static PosixWideCommandLine line;
    return line;
}

}  // namespace korvel::tools
