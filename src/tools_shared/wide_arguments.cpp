#include "tools_shared/wide_arguments.h"

#include "tools_shared/system_text.h"

namespace korvel::tools {

namespace {

bool is_blank(char16_t unit) { return unit == u' ' || unit == u'\t'; }

}  // namespace

std::vector<std::u16string> wide_arguments(const std::u16string& command_line) {
    std::vector<std::u16string> arguments;
    std::size_t at = 0;
    const std::size_t end = command_line.size();
    // The program's name: quotes open and close, backslashes are themselves.
    bool quoted = false;
    while (at < end && (quoted || !is_blank(command_line[at]))) {
        if (command_line[at] == u'"') quoted = !quoted;
        ++at;
    }
    while (true) {
        while (at < end && is_blank(command_line[at])) ++at;
        if (at >= end) break;
        std::u16string argument;
        quoted = false;
        while (at < end && (quoted || !is_blank(command_line[at]))) {
            std::size_t backslashes = 0;
            while (at < end && command_line[at] == u'\\') {
                ++backslashes;
                ++at;
            }
            if (at < end && command_line[at] == u'"') {
                argument.append(backslashes / 2, u'\\');
                if (backslashes % 2 == 1) {
                    argument += u'"';
                } else if (quoted && at + 1 < end && command_line[at + 1] == u'"') {
                    argument += u'"';
                    ++at;
                } else {
                    quoted = !quoted;
                }
                ++at;
            } else {
                argument.append(backslashes, u'\\');
                if (at < end && (quoted || !is_blank(command_line[at]))) argument += command_line[at++];
            }
        }
        arguments.push_back(argument);
    }
    return arguments;
}

std::optional<std::string> beyond_code_page(WideCommandLine& system, const std::vector<std::string>& arguments,
                                            const std::string& value) {
    if (value.empty()) return std::nullopt;
    const std::vector<std::u16string> wide = wide_arguments(system.command_line());
    if (wide.size() != arguments.size()) return std::nullopt;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        std::u16string given = wide[index];
        if (argument != value) {
            const std::size_t equals = argument.find('=');
            const std::size_t wide_equals = given.find(u'=');
            if (equals == std::string::npos || wide_equals == std::u16string::npos ||
                argument.compare(equals + 1, std::string::npos, value) != 0) {
                continue;
            }
            given.erase(0, wide_equals + 1);
        }
        bool held = true;
        if (!system.held_by_code_page(given, held)) return std::nullopt;
        return held ? std::string() : utf8_of_system_wide(given);
    }
    return std::nullopt;
}

}  // namespace korvel::tools
