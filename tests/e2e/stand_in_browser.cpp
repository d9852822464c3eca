// korvel_stand_in_browser.exe: starts a program with an exact command-line text, the way a
// server browser starts korvel.exe, and prints its exit code.
//
// `wine program.exe arguments` quotes its arguments anew, so it cannot pass a command line
// byte for byte; this program can:
//
//   KORVEL_BROWSER_COMMAND_LINE='"Z:\path\to\game\korvel.exe" +joinServer 10.0.0.5 +port 16567' \
//   KORVEL_BROWSER_DIRECTORY='Z:\path\to\somewhere' \
//       tests/e2e/wine-run.sh build/win32/tests/e2e/korvel_stand_in_browser.exe
//
//   KORVEL_BROWSER_COMMAND_LINE  the command line, passed unchanged to
//                                CreateProcessA(NULL, text, ...). Required.
//   KORVEL_BROWSER_DIRECTORY     the started program's current directory. Unset: ours.
//
// The program runs with this program's environment: set KORVEL_TEST_RECORD as well and the
// stand-in game that korvel.exe starts records its command line there (see game_record.h).
// This program waits until the started program and every process that one started have
// ended (at most 60 s), then prints the started program's exit code, as a decimal number on
// a line of its own, on standard output.
//
// Exit code: 0 when the program was started and everything it started ended in time; 1 when
// it could not be started or was still running after 60 s (a message on standard error says
// which); 2 when KORVEL_BROWSER_COMMAND_LINE is not set.
#include <cstdio>
#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "process_run.h"

namespace {

constexpr unsigned long kTimeoutMs = 60000;

bool environment(const char* name, std::string& value) {
    const DWORD needed = GetEnvironmentVariableA(name, nullptr, 0);
    if (needed == 0) return false;
    std::string buffer(needed, '\0');
    const DWORD length = GetEnvironmentVariableA(name, &buffer[0], needed);
    if (length == 0 || length >= needed) return false;
    value.assign(buffer.data(), length);
    return true;
}

}  // namespace

int main() {
    std::string command_line;
    if (!environment("KORVEL_BROWSER_COMMAND_LINE", command_line)) {
        std::fprintf(stderr, "korvel_stand_in_browser: set KORVEL_BROWSER_COMMAND_LINE to the command line to run\n");
        return 2;
    }
    std::string directory;
    environment("KORVEL_BROWSER_DIRECTORY", directory);

    const korvel::e2e::ProcessRun run = korvel::e2e::run_process(command_line, directory, kTimeoutMs);
    if (!run.created) {
        std::fprintf(stderr, "korvel_stand_in_browser: CreateProcessA failed with error %lu\n", run.create_error);
        return 1;
    }
    std::printf("%lu\n", run.exit_code);
    std::fflush(stdout);
    if (!run.all_ended) {
        std::fprintf(stderr, "korvel_stand_in_browser: still running after %lu ms; ended\n", kTimeoutMs);
        return 1;
    }
    return 0;
}
