// The tools' wide command line on Windows. Windows builds only.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <vector>

#include "platform/tools/wide_command_line.h"

namespace korvel::tools {

namespace {

class Win32WideCommandLine final : public WideCommandLine {
public:
    std::u16string command_line() override {
        const wchar_t* line = GetCommandLineW();
        if (line == nullptr) return std::u16string();
        // wchar_t holds 16 bits on Windows, so the units carry over unchanged, up to the
        // terminating null.
        return std::u16string(reinterpret_cast<const char16_t*>(line));
    }
    bool held_by_code_page(const std::u16string& text, bool& held) override {
        // Settled here because WideCharToMultiByte fails on a length of 0.
        if (text.empty()) {
            held = true;
            return true;
        }
        const int size = static_cast<int>(text.size());
        // Two bytes per UTF-16 unit and one spare: 3 units get 7 bytes.
        std::vector<char> buffer(text.size() * 2 + 1);
        BOOL used_default = FALSE;
        // Without best fit, a character missing from the code page becomes the default character,
        // not a lookalike, and sets used_default.
        const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t*>(text.data()),
                                               size, buffer.data(), static_cast<int>(buffer.size()), nullptr,
                                               &used_default);
        // The conversion failed: held is left as it was.
        if (length <= 0) return false;
        held = used_default == FALSE;
        return true;
    }
};

}  // namespace

WideCommandLine& this_wide_command_line() {
    static Win32WideCommandLine line;
    return line;
}

}  // namespace korvel::tools
