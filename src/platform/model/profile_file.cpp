#include "platform/model/profile_file.h"

#include <cstring>
#include <map>

#include "common/text.h"

namespace korvel::windows_model {

namespace {

// Text as far as its first zero byte, as the reader's C strings end there.
std::string up_to_zero(const std::string& text) { return text.substr(0, text.find('\0')); }

// A character in the ANSI code page 1252, as WideCharToMultiByte gives it; '?' for those it
// lacks (Windows picks a look-alike letter for some of those, e.g. 'A' for U+0100; the fake
// does not).
char to_code_page_1252(std::uint32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
    if (code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D) return static_cast<char>(code);
    static const std::map<std::uint32_t, unsigned char> specials = {
        {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
        {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
        {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
        {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
        {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
    };
    auto found = specials.find(code);
    return found == specials.end() ? '?' : static_cast<char>(found->second);
}

// A character beyond U+FFFF is two UTF-16 units, and each of them becomes a '?'.
void append_code_point(std::string& text, std::uint32_t code) {
    if (code > 0xFFFF) {
        text += "??";
    } else {
        text += to_code_page_1252(code);
    }
}

// UTF-8 to code page 1252. A byte that cannot start a character, and a sequence cut short,
// each become one '?'.
std::string from_utf8(const std::string& bytes) {
    std::string text;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        int following = 0;
        std::uint32_t code = 0;
        unsigned char low = 0x80;  // the range allowed for the second byte
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            following = 1;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            following = 2;
            code = lead & 0x0Fu;
            if (lead == 0xE0) low = 0xA0;   // no overlong forms
            if (lead == 0xED) high = 0x9F;  // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            following = 3;
            code = lead & 0x07u;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
        } else {
            text += '?';
            ++i;
            continue;
        }
        ++i;
        bool complete = true;
        for (int n = 0; n < following; ++n, low = 0x80, high = 0xBF) {
            const unsigned char next = i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0;
            if (i >= bytes.size() || next < low || next > high) {
                complete = false;
                break;
            }
            code = (code << 6) | (next & 0x3Fu);
            ++i;
        }
        if (complete) {
            append_code_point(text, code);
        } else {
            text += '?';
        }
    }
    return text;
}

// UTF-16 to code page 1252, unit by unit; an odd last byte (which Windows may read together
// with whatever follows it in memory) is left out.
std::string from_utf16(const std::string& bytes, bool big_endian) {
    std::string text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const std::uint32_t first = static_cast<unsigned char>(bytes[i]);
        const std::uint32_t second = static_cast<unsigned char>(bytes[i + 1]);
        const std::uint32_t unit = big_endian ? (first << 8 | second) : (second << 8 | first);
        text += (unit >= 0xD800 && unit <= 0xDFFF) ? '?' : to_code_page_1252(unit);
    }
    return text;
}

// A profile file as the reader sees it, in the ANSI code page (1252): a file that begins with
// a UTF-8 or UTF-16 byte order mark is converted; any other is taken byte for byte.
std::string profile_text(const std::string& file) {
    if (begins_with_utf8_mark(file)) return from_utf8(file.substr(std::strlen(kUtf8Mark)));
    if (file.compare(0, 2, kUtf16LeMark) == 0) return from_utf16(file.substr(2), false);
    if (file.compare(0, 2, kUtf16BeMark) == 0) return from_utf16(file.substr(2), true);
    return file;
}

// Walks the first section of the name wanted, in the text as the reader sees it: visit gets
// each of its key lines, until it answers false.
// Lines before the first section header form a section without a name; only the first
// section of a name counts, so a later "[]" (or "[ ]") is never found. Returns whether the
// section is there: its header was found, or, for the nameless one, it has a line.
template <typename Visit>
bool walk_section(const std::string& text, const std::string& wanted, Visit visit) {
    bool in_section = wanted.empty();
    bool present = false;
    for (const ProfileLine& line : profile_lines(text)) {
        if (line.kind == ProfileLineKind::Other) continue;
        if (line.kind == ProfileLineKind::Header) {
            if (in_section) return present;
            // The reader's names are C strings: a name ends at a zero byte.
            in_section = equal_ignoring_case(trim_profile_space(up_to_zero(line.name)), wanted);
            present = in_section;
            continue;
        }
        if (!in_section) continue;
        present = true;
        if (!visit(line)) return present;
    }
    return present;
}

}  // namespace

bool lookup_profile(const std::string& file, const std::string& section, const std::string& key,
                    std::string& value) {
    const std::string wanted_key = trim_profile_space(up_to_zero(key));
    bool found = false;
    walk_section(profile_text(file), trim_profile_space(up_to_zero(section)), [&](const ProfileLine& line) {
        if (!equal_ignoring_case(up_to_zero(line.name), wanted_key)) return true;
        // The first line of the key decides; one without '=' has no value, and the reader
        // answers with the default.
        if (line.has_value) {
            value = up_to_zero(line.value);
            found = true;
        }
        return false;
    });
    return found;
}

bool has_profile_section(const std::string& file, const std::string& section) {
    return walk_section(profile_text(file), trim_profile_space(up_to_zero(section)),
                        [](const ProfileLine&) { return false; });
}

std::string profile_default(const char* default_value) {
    // The default loses its trailing blanks (not tabs), all but its first character.
    std::string value = default_value;
    while (value.size() > 1 && value.back() == ' ') value.pop_back();
    return value;
}

std::uint32_t copy_profile_value(const std::string& value, char* buffer, std::uint32_t size) {
    // One pair of enclosing quotes (double or single) comes off, as the reader copies the
    // value; a value cut by the buffer keeps its opening quote off and loses its end.
    std::size_t start = 0;
    bool quoted = false;
    if (!value.empty() && (value[0] == '"' || value[0] == '\'') && value.size() > 1 && value.back() == value[0]) {
        quoted = true;
        start = 1;
    }
    std::string copied = value.substr(start, size - 1);
    if (quoted && size >= value.size() - start && !copied.empty()) copied.pop_back();
    std::memcpy(buffer, copied.c_str(), copied.size() + 1);
    return static_cast<std::uint32_t>(copied.size());
}

}  // namespace korvel::windows_model
