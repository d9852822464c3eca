// A recording fake of the tools' wide command line: answers from its fields, logs every call
// named after the Win32 call it stands for, and fails any call on its Nth use.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/tools/wide_command_line.h"

namespace korvel::testing {

class FakeWideCommandLine final : public tools::WideCommandLine {
public:
    std::u16string line;    // what GetCommandLineW gives
    std::u16string held;    // the characters beyond ASCII the ANSI code page holds
    std::vector<std::string> calls;
    // A call's name to the use (1 for the first) on which it fails.
    std::map<std::string, int> fail_at;

    // Code page 1252: ASCII and U+00A0 to U+00FF (the characters this fake's cases use).
    static std::u16string code_page_1252() {
        std::u16string characters;
        for (char16_t unit = 0xA0; unit <= 0xFF; ++unit) characters += unit;
        return characters;
    }

    std::u16string command_line() override {
        // GetCommandLineW does not fail; a failed use gives an empty line, as none.
        return fails("GetCommandLineW") ? std::u16string() : line;
    }
    bool held_by_code_page(const std::u16string& text, bool& is_held) override {
        if (fails("WideCharToMultiByte")) return false;
        is_held = true;
        for (char16_t unit : text) {
            if (unit >= 0x80 && held.find(unit) == std::u16string::npos) is_held = false;
        }
        return true;
    }

private:
    std::map<std::string, int> uses_;
    bool fails(const std::string& call) {
        calls.push_back(call);
        const int use = ++uses_[call];
        const auto at = fail_at.find(call);
        return at != fail_at.end() && at->second == use;
    }
};

}  // namespace korvel::testing
