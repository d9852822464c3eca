#include "tools_shared/console_text.h"

#include <cstdint>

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

bool write_text(ConsoleSystem& system, ConsoleSystem::Stream stream, const std::string& utf8) {
    if (!system.has_standard_output()) return false;
    if (utf8.empty()) return true;
    const bool console =
        stream == ConsoleSystem::Stream::Output ? system.output_is_console() : system.error_is_console();
    return console ? system.write_console(stream, utf16_of(utf8)) : system.write_bytes(stream, utf8);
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
