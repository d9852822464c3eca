#include "explain/arguments.h"

#include <cstdint>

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
        if (value > limit) return false;
        ++at;
    }
    return at > start;
}

// "+N" or "-N".
bool read_position(const std::string& text, std::size_t& at, std::int32_t& position) {
    if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return false;
    const bool negative = text[at] == '-';
    ++at;
    std::int64_t value = 0;
    if (!read_digits(text, at, kLargestPosition, value)) return false;
    position = static_cast<std::int32_t>(negative ? -value : value);
    return true;
}

}  // namespace

bool parse_window(const std::string& text, GivenWindow& window) {
    GivenWindow parsed;
    std::string geometry = text;
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos) {
        if (text.compare(comma + 1, std::string::npos, "caption") != 0) return false;
        parsed.caption = true;
        geometry = text.substr(0, comma);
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
    if (width == 0 || height == 0) return false;
    parsed.width = static_cast<std::int32_t>(width);
    parsed.height = static_cast<std::int32_t>(height);
    if (at < geometry.size()) {
        if (!read_position(geometry, at, parsed.x) || !read_position(geometry, at, parsed.y)) return false;
        if (at != geometry.size()) return false;
    }
    window = parsed;
    return true;
}

ParsedArguments parse_arguments(const std::vector<std::string>& arguments) {
    ParsedArguments parsed;
    Arguments& result = parsed.arguments;
    auto fail = [&](const std::string& error) {
        parsed.ok = false;
        parsed.error = error;
        return parsed;
    };
    std::size_t i = 0;
    for (; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            ++i;
            break;
        }
        if (!argument.empty() && argument[0] == '+') break;
        const bool takes_value = argument == "--dir" || argument == "--exe" || argument == "--window";
        if (takes_value && i + 1 >= arguments.size()) return fail(argument + " needs a value");
        if (argument == "--dir") {
            result.folder = arguments[++i];
            if (result.folder.empty()) return fail("--dir needs a folder");
        } else if (argument == "--exe") {
            result.launcher_name = arguments[++i];
            if (result.launcher_name.empty() || result.launcher_name.find_first_of("/\\") != std::string::npos) {
                return fail("--exe needs a file name without a folder: " + result.launcher_name);
            }
        } else if (argument == "--window") {
            GivenWindow window;
            if (!parse_window(arguments[++i], window)) {
                return fail("--window needs WIDTHxHEIGHT[+X+Y][,caption], such as 800x600 or 806x628+100+50,caption: " +
                            arguments[i]);
            }
            result.window = window;
        } else if (argument == "--caps-lock") {
            result.caps_lock = true;
        } else if (argument == "--show-secrets") {
            result.show_secrets = true;
        } else if (argument == "--help" || argument == "-h") {
            result.help = true;
        } else {
            return fail("unknown option " + argument + " (the game's options go after --)");
        }
    }
    for (std::size_t first = i; i < arguments.size(); ++i) {
        if (i > first) result.input += ' ';
        result.input += arguments[i];
    }
    parsed.ok = true;
    return parsed;
}

std::string usage(bool host) {
    std::string text =
        "Usage: korvel-explain [OPTION...] [--] [GAME OPTION...]\n"
        "\n"
        "Shows what korvel.exe would do if a server browser started it with the GAME OPTIONs\n"
        "(such as +joinServer 10.0.0.5 +port 16567 +password secret), and why: the settings it\n"
        "reads, the game command line it builds, whether it starts the game or joins through the\n"
        "running game's window, and then the window, the eight click points and the keys it sends.\n"
        "It runs korvel's own code, but starts nothing, clicks nothing, types nothing and writes\n"
        "nothing; it only reads the settings file, the windows, the system metrics and the keyboard.\n"
        "The game window is assumed to come to the front when korvel asks for it.\n"
        "\n"
        "Options:\n"
        "  --dir GAME_FOLDER   the folder korvel.exe is in (default: the current folder)\n"
        "  --exe FILE_NAME     korvel's file name there (default: korvel.exe)\n"
        "  --window WIDTHxHEIGHT[+X+Y][,caption]\n"
        "                      take this as the running game's window instead of looking for\n"
        "                      one: its outer size, its top-left corner (default +0+0; -N is a\n"
        "                      negative coordinate), and with \",caption\" a title bar (style\n"
        "                      0x14CF0000), otherwise none (style 0x94000000)\n"
        "  --caps-lock         take Caps Lock as on, whatever the keyboard says\n"
        "  --show-secrets      show passwords as they are. Without it every character of the\n"
        "                      values of +password and +playerPassword and of USER_PASSWORD is\n"
        "                      shown as '*' (in the input, the settings read, the option table,\n"
        "                      the extra arguments and the game command line), and the keys typed\n"
        "                      for the password are only counted\n"
        "  --help              show this help\n"
        "  --                  what follows is the game options, joined with single blanks (an\n"
        "                      argument beginning with '+' starts them too)\n"
        "\n"
        "A missing korvel.ini is no error: korvel runs without one (no stored login, quick join\n"
        "off), and so is it shown.\n"
        "\n"
        "Exit code: 0 when the explanation is shown; 2 for bad arguments or a folder that does\n"
        "not exist.\n";
    if (host) {
        text +=
            "\n"
            "On Linux: korvel-explain sees no windows, so quick join finds the game only when\n"
            "--window describes it; the system metrics are Wine's defaults (SM_CXFRAME 4,\n"
            "SM_CYFRAME 4, SM_CYCAPTION 19), the keyboard layout is US as under Xvfb, and Caps Lock\n"
            "is off unless --caps-lock is given. korvel.ini is read by Windows' profile rules.\n";
    }
    return text;
}

}  // namespace korvel::explain
