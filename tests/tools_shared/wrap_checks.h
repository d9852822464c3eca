// What holds for any one line wrapped by wrap_for_console, whatever its text: checked over
// the unit tests' generated lines and by the fuzz target.
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/tools/utf8.h"

namespace korvel::tools::testing {

// The text split at '\n' (the last part is what follows the last '\n').
inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

inline std::string without_markers(const std::string& text) {
    std::string clean;
    for (char byte : text) {
        if (byte != '\x1D' && byte != '\x1F') clean += byte;
    }
    return clean;
}

// The first and the last character of a text (0 when it is empty).
inline std::uint32_t first_code(const std::string& text) {
    std::uint32_t code = 0;
    return utf8_at(text, 0, code) == 0 ? 0 : code;
}
inline std::uint32_t last_code(const std::string& text) {
    for (std::size_t back = 1; back <= 4 && back <= text.size(); ++back) {
        std::uint32_t code = 0;
        if (utf8_at(text, text.size() - back, code) == back) return code;
    }
    return 0;
}

inline bool begins_no_line(std::uint32_t code) {
    return std::u32string(U"、。，．・：；？！）」』】〕〉》ーぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ)]},.:;!?")
               .find(static_cast<char32_t>(code)) != std::u32string::npos;
}
inline bool ends_no_line(std::uint32_t code) {
    return std::u32string(U"（「『【〔〈《([{").find(static_cast<char32_t>(code)) != std::u32string::npos;
}

// What is wrong with wrapped, one line (without its '\n') wrapped alone: empty when nothing.
// No marker byte is left; a line marked to be kept whole is; otherwise its lines, each
// continuation line less its indent, are the line's text in order with nothing added or lost
// but blanks where it was broken, its continuation lines are indented alike, and no break leaves a line beginning with a closing mark
// or ending with an opening one.
inline std::string wrap_fault(const std::string& line, const std::string& wrapped) {
    if (wrapped.find_first_of("\x1D\x1F") != std::string::npos) return "a marker is left";
    const std::string clean = without_markers(line);
    if (line.find('\x1F') != std::string::npos) return wrapped == clean ? "" : "a line to keep whole was changed";
    const std::vector<std::string> parts = lines_of(wrapped);
    std::size_t at = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string part = parts[i];
        if (i > 0) {
            const std::size_t indent = std::min(part.find_first_not_of(' '), part.size());
            if (indent != std::min(parts[1].find_first_not_of(' '), parts[1].size())) {
                return "line " + std::to_string(i) + " is not indented as line 1";
            }
            part.erase(0, indent);
            if (part.empty()) return "an empty continuation line";
            if (begins_no_line(first_code(part))) return "line " + std::to_string(i) + " begins with a closing mark";
        }
        if (i + 1 < parts.size() && ends_no_line(last_code(part))) {
            return "line " + std::to_string(i) + " ends with an opening mark";
        }
        if (clean.compare(at, part.size(), part) != 0) return "line " + std::to_string(i) + " is not the text";
        at += part.size();
        while (at < clean.size() && clean[at] == ' ' && i + 1 < parts.size()) ++at;
    }
    // Blanks at the end of a line that is wrapped may be dropped.
    while (at < clean.size() && clean[at] == ' ') ++at;
    return at == clean.size() ? "" : "text is lost at byte " + std::to_string(at);
}

}  // namespace korvel::tools::testing
