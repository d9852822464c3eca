// How the game reads the quotes in its command line.
//
// The game splits its command line into arguments by the Microsoft C runtime's rules: a
// double quote opens or closes quoting (blanks inside quoting do not split), 2n backslashes
// before a quote stand for n backslashes and the quote opens or closes quoting, and 2n+1
// backslashes before a quote stand for n backslashes and a literal quote. A value whose
// quoting is still open at its end would take in the blanks after it, and with them the
// options that follow: a server password a"b would swallow the stored player name and
// password into itself. The launcher puts only pieces that leave quoting closed into the
// game's command line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace korvel {

// The C runtime's reading of quotes, one character at a time: a quote after an even number of
// backslashes opens or closes quoting; after an odd number it is a literal quote.
//
// msvcrt has one more rule: inside quoting, a quote that follows the closing quote at once
// ("") stands for a literal quote and quoting goes on. That is the state two quotes that each
// toggle leave behind too (closed by the first, opened again by the second), so the rule does
// not change whether quoting is open, and is left out here.
class QuoteReading {
public:
    void take(char c) {
        if (c == '"' && backslashes_ % 2 == 0) quoting_ = !quoting_;
        backslashes_ = c == '\\' ? backslashes_ + 1 : 0;
    }
    bool open() const { return quoting_; }
    // Whether c, read next, ends an argument: a blank or a tab outside quoting.
    bool splits_at(char c) const { return !quoting_ && (c == ' ' || c == '\t'); }

private:
    bool quoting_ = false;
    std::size_t backslashes_ = 0;
};

// True when text, read from its start with quoting closed, leaves quoting closed at its end.
bool leaves_quoting_closed(const char* text);

// The pieces a value written without quotes becomes in the game's command line: it is cut at
// each blank or tab outside double quotes (the rule above) and before each '+' (where the
// game's next option begins). The tools' reports say into what a stored value is split; it
// is compiled apart (quoting_pieces.cpp), so that korvel.exe links none of the strings.
std::vector<std::string> command_line_pieces(const std::string& value);

}  // namespace korvel
