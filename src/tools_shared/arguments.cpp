#include "tools_shared/arguments.h"

#include "tools_shared/system_text.h"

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

// A --lang value as the tools take it, letter case aside ("JA", "En"): "ja", "en", or empty for
// any other.
std::string language_of(const std::string& value) {
    std::string lower;
    for (char c : value) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return lower == "ja" || lower == "en" ? lower : std::string();
}

}  // namespace

CommandLine read_command_line(const std::vector<std::string>& arguments, const std::vector<OptionRule>& rules,
                              bool takes_game_options, const Messages* messages, const CodePage& code_page) {
    const Messages& say = or_english(messages);
    // An argument as the messages quote it.
    const auto text = [&code_page](const std::string& argument) { return utf8_of_system_text(code_page, argument); };
    static const OptionRule kLanguage = {"--lang", Message::value_language};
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
                return fail(say(Message::args_blanks, {after_name->name, text(argument), text(value)}));
            }
            if (argument != kLanguage.name) {
                return fail(say(takes_game_options ? Message::args_unknown_game : Message::args_unknown, {text(argument)}));
            }
            rule = &kLanguage;
        }
        if (!rule->value) {
            line.options.push_back({argument, std::string()});
            continue;
        }
        if (i + 1 >= arguments.size()) return fail(say(Message::args_no_value, {text(argument), say(*rule->value)}));
        const std::string& value = arguments[i + 1];
        if (value.compare(0, 2, "--") == 0 || (takes_game_options && !value.empty() && value[0] == '+')) {
            return fail(say(Message::args_value_follows, {text(argument), say(*rule->value), text(value)}));
        }
        if (given(line.options, argument) || (rule == &kLanguage && !line.language.empty())) {
            return fail(say(Message::args_twice, {text(argument)}));
        }
        if (rule == &kLanguage) {
            line.language = language_of(value);
            // An empty value ('') is none: said as a missing one, not as a language named "".
            if (value.empty()) return fail(say(Message::args_no_value, {text(argument), say(*rule->value)}));
            if (line.language.empty()) return fail(say(Message::args_language, {text(value)}));
            ++i;
            continue;
        }
        line.options.push_back({argument, value});
        ++i;
        if (rule->value_is_a_name) named_last = rule;
    }
    for (; i < arguments.size(); ++i) line.game_options.push_back(arguments[i]);
    line.ok = true;
    return line;
}

std::string given_language(const std::vector<std::string>& arguments, bool takes_game_options) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (takes_game_options && (argument == "--" || (!argument.empty() && argument[0] == '+'))) break;
        if (argument == "--lang" && i + 1 < arguments.size() && !language_of(arguments[i + 1]).empty()) {
            return language_of(arguments[i + 1]);
        }
    }
    return std::string();
}

std::string bad_arguments_text(const char* program, const std::string& error, const Messages* messages) {
    const Messages& say = or_english(messages);
    return say(Message::args_bad, {program, error});
}

std::string help_and_version_usage(std::size_t column, const Messages* messages) {
    const Messages& say = or_english(messages);
    const std::string indent(column, ' ');
    auto line = [column](const std::string& option, const std::string& words) {
        return option + std::string(column > option.size() ? column - option.size() : 1, ' ') + words + "\n";
    };
    return line("  --help, -h, /?", say(Message::usage_help)) + line("  --version", say(Message::usage_version)) +
           line("  --lang ja|en", say(Message::usage_lang, {indent}));
}

std::string version_text(const char* program) { return std::string(program) + " " + KORVEL_VERSION + "\n"; }

}  // namespace korvel::tools
