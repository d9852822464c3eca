/*
 * Edits terminated text in the caller's buffers and compares names without regard to ASCII case;
 * copy_text rests on append_text and the suffix test on equal_ignoring_case, so the rule for
 * fitting and the rule for case each stand in one place.
 */
#include "common/text.h"

#include <cstring>

namespace korvel {

bool is_trimmed_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void trim(char* text) {
    std::size_t length = std::strlen(text);
    while (length > 0 && is_trimmed_space(text[length - 1])) --length;
    text[length] = '\0';
    std::size_t start = 0;
    while (start < length && is_trimmed_space(text[start])) ++start;
    // The + 1 takes the terminator along: " ab" has length 3 and start 1, so three bytes move.
    if (start > 0) std::memmove(text, text + start, length - start + 1);
}

void strip_quotes(char* text) {
    const std::size_t length = std::strlen(text);
    if (length > 2 && text[0] == '"' && text[length - 1] == '"') {
        std::memmove(text, text + 1, length - 2);
        text[length - 2] = '\0';
    }
}

bool copy_text(char* buffer, std::size_t size, const char* source) {
    // source must not be buffer itself, which is emptied here before source is read.
    buffer[0] = '\0';
    return append_text(buffer, size, source);
}

bool append_text(char* buffer, std::size_t size, const char* source) {
    const std::size_t used = std::strlen(buffer);
    const std::size_t extra = std::strlen(source);
    // Equality fails too, as the terminator needs a place: with size 8 and 5 used, 2 more fit and
    // 3 do not.
    if (used + extra >= size) return false;
    std::memcpy(buffer + used, source, extra + 1);
    return true;
}

static char lower_ascii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower_ascii(a[i]) != lower_ascii(b[i])) return false;
    }
    return true;
}

bool ends_with_ignoring_case(const char* text, std::size_t text_length, const char* suffix) {
    const std::size_t suffix_length = std::strlen(suffix);
    if (text_length < suffix_length) return false;
    return equal_ignoring_case(std::string_view(text + (text_length - suffix_length), suffix_length), suffix);
}

bool contains(const char* text, const char* needle) {
    return std::strstr(text, needle) != nullptr;
}

}  // namespace korvel
