// The system's code page on Windows: the ANSI code page (CP_ACP), and its spelling of the
// multiplication sign. Windows builds only.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/tools/code_page.h"

namespace korvel::tools {

namespace {

class AnsiCodePage final : public CodePage {
public:
    std::u16string wide_of(const std::string& system_text) const override {
        if (system_text.empty()) return std::u16string();
        const int size = static_cast<int>(system_text.size());
        const int length = MultiByteToWideChar(CP_ACP, 0, system_text.data(), size, nullptr, 0);
        if (length <= 0) return std::u16string();
        std::u16string wide(static_cast<std::size_t>(length), u'\0');
        MultiByteToWideChar(CP_ACP, 0, system_text.data(), size, reinterpret_cast<wchar_t*>(&wide[0]), length);
        return wide;
    }
};

}  // namespace

const CodePage& system_code_page() {
    static const AnsiCodePage code_page;
    return code_page;
}

std::vector<std::string> multiplication_signs() {
    std::vector<std::string> signs = {"\xC3\x97"};
    const wchar_t sign = 0x00D7;
    char ansi[8] = {};
    BOOL defaulted = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, 0, &sign, 1, ansi, sizeof ansi, nullptr, &defaulted);
    if (length > 0 && !defaulted && std::string(ansi, length) != signs[0]) signs.emplace_back(ansi, length);
    return signs;
}

}  // namespace korvel::tools
