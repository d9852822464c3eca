// korvel_quick_join_bench.exe: how closely a quick join keeps to its pauses under Wine.
//
// korvel asks Windows for a 1 ms timer (timeBeginPeriod(1)) while it clicks and types, so
// that its pauses (the step interval, the 100 ms button hold, 20 ms after every key) last
// what they say and not up to a 15.6 ms timer tick longer each. This program runs the whole
// quick join a few times, the way the end-to-end tests do (the real korvel.exe started with
// an exact command line while the stand-in game's window is open), and prints for each run
//
//   sequence  the time from the first press to the release of the eighth click, as the
//             stand-in's low-level mouse hook recorded them, divided by the
//             pauses due in that span: 8 intervals (the ninth comes before the first press;
//             each before a press lasts at least the pointer's rest of 50 ms), 8 holds of
//             100 ms, 20 ms per Backspace and per typed character;
//   launcher  the time from starting korvel.exe to its end, divided by all the pauses of the
//             run: 9 intervals, 8 holds, 20 ms per Backspace and per typed character. This
//             also holds the start and end of a Wine process and the wait for the window;
//   planned   the join's time as korvel-explain tells it from korvel's own plan (run once per
//             interval, over the same window and options), beside korvel.exe's whole run (its
//             last click ends it), and their ratio (aim: within 10 %).
//
// A figure of 1.000 means no time beyond the pauses; 1.010 means 1 % more.
//
// Build: cmake --build --preset win32 --target korvel_quick_join_bench
// Run (from the source folder, with no CTest run in the same build folder at the time):
//
//   cmake --build --preset win32 --target run_quick_join_bench
//
// which starts the build folder's Wine session (wine-session.sh), runs this program with
// wine-run.sh, and ends the session. With a session already running, or with DISPLAY set:
//
//   tests/e2e/wine-run.sh build/win32/bench/korvel_quick_join_bench.exe [RUNS [INTERVAL_MS...]]
//
// RUNS runs per interval (default 5); the intervals default to 0 (the sample korvel.ini's
// tightest) and 500 ms (its default). It is a measurement, not a test: the exit code is 0
// unless a run could not be made or did not click and type everything.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <mmsystem.h>

#include "console_program.h"
#include "game_window.h"
#include "process_run.h"
#include "scene.h"

