// A text's lines, without their line ends (a last line without one counts, an empty text has
// none): for the tests that read a tool's whole output line by line.
#pragma once

#include <string>
#include <vector>

namespace korvel::testing {

inline std::vector<std::string> text_lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// Whether a line of a tool's text is one that no breaking makes narrower: after its indent, and
// after its label where it is a label line ("  label   value"), one word, or what the tools
// keep whole: a quoted value and what follows it on its line (the browser's input, a command
// line "C:\\My Games\\BF2.exe" +joinServer ...), a path (/..., C:\\...), or options (+port 16567).
inline bool unbreakable_line(const std::string& line) {
    std::size_t text = line.find_first_not_of(' ');
    if (text == std::string::npos) return true;
    const std::size_t run = line.find("  ", text);
    if (text == 2 && run != std::string::npos && line.find_first_not_of(' ', run) != std::string::npos) {
        text = line.find_first_not_of(' ', run);
    }
    const std::string rest = line.substr(text);
    const bool path = rest.front() == '/' || rest.front() == '\\' || (rest.size() > 2 && rest[1] == ':' && rest[2] == '\\');
    return rest.find(' ') == std::string::npos || rest.front() == '"' || rest.front() == '+' || path;
}

}  // namespace korvel::testing
