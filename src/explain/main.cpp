// korvel-explain: runs korvel's own launch, settings and quick-join code over a platform that
// reads what is real and records what korvel would do, then says what that was and why.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "explain/arguments.h"
#include "explain/explanation.h"
#include "explain/files.h"
#include "explain/report.h"

#ifdef _WIN32
#include "platform/win32_platform.h"
#else
#include "explain/host_reality.h"
#endif

namespace {

constexpr int kBadArguments = 2;

#ifdef _WIN32
constexpr bool kHost = false;
using Reality = korvel::Win32Platform;
constexpr korvel::explain::Machine kMachine = korvel::explain::Machine::Windows;
#else
constexpr bool kHost = true;
using Reality = korvel::explain::HostReality;
constexpr korvel::explain::Machine kMachine = korvel::explain::Machine::Host;
#endif

int fail(const std::string& message) {
    std::cerr << "korvel-explain: " << message << "\n(korvel-explain --help shows how to use it)\n";
    return kBadArguments;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace korvel::explain;
    const ParsedArguments parsed = parse_arguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok) return fail(parsed.error);
    const Arguments& arguments = parsed.arguments;
    if (arguments.help) {
        std::cout << usage(kHost);
        return 0;
    }
    if (!is_folder(arguments.folder)) return fail("there is no folder " + arguments.folder);
    const std::optional<std::string> folder = full_folder_path(arguments.folder);
    if (!folder) return fail("cannot find the full path of the folder " + arguments.folder);

    Scenario scenario;
    scenario.launcher_path = *folder;
    if (scenario.launcher_path.back() != kPathSeparator) scenario.launcher_path += kPathSeparator;
    scenario.launcher_path += arguments.launcher_name;
    scenario.input = arguments.input;
    scenario.window = arguments.window;
    scenario.caps_lock = arguments.caps_lock;

    Reality reality;
    const Explanation explanation =
        explain(reality, kMachine, scenario, [](const std::string& path) { return find_file(path).has_value(); });
    ReportOptions options;
    options.show_secrets = arguments.show_secrets;
    std::cout << report(explanation, options);
    std::cout.flush();
    return std::cout ? 0 : 1;
}
