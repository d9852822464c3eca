// How korvel-explain and korvel-calibrate read their command lines, and what they say about a
// bad one. One rule for both:
//
// - An option begins with "--". --help (also -h and /?), --version and --lang belong to every
//   tool.
// - An option that takes a value takes the argument right after it. That argument must be
//   there and must not begin with "--" (nor, in a tool that takes the game's options, with
//   '+'): "--dir --write" is a folder left out, not a folder named --write.
// - An option that takes a value is given at most once; a flag may stand more than once.
// - A word right after the value of an option whose value is a name (a folder, a file name, a
//   section) is taken for the rest of a name with blanks, and the message says to quote it.
// - A tool that takes the game's options takes them after "--", or from the first argument
//   that begins with '+'.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/tools/code_page.h"
#include "tools_shared/messages.h"

namespace korvel::tools {

// One option of a tool's own.
struct OptionRule {
    const char* name;              // such as "--dir"
    std::optional<Message> value = std::nullopt;  // what its value is (Message::value_folder); none: a flag
    bool value_is_a_name = false;  // the value is a name that may hold blanks
};

// An option as given, in the order given.
struct GivenOption {
    std::string name;
    std::string value;  // empty for a flag
};

struct CommandLine {
    bool ok = false;
    std::string error;  // when not ok: what is wrong, for bad_arguments_text
    bool help = false;
    bool version = false;
    std::string language;                    // --lang: "ja", "en" or empty
    std::vector<GivenOption> options;        // every option but --help, --version and --lang
    std::vector<std::string> game_options;   // only in a tool that takes them
};

// Reads arguments (without the program's name, the system's text) by the rule above; the
// error in the words of messages (English when none are given), an argument it quotes read
// through code_page. --lang (ja or en) belongs to every tool.
CommandLine read_command_line(const std::vector<std::string>& arguments, const std::vector<OptionRule>& rules,
                              bool takes_game_options, const Messages* messages = nullptr,
                              const CodePage& code_page = system_code_page());

// The value of --lang among the tool's own arguments when it is ja or en, read before the
// command line is, so that even a bad one is answered in that language; empty otherwise.
std::string given_language(const std::vector<std::string>& arguments, bool takes_game_options);

// What a tool writes to its standard error for a bad command line (or a folder it cannot
// use): "<program>: <error>" and where to find how it is used.
std::string bad_arguments_text(const char* program, const std::string& error, const Messages* messages = nullptr);

// What --version prints: the program's name and the project's version, such as
// "korvel-explain 0.1.0".
std::string version_text(const char* program);

// The lines of every tool's --help for --help and --version, their words starting at column
// (where the tool's other options have theirs).
std::string help_and_version_usage(std::size_t column, const Messages* messages = nullptr);

}  // namespace korvel::tools