namespace {

using namespace korvel::e2e;

constexpr int kClicks = 8;
constexpr int kBackspaces = 3 * 30;
constexpr long long kHoldUs = 100000;
constexpr long long kPointerRestUs = 50000;
constexpr long long kKeyPauseUs = 20000;

// What the browser passes; the password is typed without its quotes.
constexpr const char* kAddress = "10.0.0.5";
constexpr const char* kPort = "16567";
constexpr const char* kPassword = "\"secret\"";
constexpr int kTypedCharacters = 8 + 5 + 6;

struct Measure {
    bool ok = false;
    std::string problem;
    long long sequence_us = 0;
    long long launcher_us = 0;
    long long planned_us = -1;       // korvel-explain's time for the join; -1: not read
};

// The time korvel-explain gives for the join ("about 7.6 s to the last click"), in
// microseconds; -1 when it cannot be read from its report.
long long explained_time_us(const Scene& scene, const std::string& options) {
    ConsoleProgram explain;
    const std::string out = scene.root() + "explain-out.txt";
    const std::string err = scene.root() + "explain-err.txt";
    // The folder without its last backslash, which would escape the closing quote.
    std::string folder = scene.game_folder();
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    if (!explain.start("\"" + explain_program() + "\" --lang en --show-secrets --dir \"" + folder + "\" -- " + options,
                       out, err)) {
        return -1;
    }
    const unsigned long code = explain.finish(30000);
    if (code != 0) {
        std::printf("korvel-explain ended with %lu: %s\n", code, explain.errors().c_str());
        return -1;
    }
    const std::string text = explain.output();
    const std::string mark = ", about ";
    const std::size_t line = text.find("  clicks ");
    const std::size_t at = line == std::string::npos ? line : text.find(mark, line);
    if (at == std::string::npos) return -1;
    return static_cast<long long>(std::atof(text.c_str() + at + mark.size()) * 1000000.0);
}

std::string settings(int interval_ms) {
    return "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=1\r\nSEQ_INTERVAL=" + std::to_string(interval_ms) + "\r\n";
}

Measure run_once(int interval_ms, bool with_plan) {
    Measure measure;
    Scene scene;
    if (!scene.install_launcher("korvel.exe") || !scene.install_game("BF2.exe") ||
        !scene.write_game_file("korvel.ini", settings(interval_ms))) {
        measure.problem = "could not set up the game folder";
        return measure;
    }
    GameWindowOptions window;
    window.style = "80000000";  // a full-screen game: WS_POPUP at the screen's origin
    window.left = 0;
    window.top = 0;
    // Without the low-level keyboard hook korvel does not wait for the stand-in at every key
    // event; what is timed is korvel's own sending. The clicks are still timed by the
    // low-level mouse hook, 16 events in all.
    window.keyboard_hook = false;
    GameWindow game;
    if (!game.start(scene.game_folder() + "BF2.exe", scene.root() + "window.txt", window, 20000)) {
        measure.problem = "the stand-in game's window did not come up";
        return measure;
    }
    const std::string options = std::string("+joinServer ") + kAddress + " +port " + kPort + " +password " + kPassword;
    const std::string command = "\"" + scene.game_folder() + "korvel.exe\" " + options;
    if (with_plan) measure.planned_us = explained_time_us(scene, options);
    const long long started_us = clock_us();
    const ProcessRun run = scene.launch(command, scene.browser_folder());
    measure.launcher_us = clock_us() - started_us;
    game.close(10000);
    if (!run.created || run.exit_code != 0 || run.processes != 1) {
        measure.problem = "korvel.exe did not run as it should";
        return measure;
    }

    const std::vector<RecordedEvent> events = game.events();
    const auto ready = std::find_if(events.begin(), events.end(), [](const RecordedEvent& e) { return e.kind == "ready"; });
    const std::vector<RecordedEvent> after_ready(ready, events.end());
    const std::vector<RecordedEvent> input = only(after_ready, {"press", "release"});
    const std::vector<RecordedEvent> presses = only(input, {"press"});
    // Every key press as the game window got it; none of the text above needs Shift.
    const std::vector<RecordedEvent> keys = only(after_ready, {"keydown"});
    if (presses.size() != kClicks || keys.size() != static_cast<std::size_t>(kBackspaces + kTypedCharacters)) {
        measure.problem = "the run made " + std::to_string(presses.size()) + " presses and " +
                          std::to_string(keys.size()) + " key presses";
        return measure;
    }
    measure.sequence_us = input.back().us - presses.front().us;
    measure.ok = true;
    return measure;
}

// How much longer than asked Sleep(20) lasts in this process, on average over count sleeps:
// the floor under every 20 ms pause of the sequence on this machine, now.
double sleep_overshoot_us(int count, bool fine_timer) {
    if (fine_timer) timeBeginPeriod(1);
    const long long start = clock_us();
    for (int i = 0; i < count; ++i) Sleep(20);
    const long long elapsed = clock_us() - start;
    if (fine_timer) timeEndPeriod(1);
    return static_cast<double>(elapsed - count * kKeyPauseUs) / count;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<int> intervals;
    for (int i = 2; i < argc; ++i) intervals.push_back(std::max(0, std::min(10000, std::atoi(argv[i]))));
    if (intervals.empty()) intervals = {0, 500};

    const long long key_pauses_us = (kBackspaces + kTypedCharacters) * kKeyPauseUs;
    std::printf("Sleep(20) here lasts %.0f us longer than asked (%.0f us with timeBeginPeriod(1))\n",
                sleep_overshoot_us(100, false), sleep_overshoot_us(100, true));
    std::printf("quick join: %d clicks, %d Backspaces, %d typed characters; times in ms\n", kClicks, kBackspaces,
                kTypedCharacters);
    std::printf("%8s %4s  %10s %10s %8s  %10s %10s %8s\n", "interval", "run", "sequence", "pauses", "ratio",
                "launcher", "pauses", "ratio");
    bool all_ok = true;
    for (int interval_ms : intervals) {
        const long long interval_us = interval_ms * 1000LL;
        // Before each press the pointer rests on its point through the interval, 50 ms at the
        // least; the extra interval after the first click is the interval alone.
        const long long before_press_us = std::max(interval_us, kPointerRestUs);
        const long long span_pauses_us = 7 * before_press_us + interval_us + kClicks * kHoldUs + key_pauses_us;
        const long long run_pauses_us = 8 * before_press_us + interval_us + kClicks * kHoldUs + key_pauses_us;
        double worst = 0;
        double sum = 0;
        int measured = 0;
        for (int run = 1; run <= runs; ++run) {
            const Measure m = run_once(interval_ms, run == 1);
            if (!m.ok) {
                std::printf("%8d %4d  %s\n", interval_ms, run, m.problem.c_str());
                all_ok = false;
                continue;
            }
            const double ratio = static_cast<double>(m.sequence_us) / static_cast<double>(span_pauses_us);
            worst = std::max(worst, ratio);
            sum += ratio;
            ++measured;
            std::printf("%8d %4d  %10.1f %10.1f %8.4f  %10.1f %10.1f %8.4f\n", interval_ms, run, m.sequence_us / 1000.0,
                        span_pauses_us / 1000.0, ratio, m.launcher_us / 1000.0, run_pauses_us / 1000.0,
                        static_cast<double>(m.launcher_us) / static_cast<double>(run_pauses_us));
            if (m.planned_us > 0) {
                std::printf("%8d  planned (korvel-explain) %.1f ms, korvel.exe's run %.1f ms: ratio %.4f\n",
                            interval_ms, m.planned_us / 1000.0, m.launcher_us / 1000.0,
                            static_cast<double>(m.launcher_us) / static_cast<double>(m.planned_us));
            } else if (run == 1) {
                std::printf("%8d  korvel-explain's time could not be read\n", interval_ms);
            }
            std::fflush(stdout);
        }
        if (measured > 0) {
            std::printf("%8d  sequence ratio: mean %.4f, worst %.4f over %d runs\n", interval_ms, sum / measured, worst,
                        measured);
        }
    }
    return all_ok ? 0 : 1;
}
