// What the keys of korvel's JIS tables give on the US keyboard (Windows' and Wine's under an X
// server with the us keymap), as both tools' notes name them in English: the expectation of the
// unit tests on the fake's US layout and of the end-to-end tests under Wine alike.
#pragma once

namespace korvel::testing {

constexpr const char* kUsMistyped =
    "'\"' would come out as '@', '&' would come out as '^', ''' would come out as '&', '(' would come out as "
    "'*', ')' would come out as '(', '*' would come out as ':', ':' would come out as ';', ';' would come out as "
    "'=', '=' would come out as '_', '@' would come out as '`', '^' would come out as ''', '_' would come out as "
    "'>', '`' would come out as '~', '~' would come out as '\"'";

}  // namespace korvel::testing
