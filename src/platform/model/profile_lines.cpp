/*
 * Cuts a profile text into lines and reads each as a header, a key line or neither. Both public
 * line functions share split, which keeps the raw bytes in text and end, while classify works on a
 * trimmed copy for name and value.
 */
#include "platform/model/profile_lines.h"

#include <cstring>

namespace korvel::windows_model {

namespace {

void classify(ProfileLine& line, const std::string& meant) {
    const std::string trimmed = trim_profile_space(meant);
    if (trimmed.empty()) return;
    if (trimmed[0] == '[') {
        const std::size_t close = trimmed.rfind(']');
        if (close != std::string::npos) {
            line.kind = ProfileLineKind::Header;
            // With the last ']' taken, [a]b] gives the name a]b, and what follows that bracket is
            // dropped: [a] x gives a.
            line.name = trim_profile_space(trimmed.substr(1, close - 1));
            return;
        }
        // Without a closing bracket the line is a key line like any other.
    }
    line.kind = ProfileLineKind::Key;
    // The first '=' divides, so a=b=c gives the name a and the value b=c.
    const std::size_t equals = trimmed.find('=');
    line.name = trim_profile_space(trimmed.substr(0, equals));
    if (equals == std::string::npos) return;
    line.has_value = true;
    line.value = trim_profile_space(trimmed.substr(equals + 1));
}

std::vector<ProfileLine> split(const std::string& text, std::size_t first_mark) {
    std::vector<ProfileLine> lines;
    std::size_t start = 0;
    // A line end at the very end of the text opens no further line, and an empty text gives none.
    while (start < text.size()) {
        ProfileLine line;
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        std::size_t after = end < text.size() ? end + 1 : end;
        // Only CR before LF is joined; LF before CR makes two line ends.
        if (end < text.size() && text[end] == '\r' && after < text.size() && text[after] == '\n') ++after;
        line.text = text.substr(start, end - start);
        line.end = text.substr(end, after - end);
        line.number = lines.size() + 1;
        // Only the first line can hold the mark. The mark contains no line end, so that line is at
        // least first_mark bytes long and substr stays in range.
        classify(line, lines.empty() ? line.text.substr(first_mark) : line.text);
        lines.push_back(line);
        start = after;
    }
    return lines;
}

}  // namespace

bool begins_with_utf8_mark(const std::string& file) { return file.compare(0, std::strlen(kUtf8Mark), kUtf8Mark) == 0; }

bool is_profile_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == 0x1A;
}

std::string trim_profile_space(const std::string& text) {
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end && is_profile_space(text[start])) ++start;
    while (end > start && is_profile_space(text[end - 1])) --end;
    return text.substr(start, end - start);
}

std::vector<ProfileLine> profile_lines(const std::string& text) { return split(text, 0); }

std::vector<ProfileLine> profile_file_lines(const std::string& file) {
    return split(file, begins_with_utf8_mark(file) ? std::strlen(kUtf8Mark) : 0);
}

}  // namespace korvel::windows_model
