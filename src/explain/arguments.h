// korvel-explain's own command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "explain/explain_platform.h"

namespace korvel::explain {

struct Arguments {
    std::string folder = ".";               // --dir
    std::string launcher_name = "korvel.exe";  // --exe
    std::optional<GivenWindow> window;      // --window
    bool caps_lock = false;                 // --caps-lock
    bool show_secrets = false;              // --show-secrets
    bool help = false;                      // --help
    std::string input;                      // the game options, joined with single blanks
};

struct ParsedArguments {
    bool ok = false;
    Arguments arguments;
    std::string error;  // when not ok
};

// Options first; the game options follow "--", or begin with the first argument that starts
// with a plus sign.
ParsedArguments parse_arguments(const std::vector<std::string>& arguments);

// WIDTHxHEIGHT[+X+Y][,caption]; false when the text is not one.
bool parse_window(const std::string& text, GivenWindow& window);

// The help text; names the platform's own assumptions.
std::string usage(bool host);

}  // namespace korvel::explain
