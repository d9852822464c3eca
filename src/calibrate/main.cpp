// korvel-calibrate: records the eight click points of korvel's quick join from the running
// game, with korvel's own finder and click-point code.
#include <iostream>
#include <string>
#include <vector>

#include "calibrate/arguments.h"
#include "calibrate/calibration.h"

#ifdef _WIN32
#include "calibrate/win32_desktop.h"
#include "platform/win32_platform.h"
#endif

namespace {

using namespace korvel::calibrate;

// What the command line asks for, before the game is looked at.
int answer_arguments(const ParsedArguments& parsed) {
    if (!parsed.ok) {
        std::cerr << "korvel-calibrate: " << parsed.error << "\n(korvel-calibrate --help shows how to use it)\n";
        return kExitBadArguments;
    }
    std::cout << usage();
    return kExitDone;
}

}  // namespace

int main(int argc, char** argv) {
    const ParsedArguments parsed = parse_arguments(std::vector<std::string>(argv + 1, argv + argc));
#ifdef _WIN32
    korvel::Win32Platform platform;
    Win32Desktop desktop;
    const int code = !parsed.ok || parsed.arguments.help
                         ? answer_arguments(parsed)
                         : calibrate(platform, desktop, parsed.arguments, std::cout, std::cerr);
    std::cerr.flush();
    hold_own_console(desktop, std::cout);
    std::cout.flush();
    return code;
#else
    if (!parsed.ok || parsed.arguments.help) return answer_arguments(parsed);
    std::cerr << "korvel-calibrate: it records clicks in the running game's window, so it needs Windows or Wine:\n"
                 "run korvel-calibrate.exe there. Nothing was done.\n";
    return kExitNoWindows;
#endif
}
