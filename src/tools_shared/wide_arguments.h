// Whether an argument of a tool reached it whole. main's arguments are the ANSI command line,
// where each character the ANSI code page cannot hold became a '?' or a look-alike (under code
// page 932 Ü arrives as U, with no '?'); the wide command line
// (platform/tools/wide_command_line.h) holds the argument as it was given.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/tools/wide_command_line.h"

namespace korvel::tools {

// The arguments of a command line after the program's name, split by the Microsoft C
// runtime's rules (as main's argv): blanks and tabs outside quoting part arguments, a double
// quote opens or closes quoting, 2n backslashes before a quote stand for n backslashes and the
// quote opens or closes quoting, 2n+1 for n backslashes and a literal quote, and "" inside
// quoting for a literal quote. The program's name ends at the first blank or tab outside
// quotes, with no backslash rule.
std::vector<std::u16string> wide_arguments(const std::u16string& command_line);

// Whether the ANSI code page held the tool's argument value, told by the argument of the wide
// command line whose place in arguments (main's, argv[1] on) holds value (the whole argument,
// or its part after "=" in --name=value): "" when it held it; when not, that argument as it
// was given, in UTF-8; nothing when the wide command line cannot tell (there is none, it has
// another count of arguments, no argument holds value, or a call failed).
std::optional<std::string> beyond_code_page(WideCommandLine& system, const std::vector<std::string>& arguments,
                                            const std::string& value);

}  // namespace korvel::tools
