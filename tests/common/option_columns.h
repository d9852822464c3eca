// The option lines of a tool's --help, from the first "  --" to the blank line after them, with
// the console column each line's words begin at (wide characters counted as two): after the
// option's name on its line, or at the indent of a line that goes on with them.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "tools_shared/console_text.h"

namespace korvel::testing {

struct OptionLines {
    int options = 0;                                         // lines that name an option
    std::vector<std::pair<std::string, std::size_t>> words;  // each line with words, and their column
};

inline OptionLines option_lines_of(const std::string& help) {
    OptionLines found;
    std::size_t at = help.find("\n  --");
    if (at == std::string::npos) return found;
    const std::size_t end = help.find("\n\n", ++at);
    for (std::size_t line_end = help.find('\n', at); at < end && line_end != std::string::npos;
         at = line_end + 1, line_end = help.find('\n', at)) {
        const std::string line = help.substr(at, line_end - at);
        std::size_t words = line.find_first_not_of(' ');
        if (line.compare(0, 4, "  --") == 0) {
            ++found.options;
            words = line.find("  ", 2);
            if (words == std::string::npos) continue;  // the name alone: its words follow below
            words = line.find_first_not_of(' ', words);
        }
        found.words.emplace_back(line, tools::display_width(line.substr(0, words)));
    }
    return found;
}

}  // namespace korvel::testing
