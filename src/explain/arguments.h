// korvel-explain's own command line, read by the tools' one rule (tools_shared/arguments.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "explain/explain_platform.h"
#include "platform/tools/code_page.h"
#include "platform/tools/wide_command_line.h"
#include "tools_shared/messages.h"

namespace korvel::explain {

struct Arguments {
    std::string folder = ".";               // --dir
    // Whether the system's code page held --dir, as the wide command line tells
    // (tools_shared/wide_arguments.h): "" when it did; when not, the name as it was given
    // (UTF-8); nothing when nothing tells.
    std::optional<std::string> folder_beyond_code_page;
    std::string launcher_name = "korvel.exe";  // --exe
    std::optional<GivenWindow> window;      // --window or --client
    bool caps_lock = false;                 // --caps-lock
    bool show_secrets = false;              // --show-secrets
    bool verbose = false;                   // --verbose
    std::optional<std::string> picture;     // --picture: the page's file
    bool rehearse = false;                  // --rehearse: a practice join
    bool help = false;                      // --help, -h or /?
    bool version = false;                   // --version
    std::string input;                      // the game options, joined with single blanks
};

struct ParsedArguments {
    bool ok = false;
    Arguments arguments;
    std::string error;  // when not ok
};

// The multiplication sign U+00D7 in UTF-8.
constexpr const char* kUtf8MultiplicationSign = "\xC3\x97";

// Options first; the game options follow "--", or begin with the first argument that starts
// with a plus sign. multiplication_signs: how the sign may be spelled between a window's
// width and height, besides x and X.
// The arguments are the system's text. The errors are in the words of messages (English when
// null), an argument they quote read through code_page.
ParsedArguments parse_arguments(const std::vector<std::string>& arguments,
                                const std::vector<std::string>& multiplication_signs = {kUtf8MultiplicationSign},
                                const tools::Messages* messages = nullptr,
                                const tools::CodePage& code_page = tools::system_code_page(),
                                tools::WideCommandLine* wide = nullptr);

// WIDTHxHEIGHT[+X+Y][,caption]; false when the text is not one. The caption flag is taken in
// any letter case.
bool parse_window(const std::string& text, GivenWindow& window,
                  const std::vector<std::string>& multiplication_signs = {kUtf8MultiplicationSign});

// Whether the arguments hold nothing of korvel-explain's own (none, or the first begins with
// '+'): a server browser may have started it in the game's place.
bool started_as_the_game(const std::vector<std::string>& arguments);

// korvel-explain in the game's place: the game options become the raw command-line text after
// the program's own name, by the launcher's own rule (so the browser's quoting is seen
// exactly), and the game folder the program's own. False, with arguments unchanged, when
// the platform tells no program path (Linux: there the arguments are all there is).
bool take_browsers_command_line(Platform& reality, Arguments& arguments);

// The help text; names the platform's own assumptions.
std::string usage(bool host, const tools::Messages* messages = nullptr);

}  // namespace korvel::explain
