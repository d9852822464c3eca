#include "calibrate/arguments.h"

#include <algorithm>
#include <utility>

#include "calibrate/messages.h"

#include "settings/settings.h"
#include "tools_shared/arguments.h"
#include "tools_shared/console_text.h"
#include "tools_shared/wide_arguments.h"
#include "tools_shared/system_text.h"
#include "tools_shared/tool_text.h"

namespace korvel::calibrate {

namespace {

constexpr std::size_t kLongestSectionName = 99;  // what korvel reads of SEQ_NAME

// The eight steps under a heading: what each click is for, and what korvel does after the
// steps that are followed by more than the next click, from the quick join's step table.
std::string step_lines(const tools::Messages& say) {
    std::string lines = say(Message::usage_steps);
    for (int step = 0; step < kStepCount; ++step) {
        const std::string number = std::to_string(step);
        const std::string purpose = tools::step_purpose(step, &say);
        // Each step is a line of the list under the heading.
        lines += "  " + (step + 1 == kStepCount
                             ? say(Message::usage_step_last, {number, purpose})
                             : tools::said_with_what_follows(step, say, Message::usage_step, Message::usage_step_types,
                                                             Message::usage_step_waits, {number, purpose}));
    }
    return lines;
}

// The lines of the options, each label followed by its words from one column on, counted in
// console columns: the column of the English help, or further when a label in the player's
// language reaches it. The words' further lines begin at that column too.
std::string option_lines(const tools::Messages& say) {
    constexpr std::size_t kLeastColumn = 18;
    // Each option's label (an option with a value names the value in the player's language)
    // and its words.
    const std::pair<std::string, Message> options[] = {{say(Message::usage_dir_label), Message::usage_dir},
                                                           {say(Message::usage_section_label), Message::usage_section},
                                                           {"--write", Message::usage_write},
                                                           {say(Message::usage_picture_label), Message::usage_picture}};
    std::size_t column = kLeastColumn;
    for (const auto& option : options) column = std::max(column, tools::display_width("  " + option.first) + 2);
    const std::string indent(column, ' ');
    std::string lines;
    for (const auto& option : options) {
        lines += tools::padded_to_column("  " + option.first, column) + say(option.second, {indent}) + "\n";
    }
    return lines + tools::help_and_version_usage(column, &say);
}

}  // namespace

bool valid_section_name(const std::string& name, std::string& error, const tools::Messages* messages,
                        const tools::CodePage& code_page) {
    const tools::Messages& said = tools::or_english(messages);
    // Each fault a sentence of its own, with the name as given.
    const auto say = [&said, &code_page, &name](Message message) {
        return said(message, {tools::utf8_of_system_text(code_page, name)});
    };
    if (name.empty()) {
        error = say(Message::section_empty);
    } else if (name.size() > kLongestSectionName) {
        error = say(Message::section_long);
    } else if (std::any_of(name.begin(), name.end(), [](char c) {
                   // Checked first: a byte of a character beyond ASCII may look like an ASCII
                   // sign ('[' is the second byte of some characters of code page 932).
                   return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E;
               })) {
        error = say(Message::section_ascii);
    } else if (name.front() == ' ' || name.back() == ' ') {
        error = say(Message::section_blank);
    } else if (name.front() == ';' || name.front() == '#') {
        error = say(Message::section_comment);
    } else if (name.find_first_of("[]\"'") != std::string::npos) {
        error = say(Message::section_brackets);
    } else {
        return true;
    }
    return false;
}

ParsedArguments parse_arguments(const std::vector<std::string>& arguments, const tools::Messages* messages,
                                const tools::CodePage& code_page, tools::WideCommandLine* wide) {
    const tools::Messages& say = tools::or_english(messages);
    static const std::vector<tools::OptionRule> kRules = {
        {"--dir", tools::Message::value_folder, true},
        {"--section", tools::Message::value_section, true},
        {"--write"},
        {"--picture", tools::Message::value_file, true},
    };
    ParsedArguments parsed;
    const tools::CommandLine line = tools::read_command_line(arguments, kRules, false, &say, code_page);
    if (!line.ok) {
        parsed.error = line.error;
        return parsed;
    }
    Arguments& result = parsed.arguments;
    result.help = line.help;
    result.version = line.version;
    result.language = line.language;
    for (const tools::GivenOption& option : line.options) {
        if (option.name == "--write") {
            result.write = true;
        } else if (option.name == "--dir") {
            if (option.value.empty()) {
                parsed.error = say(tools::Message::args_dir_empty);
                return parsed;
            }
            result.folder = option.value;
            if (wide != nullptr) result.folder_beyond_code_page = tools::beyond_code_page(*wide, arguments, option.value);
        } else if (option.name == "--picture") {
            if (option.value.empty()) {
                parsed.error = say(tools::Message::args_picture_empty);
                return parsed;
            }
            result.picture = option.value;
        } else if (option.name == "--section") {
            if (!valid_section_name(option.value, parsed.error, &say, code_page)) return parsed;
            result.section = option.value;
        }
    }
    parsed.ok = true;
    return parsed;
}

std::string usage(const tools::Messages* messages) {
    const tools::Messages& say = tools::or_english(messages);
    // The help's sections, in order, a blank line between each two.
    const std::string sections[] = {say(Message::usage_title), say(Message::usage_line),     option_lines(say),
                                    say(Message::usage_how),   step_lines(say),              say(Message::usage_keys),
                                    say(Message::usage_hold),  say(Message::usage_exit_codes)};
    std::string text;
    for (const std::string& section : sections) text += (text.empty() ? "" : "\n") + section;
    return text;
}

}  // namespace korvel::calibrate
