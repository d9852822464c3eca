/*
 * Fills an Arguments in one of two ways: from korvel-explain's own options, or from the raw
 * command line as the launcher takes it. parse_arguments has read_command_line part the options
 * from the game options, then checks the values in order, and the first bad one ends the parse
 * with its message. parse_window reads a size and position through two small readers that move one
 * shared index along the text, so each goes on where the last stopped.
 */
#include "explain/arguments.h"

#include <cstdint>

#include "explain/messages.h"
#include "launch/launcher_input.h"
#include "tools_shared/arguments.h"
#include "tools_shared/own_folder.h"
#include "tools_shared/system_text.h"
#include "tools_shared/wide_arguments.h"

namespace korvel::explain {

namespace {

// Sizes and positions are kept within what no screen exceeds, so that every sum fits.
constexpr std::int64_t kLargestSize = 100000;
constexpr std::int64_t kLargestPosition = 100000;

// Reads decimal digits at text[at...]; false when there are none or the number is too big.
bool read_digits(const std::string& text, std::size_t& at, std::int64_t limit, std::int64_t& value) {
    const std::size_t start = at;
    value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at] - '0');
        // Checked after each digit, so value never grows past ten times the limit plus 9, and a
        // long run of digits cannot overflow it.
        if (value > limit) return false;
        ++at;
    }
    return at > start;
}

// "+N" or "-N".
bool read_position(const std::string& text, std::size_t& at, std::int32_t& position) {
    // The sign is required, since it is also what parts x from the height and y from x.
    if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return false;
    const bool negative = text[at] == '-';
    ++at;
    std::int64_t value = 0;
    if (!read_digits(text, at, kLargestPosition, value)) return false;
    position = static_cast<std::int32_t>(negative ? -value : value);
    return true;
}

}  // namespace

bool parse_window(const std::string& text, GivenWindow& window, const std::vector<std::string>& multiplication_signs) {
    // Filled apart and handed over only at the end, so a refused text leaves the caller's window
    // as it was.
    GivenWindow parsed;
    std::string geometry = text;
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos) {
        // The flag is all that follows the first comma, so a second comma or a blank after it
        // makes the text refused.
        std::string flag = text.substr(comma + 1);
        for (char& c : flag) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        if (flag != "caption") return false;
        parsed.caption = true;
        geometry = text.substr(0, comma);
    }
    // The multiplication sign after the width stands for x.
    std::size_t digits = 0;
    while (digits < geometry.size() && geometry[digits] >= '0' && geometry[digits] <= '9') ++digits;
    // With "1280" before the two-byte sign and "720" after it, digits is 4 and the two bytes
    // become one x. An empty sign is passed over because it would match anywhere and put in an x
    // that was not given. digits is at most the text's length, which compare accepts.
    for (const std::string& sign : multiplication_signs) {
        if (!sign.empty() && geometry.compare(digits, sign.size(), sign) == 0) {
            geometry.replace(digits, sign.size(), "x");
            break;
        }
    }
    std::size_t at = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    if (!read_digits(geometry, at, kLargestSize, width) || at >= geometry.size() ||
        (geometry[at] != 'x' && geometry[at] != 'X')) {
        return false;
    }
    ++at;
    if (!read_digits(geometry, at, kLargestSize, height)) return false;
    // read_digits takes 0 as a number, so an empty window has to be refused here.
    if (width == 0 || height == 0) return false;
    parsed.width = static_cast<std::int32_t>(width);
    parsed.height = static_cast<std::int32_t>(height);
    // The position is given whole or not at all: "800x600+10-20" gives x 10 and y -20, while
    // "800x600+10" fails at the second read and anything after y is refused.
    if (at < geometry.size()) {
        if (!read_position(geometry, at, parsed.x) || !read_position(geometry, at, parsed.y)) return false;
        if (at != geometry.size()) return false;
    }
    window = parsed;
    return true;
}

bool started_as_the_game(const std::vector<std::string>& arguments) {
    return arguments.empty() || (!arguments[0].empty() && arguments[0][0] == '+');
}

bool take_browsers_command_line(Platform& reality, Arguments& arguments) {
    std::string folder;
    // The one step that can fail comes first, before arguments is touched.
    if (!tools::own_folder(reality, folder)) return false;
    const char* command_line = reality.process_command_line();
    arguments.input = launcher_input(command_line != nullptr ? command_line : "");
    arguments.folder = folder;
    return true;
}

