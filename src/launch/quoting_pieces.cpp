// The pieces of a value in the game's command line: the tools' alone, in a file of its own so
// that korvel.exe, which never asks for them, links none of the strings they are made of.
#include "launch/quoting.h"

namespace korvel {

std::vector<std::string> command_line_pieces(const std::string& value) {
    std::vector<std::string> pieces(1);
    QuoteReading reading;
    for (char c : value) {
        const bool splits = reading.splits_at(c);
        reading.take(c);
        if (splits) {
            if (!pieces.back().empty()) pieces.emplace_back();
            continue;
        }
        if (c == '+' && !pieces.back().empty()) pieces.emplace_back();
        pieces.back() += c;
    }
    if (pieces.back().empty()) pieces.pop_back();
    return pieces;
}

}  // namespace korvel
