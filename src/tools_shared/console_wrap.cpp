#include "tools_shared/console_wrap.h"

#include <cstdint>
#include <vector>

#include "platform/tools/utf8.h"
#include "tools_shared/console_text.h"

namespace korvel::tools {

namespace {

// The fewest columns a continuation line leaves for its text before it falls back to the
// line's leading indent.
constexpr std::size_t kLeastRoom = 20;

// What no line begins with: closing marks, small kana, the prolonged sound mark, and the '='
// of a KEY=value whose value is Japanese (SEQ_NAME=名前).
bool never_begins_a_line(std::uint32_t code) {
    static const std::u32string marks =
        U"、。，．・：；？！）」』】〕〉》ー"
        U"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
        U")]},.:;!?=";
    return marks.find(static_cast<char32_t>(code)) != std::u32string::npos;
}

// What no line ends with: opening marks, and a KEY='s '=' (a KEY=value stays one word).
bool never_ends_a_line(std::uint32_t code) {
    static const std::u32string marks = U"（「『【〔〈《([{=";
    return marks.find(static_cast<char32_t>(code)) != std::u32string::npos;
}

// The units the tools write after a number; a number and its unit stay on one line.
const std::u32string kUnits[] = {U"ms", U"s", U"px", U"ミリ秒", U"秒"};

struct Character {
    std::size_t begin;
    std::size_t end;
    std::uint32_t code;  // U+FFFD for a byte that begins no valid sequence
    std::size_t width;
};

std::vector<Character> characters_of(const std::string& text) {
    std::vector<Character> characters;
    for (std::size_t at = 0; at < text.size();) {
        std::uint32_t code = 0;
        std::size_t length = utf8_at(text, at, code);
        if (length == 0) {
            length = 1;
            code = 0xFFFD;
        }
        characters.push_back({at, at + length, code, display_width(text.substr(at, length))});
        at += length;
    }
    return characters;
}

bool is_blank(const Character& character) { return character.code == ' '; }
bool is_wide(const Character& character) { return character.width > 1; }

bool is_digit(std::uint32_t code) { return code >= '0' && code <= '9'; }

// Whether characters[at] ends a number: a word of digits (with '.' or ',' inside them).
bool ends_a_number(const std::vector<Character>& characters, std::size_t first, std::size_t at) {
    if (!is_digit(characters[at].code)) return false;
    if (at + 1 < characters.size() && is_digit(characters[at + 1].code)) return false;
    std::size_t start = at;
    while (start > first && (is_digit(characters[start - 1].code) || characters[start - 1].code == '.' ||
                             characters[start - 1].code == ',')) {
        --start;
    }
    while (!is_digit(characters[start].code)) ++start;
    if (start == first) return true;
    const Character& before = characters[start - 1];
    return is_blank(before) || is_wide(before) || before.code == '(' || before.code == '[' || before.code == '{';
}

// The length of the unit that begins at characters[at] (0: none); an ASCII unit ends its
// word, or only closing marks follow it there.
std::size_t unit_at(const std::vector<Character>& characters, std::size_t at) {
    for (const std::u32string& unit : kUnits) {
        if (at + unit.size() > characters.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < unit.size() && same; ++i) same = characters[at + i].code == unit[i];
        if (!same) continue;
        std::size_t after = at + unit.size();
        if (unit[0] < 0x80) {
            while (after < characters.size() && !is_blank(characters[after]) && !is_wide(characters[after]) &&
                   never_begins_a_line(characters[after].code)) {
                ++after;
            }
            if (after < characters.size() && !is_blank(characters[after]) && !is_wide(characters[after])) continue;
        }
        return unit.size();
    }
    return 0;
}

// Where a line may break, for each character from first on: before it (its blanks before it
// dropped at the break). Never before the first: that one stays with the line's head.
std::vector<bool> breaks_before(const std::vector<Character>& characters, std::size_t first) {
    std::vector<bool> held(characters.size(), false);  // stays with the character before it
    for (std::size_t i = first; i < characters.size(); ++i) {
        if (!ends_a_number(characters, first, i)) continue;
        std::size_t next = i + 1;
        while (next < characters.size() && is_blank(characters[next])) ++next;
        const std::size_t unit = unit_at(characters, next);
        for (std::size_t u = next; u < next + unit; ++u) held[u] = true;
    }

    std::vector<bool> breaks(characters.size(), false);
    std::size_t last = characters.size();  // the last character that is not a blank
    for (std::size_t i = first; i < characters.size(); ++i) {
        if (is_blank(characters[i])) continue;
        if (last != characters.size()) {
            const bool after_blank = is_blank(characters[i - 1]);
            breaks[i] = (after_blank || is_wide(characters[last]) || is_wide(characters[i])) && !held[i] &&
                        !never_ends_a_line(characters[last].code) && !never_begins_a_line(characters[i].code);
        }
        last = i;
    }
    return breaks;
}

// A piece of a line that is never broken: bytes [begin, end) of the line, blanks after it
// not included.
struct Piece {
    std::size_t begin;
    std::size_t end;
    std::size_t width;
};

std::vector<Piece> pieces_of(const std::vector<Character>& characters, std::size_t first) {
    const std::vector<bool> breaks = breaks_before(characters, first);
    std::vector<Piece> pieces;
    std::size_t blanks = 0;  // since the piece's last character that is not a blank
    for (std::size_t i = first; i < characters.size(); ++i) {
        if (i == first || breaks[i]) {
            pieces.push_back({characters[i].begin, characters[i].begin, 0});
            blanks = 0;
        }
        if (is_blank(characters[i])) {
            ++blanks;
            continue;
        }
        Piece& piece = pieces.back();
        piece.width += blanks + characters[i].width;  // blanks held inside the piece count
        piece.end = characters[i].end;
        blanks = 0;
    }
    return pieces;
}

// Where the text of a list item ("- text", "12. text") begins; 0 when the line is none.
std::size_t list_text_start(const std::string& line, std::size_t indent) {
    const std::size_t mark_end = list_mark_end(line, indent);
    if (mark_end == 0) return 0;
    const std::size_t text = line.find_first_not_of(' ', mark_end);
    return text == std::string::npos ? 0 : text;
}

// The line without its marker bytes, and where its first column mark stood in it (npos:
// none).
std::string without_marks(const std::string& line, std::size_t& column_mark) {
    std::string clean;
    column_mark = std::string::npos;
    for (char byte : line) {
        if (byte == kWrapColumnMark && column_mark == std::string::npos) column_mark = clean.size();
        if (byte != kWrapColumnMark && byte != kNoWrapMark) clean += byte;
    }
    return clean;
}

// One line (without its end) broken to fit width; ending goes after each of its lines.
std::string wrapped_line(const std::string& line, std::size_t column_mark, std::size_t width,
                         const std::string& ending) {
    const std::size_t indent = leading_blanks(line);
    // The head: what stays together at the start of the first line; hang: where the
    // continuation lines begin.
    std::size_t head = indent;
    std::size_t hang = indent;
    if (column_mark != std::string::npos) {
        head = column_mark;
        hang = display_width(line.substr(0, column_mark));
    } else if (const std::size_t text = list_text_start(line, indent)) {
        head = text;
        hang = display_width(line.substr(0, text));
    }
    if (width < hang + kLeastRoom) {
        hang = indent;
        if (column_mark != std::string::npos) head = indent;
    }

    const std::vector<Character> characters = characters_of(line);
    std::size_t first = 0;
    while (first < characters.size() && characters[first].begin < head) ++first;
    const std::vector<Piece> pieces = pieces_of(characters, first);
    if (pieces.empty() || pieces.front().end == pieces.front().begin) return line + ending;

    std::string out = line.substr(0, pieces.front().end);
    std::size_t used = display_width(line.substr(0, head)) + pieces.front().width;
    for (std::size_t k = 1; k < pieces.size(); ++k) {
        const Piece& piece = pieces[k];
        const std::size_t gap = piece.begin - pieces[k - 1].end;  // blanks: a column each
        if (used + gap + piece.width <= width) {
            out.append(line, pieces[k - 1].end, piece.end - pieces[k - 1].end);
            used += gap + piece.width;
        } else {
            out += ending == "\r\n" ? ending : "\n";
            out.append(hang, ' ');
            out.append(line, piece.begin, piece.end - piece.begin);
            used = hang + piece.width;
        }
    }
    return out + ending;
}

}  // namespace

std::size_t leading_blanks(const std::string& line) {
    const std::size_t text = line.find_first_not_of(' ');
    return text == std::string::npos ? line.size() : text;
}

std::size_t list_mark_end(const std::string& line, std::size_t indent) {
    std::size_t at = indent;
    if (at < line.size() && line[at] == '-') {
        ++at;
    } else {
        while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
        if (at == indent || at >= line.size() || line[at] != '.') return 0;
        ++at;
    }
    return at < line.size() && line[at] == ' ' ? at + 1 : 0;
}

std::string wrap_for_console(const std::string& utf8_text, std::size_t width) {
    std::string out;
    out.reserve(utf8_text.size());
    for (std::size_t start = 0; start < utf8_text.size();) {
        const std::size_t line_feed = utf8_text.find('\n', start);
        std::size_t end = line_feed == std::string::npos ? utf8_text.size() : line_feed;
        const std::size_t next = line_feed == std::string::npos ? end : line_feed + 1;
        if (end > start && utf8_text[end - 1] == '\r') --end;
        const std::string raw = utf8_text.substr(start, end - start);
        const std::string ending = utf8_text.substr(end, next - end);
        start = next;

        std::size_t column_mark = std::string::npos;
        const std::string line = without_marks(raw, column_mark);
        if (width == 0 || raw.find(kNoWrapMark) != std::string::npos || display_width(line) <= width) {
            out += line + ending;
        } else {
            out += wrapped_line(line, column_mark, width, ending);
        }
    }
    return out;
}

namespace {

// The text with before put in front of each of its lines that holds anything.
std::string each_line_after(const std::string& text, const std::string& before) {
    std::string lines;
    lines.reserve(text.size() + text.size() / 16);
    bool line_start = true;
    for (const char c : text) {
        if (line_start && c != '\n' && c != '\r') lines += before;
        lines += c;
        line_start = c == '\n';
    }
    return lines;
}

}  // namespace

std::string whole_lines(const std::string& text) { return each_line_after(text, std::string(1, kNoWrapMark)); }

std::string indented_lines(const std::string& text, std::size_t blanks) {
    return each_line_after(text, std::string(blanks, ' '));
}

}  // namespace korvel::tools