ParsedArguments parse_arguments(const std::vector<std::string>& arguments,
                                const std::vector<std::string>& multiplication_signs,
                                const tools::Messages* messages, const tools::CodePage& code_page,
                                tools::WideCommandLine* wide) {
    const tools::Messages& say = tools::or_english(messages);
    // For arguments quoted in errors only; the folder, launcher name and picture are stored as the
    // system's text, as they were given.
    const auto text = [&code_page](const std::string& argument) {
        return tools::utf8_of_system_text(code_page, argument);
    };
    static const std::vector<tools::OptionRule> kRules = {
        {"--dir", tools::Message::value_folder, true}, {"--exe", tools::Message::value_file, true}, {"--window", tools::Message::value_size},
        {"--client", tools::Message::value_size},    {"--caps-lock"},                {"--show-secrets"},
        {"--verbose"},                 {"--picture", tools::Message::value_file, true}, {"--rehearse"},
    };
    ParsedArguments parsed;
    const tools::CommandLine line = tools::read_command_line(arguments, kRules, true, &say, code_page);
    // What was taken before the bad option stays in parsed.arguments, so the caller must look at
    // ok before using them.
    auto fail = [&](const std::string& error) {
        parsed.ok = false;
        parsed.error = error;
        return parsed;
    };
    if (!line.ok) return fail(line.error);
    Arguments& result = parsed.arguments;
    result.help = line.help;
    result.version = line.version;
    // Where an option comes twice in line.options the later value replaces the earlier, and
    // --window and --client replace each other, as both fill the one window.
    for (const tools::GivenOption& option : line.options) {
        const std::string& name = option.name;
        if (name == "--dir") {
            result.folder = option.value;
            if (result.folder.empty()) return fail(say(tools::Message::args_dir_empty));
            if (wide != nullptr) result.folder_beyond_code_page = tools::beyond_code_page(*wide, arguments, option.value);
        } else if (name == "--exe") {
            result.launcher_name = option.value;
            // Read as text: in code page 932 the backslash's byte is also the second byte of some
            // characters.
            if (result.launcher_name.empty()) {
                return fail(say(tools::Message::args_no_value, {"--exe", say(tools::Message::value_file)}));
            }
            if (code_page.wide_of(result.launcher_name).find_first_of(u"/\\") != std::u16string::npos) {
                return fail(say(Message::args_exe, {text(result.launcher_name)}));
            }
        } else if (name == "--window" || name == "--client") {
            GivenWindow window;
            if (!parse_window(option.value, window, multiplication_signs)) {
                return fail(say(Message::args_window, {name, text(option.value)}));
            }
            // Set after the parse, because parse_window overwrites the whole struct.
            window.client_size = name == "--client";
            result.window = window;
        } else if (name == "--caps-lock") {
            result.caps_lock = true;
        } else if (name == "--show-secrets") {
            result.show_secrets = true;
        } else if (name == "--verbose") {
            result.verbose = true;
        } else if (name == "--rehearse") {
            result.rehearse = true;
        } else if (name == "--picture") {
            if (option.value.empty()) return fail(say(tools::Message::args_picture_empty));
            result.picture = option.value;
        }
    }
    for (const std::string& word : line.game_options) {
        // Compared by address, not by text, so that a later word equal to the first still gets its
        // blank.
        if (&word != &line.game_options.front()) result.input += ' ';
        result.input += word;
    }
    parsed.ok = true;
    return parsed;
}

std::string usage(bool host, const tools::Messages* messages) {
    const tools::Messages& say = tools::or_english(messages);
    // A paragraph after a blank line; the option list's rows keep their aligned columns.
    const auto paragraph = [&say](Message message) { return "\n" + say(message) + "\n"; };
    std::string text = say(Message::usage_intro);
    // The text holds either this paragraph or usage_linux at the end, never both, as host decides
    // each.
    if (!host) text += paragraph(Message::usage_browser);
    text += paragraph(Message::usage_options_heading);
    // On Windows a korvel-explain started with nothing of its own takes its own folder.
    text += say(host ? Message::usage_dir : Message::usage_dir_own);
    text += say(Message::usage_options);
    text += say(Message::usage_picture);
    text += say(Message::usage_rehearse);
    text += tools::help_and_version_usage(22, &say);
    text += say(Message::usage_tail);
    text += paragraph(Message::usage_keys);
    text += paragraph(Message::usage_missing_ini);
    text += paragraph(Message::usage_exit);
    text += say(Message::usage_rehearse_exit);
    if (host) text += paragraph(Message::usage_linux);
    return text;
}

}  // namespace korvel::explain
