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

}  // namespace korvel::testing
