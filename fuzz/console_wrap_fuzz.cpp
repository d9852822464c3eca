// Fuzzes the breaking of the tools' text to the console's width.
//
// Input: one byte, the width (0: nothing is wrapped); then the text, any bytes ('\r' taken
// out: the unit tests hold the "\r\n" line ends).
//
// Checks: the text wraps as its lines do one by one; each line's wrapping leaves no marker,
// keeps a line marked whole as it is, loses or adds nothing but blanks at its breaks, indents
// its continuation lines alike and begins none with a closing mark nor ends one with an
// opening mark; a line that fits, and any line at width 0, comes back as it was (markers
// taken out).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "tools_shared/console_text.h"
#include "tools_shared/console_wrap.h"
#include "tools_shared/wrap_checks.h"

using namespace korvel::tools;
using namespace korvel::tools::testing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t width = data[0];
    std::string text;
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] != '\r') text += static_cast<char>(data[i]);
    }

    const std::vector<std::string> lines = lines_of(text);
    std::string one_by_one;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string end = i + 1 < lines.size() ? "\n" : "";
        std::string wrapped = wrap_for_console(line + end, width);
        FUZZ_CHECK(wrapped.size() >= end.size() && wrapped.compare(wrapped.size() - end.size(), end.size(), end) == 0,
                   line);
        one_by_one += wrapped;
        wrapped.resize(wrapped.size() - end.size());
        const std::string fault = wrap_fault(line, wrapped);
        FUZZ_CHECK(fault.empty(), fault + ": " + line);
        const std::string clean = without_markers(line);
        FUZZ_CHECK((width != 0 && display_width(clean) > width) || wrapped == clean, line);
    }
    FUZZ_CHECK(wrap_for_console(text, width) == one_by_one, text);
    return 0;
}
