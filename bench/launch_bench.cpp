// korvel_launch_bench.exe: how long korvel.exe takes to start the game, against the
// smallest program there is.
//
// In one run, alternating, it starts
//
//   korvel     the real korvel.exe in a scratch game folder with a korvel.ini holding a
//              login, with a typical join (+joinServer, +port); it starts the stand-in game
//              (BF2.exe, which ends at once) and ends;
//   baseline   do_nothing.exe, a program that imports KERNEL32 alone and ends at once;
//   start only start_only.exe in the same game folder: korvel.exe's imports (KERNEL32 and
//              msvcrt) and its start of the game, nothing else;
//
// each timed from just before CreateProcessA to the end of the program started (the game
// started is waited for apart, outside the time; under Wine, though, CreateProcessA returns
// only once the new process has loaded its DLLs, so starting the game costs its parent about
// as much as a start of its own). It prints the mean and median of each and the ratios of the
// means: korvel against the baseline, and korvel against the least a launcher does.
//
// Run (from the source folder, with no CTest run in the same build folder at the time):
//
//   cmake --build --preset win32 --target run_launch_bench
//
// or, with the build folder's Wine session running or DISPLAY set:
//
//   tests/e2e/wine-run.sh build/win32/bench/korvel_launch_bench.exe [PAIRS [KORVEL_EXE]]
//
// PAIRS defaults to 100; KORVEL_EXE times another korvel.exe (an earlier build, say) in the
// place of the one built here. A measurement, not a test: the exit code is 0 unless a program could
// not be started or korvel did not start the game.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "scene.h"

namespace {

using namespace korvel::e2e;

double now_ms() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Starts command_line in a job of its own, and returns the milliseconds from just before
// CreateProcessA to the end of that program; afterwards waits (untimed) until everything it
// started has ended too. Sets processes to how many processes the job saw; -1 on failure.
double timed_start(const std::string& command_line, const std::string& directory, int& processes) {
    processes = -1;
    HANDLE job = CreateJobObjectA(nullptr, nullptr);
    if (job == nullptr) return -1;
    std::vector<char> line(command_line.begin(), command_line.end());
    line.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    const double started = now_ms();
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, directory.c_str(),
                        &startup, &process)) {
        CloseHandle(job);
        return -1;
    }
    AssignProcessToJobObject(job, process.hProcess);
    ResumeThread(process.hThread);
    WaitForSingleObject(process.hProcess, 30000);
    const double ended = now_ms();
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting = {};
    for (int wait = 0; wait < 30000; ++wait) {
        if (!QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &accounting, sizeof accounting,
                                       nullptr) ||
            accounting.ActiveProcesses == 0) {
            break;
        }
        Sleep(1);
    }
    processes = static_cast<int>(accounting.TotalProcesses);
    CloseHandle(job);
    return ended - started;
}

double mean(const std::vector<double>& values) {
    double sum = 0;
    for (double value : values) sum += value;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Side {
    const char* label;
    std::string command_line;
    int processes;  // what it starts, itself included
    std::vector<double> ms;
};

}  // namespace

int main(int argc, char** argv) {
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    const std::string korvel_exe = argc > 2 ? argv[2] : launcher_program();

    Scene scene;
    const std::string folder = scene.game_folder();
    if (!copy_file(korvel_exe, folder + "korvel.exe") || !scene.install_game("BF2.exe") ||
        !copy_file(windows_path(KORVEL_BENCH_START_ONLY), folder + "start_only.exe") ||
        !scene.write_game_file("korvel.ini", "[USER_INFO]\r\nUSER_NAME=Rookie\r\nUSER_PASSWORD=secret\r\n")) {
        std::fprintf(stderr, "cannot set up the game folder %s\n", folder.c_str());
        return 1;
    }
    Side sides[] = {
        {"korvel.exe starting the game", "\"" + folder + "korvel.exe\" +joinServer 10.0.0.5 +port 16567", 2, {}},
        {"do_nothing.exe (KERNEL32 only)", "\"" + windows_path(KORVEL_BENCH_DO_NOTHING) + "\"", 1, {}},
        {"start_only.exe starting it", "\"" + folder + "start_only.exe\"", 2, {}},
    };
    constexpr int kSides = sizeof sides / sizeof sides[0];
    // A few starts of each first, so that none pays for what the first start loads; the order
    // turns round from one round to the next.
    for (int round = 0; round < pairs + 3; ++round) {
        for (int turn = 0; turn < kSides; ++turn) {
            Side& side = sides[(round + turn) % kSides];
            int processes = 0;
            const double ms = timed_start(side.command_line, scene.browser_folder(), processes);
            if (ms < 0 || processes != side.processes) {
                std::fprintf(stderr, "%s: %s (%d processes)\n", side.label,
                             ms < 0 ? "could not be started" : "did not start exactly the game", processes);
                return 1;
            }
            if (round >= 3) side.ms.push_back(ms);
        }
    }
    std::printf("launch under Wine, %d runs each, in turn\n", pairs);
    for (const Side& side : sides) {
        std::printf("  %-32s mean %6.2f ms  median %6.2f ms\n", side.label, mean(side.ms), median(side.ms));
    }
    std::printf("  korvel against do_nothing       %.3f\n", mean(sides[0].ms) / mean(sides[1].ms));
    std::printf("  korvel against start_only       %.3f\n", mean(sides[0].ms) / mean(sides[2].ms));
    return 0;
}
