// korvel-calibrate: records the eight click points of korvel's quick join from the running
// game, with korvel's own finder and click-point code.
#include <iostream>
#include <string>
#include <vector>

#include "calibrate/arguments.h"
#include "calibrate/calibration.h"
#include "tools_shared/arguments.h"
#include "tools_shared/console_hold.h"

#ifdef _WIN32
#include "platform/tools/calibrate_desktop_win32.h"
#include "platform/win32_platform.h"
#endif

namespace {

using namespace korvel::calibrate;

constexpr const char* kProgram = "korvel-calibrate";

// What the command line asks for, before the game is looked at.
int answer_arguments(const ParsedArguments& parsed) {
    if (!parsed.ok) {
        std::cerr << korvel::tools::bad_arguments_text(kProgram, parsed.error);
        return kExitBadArguments;
    }
    std::cout << (parsed.arguments.help ? usage() : korvel::tools::version_text(kProgram));
    return kExitDone;
}

// Whether the command line is answered without looking at the game: it is bad, or asks for
// the help or the version.
bool answered_by_arguments(const ParsedArguments& parsed) {
    return !parsed.ok || parsed.arguments.help || parsed.arguments.version;
}

#ifdef _WIN32
// The recording asks the player to click step by step: where nobody can read that (a console
// made without a window, or no console and no output at all), it records nothing, so that no
// click of the player's is taken unseen.
int refuse_unseen() {
    std::cerr << "korvel-calibrate: nothing it prints can be seen here (it was started without a console window "
                 "and its output is not redirected), so it records nothing. Run it from a command prompt or by a "
                 "double click.\n";
    return kExitUnseen;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    const ParsedArguments parsed = parse_arguments(std::vector<std::string>(argv + 1, argv + argc));
#ifdef _WIN32
    korvel::tools::ConsoleSystem& console = korvel::tools::this_console();
    korvel::Win32Platform platform;
    Win32Desktop desktop;
    const int code = answered_by_arguments(parsed)                ? answer_arguments(parsed)
                     : !korvel::tools::output_can_be_seen(console) ? refuse_unseen()
                     : calibrate(platform, desktop, parsed.arguments, std::cout, std::cerr);
    std::cerr.flush();
    std::cout.flush();
    korvel::tools::hold_console(console, [](const std::string& prompt) {
        std::cout << prompt;
        std::cout.flush();
        return static_cast<bool>(std::cout);
    });
    return code;
#else
    if (answered_by_arguments(parsed)) return answer_arguments(parsed);
    std::cerr << "korvel-calibrate: it records clicks in the running game's window, so it needs Windows or Wine:\n"
                 "run korvel-calibrate.exe there. Nothing was done.\n";
    return kExitNoWindows;
#endif
}
