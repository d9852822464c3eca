#include "tools_shared/console_text.h"

#include <cstdint>

#include "tools_shared/console_wrap.h"

namespace korvel::tools {

namespace {

// Whether a code point takes two columns: the East Asian wide and full-width blocks.
bool is_wide(std::uint32_t code) {
    return (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0x303E) ||
           (code >= 0x3041 && code <= 0x33FF) || (code >= 0x3400 && code <= 0x4DBF) ||
           (code >= 0x4E00 && code <= 0x9FFF) || (code >= 0xA000 && code <= 0xA4CF) ||
           (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
           (code >= 0xFFE0 && code <= 0xFFE6) || (code >= 0x20000 && code <= 0x3FFFD);
}

}  // namespace

std::size_t display_width(const std::string& utf8) {
    std::size_t width = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        std::uint32_t code = 0;
        const std::size_t length = utf8_at(utf8, at, code);
        if (length == 0) {
            ++width;
            ++at;
            continue;
        }
        width += is_wide(code) ? 2 : 1;
        at += length;
    }
    return width;
}

std::string padded_to_column(const std::string& label, std::size_t column) {
    const std::size_t width = display_width(label);
    return label + std::string(width < column ? column - width : 1, ' ');
}

namespace {

// How many bytes at the end of text are the start of a UTF-8 sequence not yet complete.
std::size_t cut_sequence(const std::string& text) {
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const unsigned char byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

}  // namespace

std::size_t text_width(ConsoleSystem& system, ConsoleSystem::Stream stream, bool console) {
    std::string columns;
    if (system.environment_variable("COLUMNS", columns) && !columns.empty() && columns.size() <= 4 &&
        columns.find_first_not_of("0123456789") == std::string::npos) {
        return static_cast<std::size_t>(std::stoul(columns));
    }
    if (console) {
        // A character in the last column moves a console's cursor on by itself.
        const std::uint32_t window = system.console_columns(stream);
        if (window > 1) return window - 1;
    }
    return kRedirectedColumns;
}

namespace {

// U+E000 (private use, one column, no blank) stands for a blank inside "..." while the text is
// broken, so that a quoted path, title or command is never broken at its blanks.
const std::string kHeldBlank = "\xEE\x80\x80";

// Where a label line's ("  label   value") value begins, the label within kLongestLabelColumn;
// npos for any other line.
std::size_t value_of_label_line(const std::string& line) {
    if (line.compare(0, 2, "  ") != 0 || line.size() < 3 || line[2] == ' ') return std::string::npos;
    const std::size_t run = line.find("  ", 3);
    if (run == std::string::npos) return std::string::npos;
    const std::size_t value = line.find_first_not_of(' ', run);
    if (value == std::string::npos || display_width(line.substr(0, value)) > kLongestLabelColumn) {
        return std::string::npos;
    }
    return value;
}

// Whether the line's double quote at at is a quote mark: not a character named in single
// quotes ('"').
bool is_quote_mark(const std::string& line, std::size_t at) {
    return line[at] == '"' && !(at > 0 && line[at - 1] == '\'' && at + 1 < line.size() && line[at + 1] == '\'');
}

// The quote mark that closes the one at open, or npos.
std::size_t closing_quote(const std::string& line, std::size_t open) {
    for (std::size_t at = open + 1; at < line.size(); ++at) {
        if (is_quote_mark(line, at)) return at;
    }
    return std::string::npos;
}

// The line with its label's value marked as where its continuations begin, and the blanks of
// each quoted value held.
std::string marked_line(const std::string& line) {
    const std::size_t value_at = value_of_label_line(line);
    std::string marked;
    // A quote with no closing one on its line is a character like any other (a note may name
    // the character ").
    std::size_t quote_end = std::string::npos;
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (at == value_at) marked += kWrapColumnMark;
        const char c = line[at];
        if (quote_end == std::string::npos && is_quote_mark(line, at)) {
            quote_end = closing_quote(line, at);
        } else if (at == quote_end) {
            quote_end = std::string::npos;
        }
        const bool quoted = quote_end != std::string::npos && at < quote_end;
        marked += quoted && c == ' ' ? kHeldBlank : std::string(1, c);
    }
    return marked;
}

}  // namespace

std::string wrapped_tool_text(const std::string& utf8, std::size_t width) {
    // Width 0 (COLUMNS=0) breaks nothing, but the marks go all the same.
    if (width == 0) return wrap_for_console(utf8, 0);
    // Each line is broken on its own: two lines are never joined, so a table's line, a path
    // or a line to paste stays where its text put it.
    std::string marked;
    marked.reserve(utf8.size() + utf8.size() / 8);
    for (std::size_t start = 0; start <= utf8.size();) {
        const std::size_t end = utf8.find('\n', start);
        marked += marked_line(utf8.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        marked += '\n';
        start = end + 1;
    }
    std::string wrapped = wrap_for_console(marked, width);
    for (std::size_t at = wrapped.find(kHeldBlank); at != std::string::npos; at = wrapped.find(kHeldBlank, at + 1)) {
        wrapped.replace(at, kHeldBlank.size(), " ");
    }
    return wrapped;
}

bool write_text(ConsoleSystem& system, ConsoleSystem::Stream stream, const std::string& utf8) {
    if (!system.has_standard_output()) return false;
    if (utf8.empty()) return true;
    const bool console =
        stream == ConsoleSystem::Stream::Output ? system.output_is_console() : system.error_is_console();
    const std::string text = wrapped_tool_text(utf8, text_width(system, stream, console));
    return console ? system.write_console(stream, utf16_of(text)) : system.write_bytes(stream, text);
}

Language tool_language(ConsoleSystem& system, const std::string& option) {
    LanguageFacts facts;
    facts.option = option;
    if (option.empty()) {
        facts.ui_language = system.user_default_ui_language();
        facts.lc_all = system.locale_variable("LC_ALL");
        facts.lc_messages = system.locale_variable("LC_MESSAGES");
        facts.lang = system.locale_variable("LANG");
    }
    return choose_language(facts);
}

ConsoleStream::ConsoleStream(ConsoleSystem& system, ConsoleSystem::Stream stream)
    : std::ostream(nullptr), buffer_(system, stream) {
    rdbuf(&buffer_);
}

ConsoleStream::~ConsoleStream() { flush(); }

ConsoleStream::Buffer::int_type ConsoleStream::Buffer::overflow(int_type c) {
    if (!traits_type::eq_int_type(c, traits_type::eof())) pending_ += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
}

std::streamsize ConsoleStream::Buffer::xsputn(const char* text, std::streamsize count) {
    pending_.append(text, static_cast<std::size_t>(count));
    return count;
}

int ConsoleStream::Buffer::sync() {
    const std::size_t keep = cut_sequence(pending_);
    const std::string whole = pending_.substr(0, pending_.size() - keep);
    pending_.erase(0, whole.size());
    return whole.empty() || write_text(system_, stream_, whole) ? 0 : -1;
}

}  // namespace korvel::tools
