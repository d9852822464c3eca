// korvel-explain: runs korvel's own launch, settings and quick-join code over a platform that
// reads what is real and records what korvel would do, then says what that was and why.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "explain/arguments.h"
#include "explain/explanation.h"
#include "explain/files.h"
#include "explain/show_report.h"
#include "explain/report.h"
#include "tools_shared/arguments.h"

#ifdef _WIN32
#include "platform/win32_platform.h"
#else
#include "explain/host_reality.h"
#endif

namespace {

// The exit codes, as --help lists them.
constexpr int kExitShown = 0;
constexpr int kExitNotWritten = 1;  // the report could not be written (no console and no output)
constexpr int kExitBadArguments = 2;

constexpr const char* kProgram = "korvel-explain";

#ifdef _WIN32
constexpr bool kHost = false;
using Reality = korvel::Win32Platform;
constexpr korvel::explain::Machine kMachine = korvel::explain::Machine::Windows;
#else
constexpr bool kHost = true;
using Reality = korvel::explain::HostReality;
constexpr korvel::explain::Machine kMachine = korvel::explain::Machine::Host;
#endif

int fail(korvel::explain::Console& console, bool as_the_game, const std::string& message) {
    std::cerr << korvel::tools::bad_arguments_text(kProgram, message);
    std::cerr.flush();
    if (as_the_game) korvel::explain::show_report(console, korvel::tools::this_console(), "");
    return kExitBadArguments;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace korvel::explain;
    Console& console = own_console();
    const std::vector<std::string> words(argv + 1, argv + argc);
    const ParsedArguments parsed = parse_arguments(words, multiplication_signs());
    if (!parsed.ok) return fail(console, false, parsed.error);
    Arguments arguments = parsed.arguments;
    if (arguments.help) {
        std::cout << usage(kHost);
        return kExitShown;
    }
    if (arguments.version) {
        std::cout << korvel::tools::version_text(kProgram);
        return kExitShown;
    }
    Reality reality;
    // A browser started it in the game's place: what it sent, exactly, and this folder.
    const bool as_the_game = started_as_the_game(words) && take_browsers_command_line(reality, arguments);
    if (!is_folder(arguments.folder)) return fail(console, as_the_game, "there is no folder " + arguments.folder);
    const std::optional<std::string> folder = full_folder_path(arguments.folder);
    if (!folder) return fail(console, as_the_game, "cannot find the full path of the folder " + arguments.folder);

    Scenario scenario;
    scenario.launcher_path = *folder;
    if (scenario.launcher_path.back() != kPathSeparator) scenario.launcher_path += kPathSeparator;
    scenario.launcher_path += arguments.launcher_name;
    scenario.input = arguments.input;
    scenario.window = arguments.window;
    scenario.caps_lock = arguments.caps_lock;

    Explanation explanation =
        explain(reality, kMachine, scenario, [](const std::string& path) { return find_file(path).has_value(); },
                [](const std::string& path) -> std::optional<std::string> {
                    const std::optional<std::string> found = find_file(path);
                    return found ? read_file(*found) : std::nullopt;
                },
                window_always_on_top);
    explanation.as_the_game = as_the_game;
    if (explanation.game_window && !scenario.window) {
        explanation.game_rights = window_process_rights(*explanation.game_window);
    }
    ReportOptions options;
    options.show_secrets = arguments.show_secrets;
    options.verbose = arguments.verbose;
    options.ansi_text = !kHost;
    return show_report(console, korvel::tools::this_console(), report(explanation, options)) ? kExitShown
                                                                                                : kExitNotWritten;
}
