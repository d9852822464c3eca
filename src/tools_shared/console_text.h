// How both tools put their text on the screen: UTF-8 inside, the console's wide-character call
// on a Windows console (whatever its code page, 932 included), the bytes as they are where the
// output is a file, a pipe or a Linux terminal; and the language the player reads.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>

#include "platform/tools/console.h"
#include "platform/tools/utf8.h"
#include "tools_shared/messages.h"

namespace korvel::tools {

// How many columns a console gives the UTF-8 text: two for each East Asian wide or full-width
// character (kanji, kana, full-width forms), one for every other character; a byte that begins
// no valid sequence counts as one (it is shown as one replacement character).
std::size_t display_width(const std::string& utf8);

// The label followed by blanks up to the given column (counted by display_width), and at least
// one blank: the report's and the prompts' "label   value" lines stay in one column in every
// language.
std::string padded_to_column(const std::string& label, std::size_t column);

// The width the tools' text goes out at where it is not a console: a file, a pipe, a Linux
// terminal.
constexpr std::size_t kRedirectedColumns = 80;
// The widest a label column may be for its lines' continuations to go under the value.
constexpr std::size_t kLongestLabelColumn = 40;

// The width the tools' text is broken to on that stream: COLUMNS when it is set to a number
// (0: not broken, for scripts and tests that read the text whole), else the console window's
// width less its last column, or kRedirectedColumns where the text is not a console.
std::size_t text_width(ConsoleSystem& system, ConsoleSystem::Stream stream, bool console);

// The text with every line wider than width broken to fit (wrap_for_console): a label line's
// ("  label   value", the label within kLongestLabelColumn) continuations go under its value,
// and nothing between double quotes is broken at its blanks. Width 0: the text as it is, but
// without the marks.
std::string wrapped_tool_text(const std::string& utf8, std::size_t width);

// Writes UTF-8 text to standard output or standard error, broken to text_width: WriteConsoleW
// when that is the console, the bytes otherwise. False when there is no standard output or not
// all of the text was written.
bool write_text(ConsoleSystem& system, ConsoleSystem::Stream stream, const std::string& utf8);

// The language of a tool's words: --lang when given (option "ja" or "en"), else the user's
// (choose_language over the system's facts).
Language tool_language(ConsoleSystem& system, const std::string& option);

// An output stream whose text goes through write_text whenever it is flushed (and when it
// ends); a UTF-8 sequence cut at a flush waits for its end.
class ConsoleStream final : public std::ostream {
public:
    ConsoleStream(ConsoleSystem& system, ConsoleSystem::Stream stream);
    ~ConsoleStream() override;

private:
    class Buffer final : public std::streambuf {
    public:
        Buffer(ConsoleSystem& system, ConsoleSystem::Stream stream) : system_(system), stream_(stream) {}

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* text, std::streamsize count) override;
        int sync() override;

    private:
        ConsoleSystem& system_;
        ConsoleSystem::Stream stream_;
        std::string pending_;
    };
    Buffer buffer_;
};

}  // namespace korvel::tools
