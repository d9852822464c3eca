// The system's code page on Linux: UTF-8. A byte that begins no valid sequence is kept as a
// lone surrogate of its own (U+DC00 + the byte), for the tools to show as \xNN.
#include "platform/tools/code_page.h"
#include "platform/tools/utf8.h"

namespace korvel::tools {

namespace {

class Utf8CodePage final : public CodePage {
public:
    std::u16string wide_of(const std::string& system_text) const override {
        return utf16_of(system_text, true);
    }
};

}  // namespace

const CodePage& system_code_page() {
    static const Utf8CodePage code_page;
    return code_page;
}

std::vector<std::string> multiplication_signs() { return {"\xC3\x97"}; }

}  // namespace korvel::tools
