#include "explain/arguments.h"

#include <cstdint>

#include "launch/launcher_input.h"
#include "tools_shared/arguments.h"
#include "tools_shared/own_folder.h"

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

bool parse_window(const std::string& text, GivenWindow& window, const std::vector<std::string>& multiplication_signs) {
    GivenWindow parsed;
    std::string geometry = text;
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos) {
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

bool started_as_the_game(const std::vector<std::string>& arguments) {
    return arguments.empty() || (!arguments[0].empty() && arguments[0][0] == '+');
}

bool take_browsers_command_line(Platform& reality, Arguments& arguments) {
    std::string folder;
    if (!tools::own_folder(reality, folder)) return false;
    const char* command_line = reality.process_command_line();
    arguments.input = launcher_input(command_line != nullptr ? command_line : "");
    arguments.folder = folder;
    return true;
}

ParsedArguments parse_arguments(const std::vector<std::string>& arguments,
                                const std::vector<std::string>& multiplication_signs) {
    static const std::vector<tools::OptionRule> kRules = {
        {"--dir", "value.folder", true}, {"--exe", "value.file", true}, {"--window", "value.size"},
        {"--client", "value.size"},    {"--caps-lock"},                {"--show-secrets"},
        {"--verbose"},
    };
    ParsedArguments parsed;
    const tools::CommandLine line = tools::read_command_line(arguments, kRules, true);
    auto fail = [&](const std::string& error) {
        parsed.ok = false;
        parsed.error = error;
        return parsed;
    };
    if (!line.ok) return fail(line.error);
    Arguments& result = parsed.arguments;
    result.help = line.help;
    result.version = line.version;
    for (const tools::GivenOption& option : line.options) {
        const std::string& name = option.name;
        if (name == "--dir") {
            result.folder = option.value;
            if (result.folder.empty()) return fail("--dir needs a folder");
        } else if (name == "--exe") {
            result.launcher_name = option.value;
            if (result.launcher_name.empty() || result.launcher_name.find_first_of("/\\") != std::string::npos) {
                return fail("--exe needs a file name without a folder: " + result.launcher_name);
            }
        } else if (name == "--window" || name == "--client") {
            GivenWindow window;
            if (!parse_window(option.value, window, multiplication_signs)) {
                return fail(name + " needs WIDTHxHEIGHT[+X+Y][,caption], such as 800x600 or 800x600+100+50,caption: " +
                            option.value);
            }
            window.client_size = name == "--client";
            result.window = window;
        } else if (name == "--caps-lock") {
            result.caps_lock = true;
        } else if (name == "--show-secrets") {
            result.show_secrets = true;
        } else if (name == "--verbose") {
            result.verbose = true;
        }
    }
    for (const std::string& word : line.game_options) {
        if (&word != &line.game_options.front()) result.input += ' ';
        result.input += word;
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
        "The game window is assumed to come to the front when korvel asks for it.\n";
    if (!host) {
        text +=
            "\n"
            "To see what your server browser sends, set the browser's game executable to\n"
            "korvel-explain.exe (beside korvel.exe in the game folder) once, join a server, read,\n"
            "and set it back to korvel.exe. Started with nothing of its own (no argument, or a\n"
            "first argument beginning with '+'), korvel-explain takes its command line as korvel\n"
            "does, exactly as the browser sent it, and its own folder as the game folder. In a\n"
            "console window of its own that you see (the browser has none), it ends with \"Press\n"
            "Enter to close this window.\" and waits for Enter; from a command prompt, in a terminal\n"
            "under Wine, with its output redirected, or started without a console window\n"
            "(CREATE_NO_WINDOW, DETACHED_PROCESS) it ends by itself.\n";
    }
    text +=
        "\n"
        "Options:\n"
        "  --dir GAME_FOLDER   the folder korvel.exe is in (default: the current folder";
    if (!host) {
        text +=
            ",\n"
            "                      or korvel-explain's own when it is started with nothing of its own";
    }
    text +=
        ");\n"
        "                      put a folder with blanks in double quotes: --dir \"C:\\Games\\My Game\"\n"
        "  --exe FILE_NAME     korvel's file name there (default: korvel.exe)\n"
        "  --window WIDTHxHEIGHT[+X+Y][,caption]\n"
        "                      take this as the running game's window instead of looking for\n"
        "                      one. WIDTHxHEIGHT is its outer size, frame and title bar included\n"
        "                      (an x or the multiplication sign between them); +X+Y its top-left\n"
        "                      corner on the screen (default +0+0; -N is a negative coordinate);\n"
        "                      with \",caption\" (in any letter case) it has a title bar, otherwise\n"
        "                      none\n"
        "  --client WIDTHxHEIGHT[+X+Y][,caption]\n"
        "                      the same, but WIDTHxHEIGHT is the game's picture (the window's\n"
        "                      client area: the resolution set in the game); the frame and title\n"
        "                      bar of this system are added to it, +X+Y is still the outer corner\n"
        "  --caps-lock         take Caps Lock as on, whatever the keyboard says\n"
        "  --show-secrets      show passwords as they are. Without it each password is shown as\n"
        "                      *** whatever its length: the values of +password and\n"
        "                      +playerPassword (with every part after a '+' inside them) and of\n"
        "                      USER_PASSWORD, wherever they appear; the keys typed for the\n"
        "                      password are not shown\n"
        "  --verbose           also show the values Windows has for the game window: its handle,\n"
        "                      its style bits, the id of its thread and its keyboard layout\n";
    text += tools::help_and_version_usage(22);
    text +=
        "  --                  what follows is the game options, joined with single blanks (an\n"
        "                      argument beginning with '+' starts them too)\n"
        "\n"
        "Keys are shown as Windows' key codes: 0x30 to 0x39 are the digit keys, 0x41 to 0x5A the\n"
        "letter keys, the others punctuation keys (such as 0xBE for the period); Shift+ means\n"
        "the key is pressed with Shift held.\n"
        "\n"
        "A missing korvel.ini is no error: korvel runs without one (no stored login, quick join\n"
        "off), and korvel-explain shows that run.\n"
        "\n"
        "Exit codes: 0 the explanation was written; 1 it could not be written (no console and no\n"
        "output to write to, as when started with DETACHED_PROCESS); 2 bad arguments or a folder\n"
        "that does not exist.\n";
    if (host) {
        text +=
            "\n"
            "On Linux: korvel-explain sees no windows, so quick join finds the game only when\n"
            "--window or --client describes it; the system metrics are Wine's defaults (SM_CXFRAME 4,\n"
            "SM_CYFRAME 4, SM_CYCAPTION 19), the keyboard layout is US as under Xvfb, and Caps Lock\n"
            "is off unless --caps-lock is given. korvel.ini is read by Windows' profile rules. A\n"
            "shell's quoting changes the game options on their way: to see what a browser sends,\n"
            "let it start korvel-explain.exe under Wine instead.\n";
    }
    return text;
}

}  // namespace korvel::explain
