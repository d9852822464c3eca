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

namespace korvel {

// True when text, read from its start with quoting closed, leaves quoting closed at its end.
bool leaves_quoting_closed(const char* text);

}  // namespace korvel
