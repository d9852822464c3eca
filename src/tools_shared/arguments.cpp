#include "tools_shared/arguments.h"

namespace korvel::tools {

namespace {

const OptionRule* rule_of(const std::vector<OptionRule>& rules, const std::string& name) {
    for (const OptionRule& rule : rules) {
        if (name == rule.name) return &rule;
    }
    return nullptr;
}

bool given(const std::vector<GivenOption>& options, const std::string& name) {
    for (const GivenOption& option : options) {
        if (option.name == name) return true;
    }
    return false;
}

}  // namespace

CommandLine read_command_line(const std::vector<std::string>& arguments, const std::vector<OptionRule>& rules,
                              bool takes_game_options) {
    CommandLine line;
    auto fail = [&line](const std::string& error) {
        line.ok = false;
        line.error = error;
        line.options.clear();
        line.game_options.clear();
        return line;
    };
    // The option whose value came just before: a word after it may be the rest of a name
    // with blanks.
    const OptionRule* named_last = nullptr;
    std::size_t i = 0;
    for (; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const OptionRule* after_name = named_last;
        named_last = nullptr;
        if (takes_game_options && argument == "--") {
            ++i;
            break;
        }
        if (takes_game_options && !argument.empty() && argument[0] == '+') break;
        if (argument == "--help" || argument == "-h" || argument == "/?") {
            line.help = true;
            continue;
        }
        if (argument == "--version") {
            line.version = true;
            continue;
        }
        const OptionRule* rule = rule_of(rules, argument);
        if (rule == nullptr) {
            if (after_name != nullptr && !argument.empty() && argument[0] != '-') {
                const std::string& value = line.options.back().value;
                return fail(std::string(after_name->name) + " takes one value, and " + argument + " follows " + value +
                            ": a name with blanks goes in double quotes, such as " + after_name->name + " \"" +
                            value + " " + argument + "\"");
            }
            return fail("unknown option " + argument +
                        (takes_game_options ? " (the game's options begin with '+', or go after --)" : ""));
        }
        if (rule->value == nullptr) {
            line.options.push_back({argument, std::string()});
            continue;
        }
        if (i + 1 >= arguments.size()) return fail(argument + " needs a value: " + rule->value + " after it");
        const std::string& value = arguments[i + 1];
        if (value.compare(0, 2, "--") == 0 || (takes_game_options && !value.empty() && value[0] == '+')) {
            return fail(argument + " needs " + rule->value + " after it, but " + value +
                        " follows: give the value right after " + argument);
        }
        if (given(line.options, argument)) return fail(argument + " is given twice");
        line.options.push_back({argument, value});
        ++i;
        if (rule->value_is_a_name) named_last = rule;
    }
    for (; i < arguments.size(); ++i) line.game_options.push_back(arguments[i]);
    line.ok = true;
    return line;
}

std::string bad_arguments_text(const char* program, const std::string& error) {
    return std::string(program) + ": " + error + "\n(" + program + " --help shows how to use it)\n";
}

std::string help_and_version_usage(std::size_t column) {
    auto line = [column](const std::string& option, const char* words) {
        return option + std::string(column > option.size() ? column - option.size() : 1, ' ') + words + "\n";
    };
    return line("  --help, -h, /?", "show this help") + line("  --version", "show the program's name and version");
}

std::string version_text(const char* program) { return std::string(program) + " " + KORVEL_VERSION + "\n"; }

}  // namespace korvel::tools
