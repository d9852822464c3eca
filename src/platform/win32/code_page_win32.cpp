// The system's code page on Windows: the ANSI code page (CP_ACP). Windows builds only.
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

}  // namespace korvel::tools
