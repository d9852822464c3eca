// korvel_watch_bench.exe: how long a watched quick join takes under Wine, against the game's
// own screen delays and against the same join without watching.
//
// The stand-in game paints a screen of its own for each step, each a set time after the click
// before it (80 to 1000 ms, different per step). korvel-calibrate records the points and the
// screens' signatures first, from presses this program injects once each screen is painted.
// Then, in turn, korvel.exe joins with SEQ_WATCH=1 and without watching, both with a step
// interval of 1500 ms, a few times each, and this program prints for every run the time from
// the first press to the release of the eighth click (as the stand-in's low-level mouse hook
// recorded them), and
//
//   against the screens  the watched span divided by the least a join can take over these
//                        screens: the 8 button holds of 100 ms, and before each later press
//                        the screen's own delay or, after a click that types, the typing
//                        (20 ms per Backspace and per character) when that takes longer;
//   against unwatched    the watched span divided by the mean unwatched span.
//
// Build and run (from the source folder, with no CTest run in the same build folder):
//
//   cmake --build --preset win32 --target run_watch_bench
//
// or, with the build folder's Wine session running or DISPLAY set:
//
//   tests/e2e/wine-run.sh build/win32/bench/korvel_watch_bench.exe [RUNS]
//
// RUNS runs of each join (default 5). It is a measurement, not a test: the exit code is 0
// unless a run could not be made or did not click everything.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "calibrate/messages.h"
#include "console_program.h"
#include "game_window.h"
#include "process_run.h"
#include "scene.h"

namespace {

using namespace korvel::e2e;

constexpr int kClicks = 8;
constexpr long long kHoldUs = 100000;
constexpr long long kKeyPauseUs = 20000;
constexpr int kBackspaces = 30;
constexpr int kIntervalMs = 1500;

// The screens' delays after the click before each, in ms, as the stand-in takes them.
constexpr std::array<long long, kClicks> kDelaysMs = {80, 300, 150, 500, 120, 1000, 900, 600};
const char* const kScreens = "80,300,150,500,120,1000,900,600";

constexpr const char* kAddress = "10.0.0.5";
constexpr const char* kPort = "16567";
constexpr const char* kPassword = "secret";
// The keys typed after each click: the field emptied and the text, after steps 4 to 6.
constexpr std::array<int, kClicks> kKeysAfter = {0, 0, 0, 0, kBackspaces + 8, kBackspaces + 5, kBackspaces + 6, 0};

struct Point {
    long x = 0;
    long y = 0;
};
// A captionless 800 x 600 window at the screen's origin.
const std::array<Point, kClicks> kPoints = {Point{100, 100}, Point{300, 100}, Point{100, 140}, Point{60, 400},
                                            Point{500, 200}, Point{500, 240}, Point{500, 280}, Point{450, 330}};

GameWindowOptions window_options() {
    GameWindowOptions options;
    options.style = "80000000";
    options.left = 0;
    options.top = 0;
    options.width = 800;
    options.height = 600;
    options.screens = kScreens;
    // korvel does not wait for the stand-in at every key event; the clicks are still timed by
    // the low-level mouse hook.
    options.keyboard_hook = false;
    return options;
}

bool wait_for_event(const GameWindow& game, const std::string& text, unsigned long timeout_ms) {
    const ULONGLONG deadline = GetTickCount64() + timeout_ms;
    do {
        for (const RecordedEvent& event : game.events()) {
            if (event.text() == text) return true;
        }
        Sleep(10);
    } while (GetTickCount64() < deadline);
    return false;
}

// The words korvel-calibrate prints with a number, up to its second value, from its own
// English words: "Step 0: click " of the prompt, "Step 3 (click " of a recorded press.
std::string calibrate_words(korvel::calibrate::Message message, int number) {
    const std::string said = korvel::tools::english()(message, {std::to_string(number)});
    return said.substr(0, said.find("{1}"));
}

// Records the points and signatures with korvel-calibrate --write; false when it failed.
bool calibrate(Scene& scene, std::string& problem) {
    GameWindow game;
    if (!game.start(scene.game_folder() + "BF2.exe", scene.root() + "calibrate-window.txt", window_options(), 20000)) {
        problem = "the stand-in game's window did not come up";
        return false;
    }
    ConsoleProgram calibrate;
    bool ok = calibrate.start("\"" + scene.game_folder() + "korvel-calibrate.exe\" --write",
                              scene.root() + "calibrate-out.txt", scene.root() + "calibrate-err.txt") &&
              calibrate.wait_for_output(calibrate_words(korvel::calibrate::Message::step_prompt, 0), 10000);
    for (int step = 0; ok && step < kClicks; ++step) {
        ok = wait_for_event(game, "screen " + std::to_string(step), 10000);
        SetCursorPos(kPoints[step].x, kPoints[step].y);
        mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
        Sleep(30);
        mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
        // Every recorded press's line begins alike, whatever follows its step.
        ok = ok && calibrate.wait_for_output(calibrate_words(korvel::calibrate::Message::recorded_last, step), 10000);
    }
    ok = ok && calibrate.finish(10000) == 0 &&
         calibrate.output().find(calibrate_words(korvel::calibrate::Message::signatures_written, kClicks)) != std::string::npos;
    game.close(10000);
    if (!ok) problem = "the calibration did not record eight signatures:\n" + calibrate.output() + calibrate.errors();
    return ok;
}

struct Measure {
    bool ok = false;
    std::string problem;
    long long span_us = 0;
};

Measure join(Scene& scene, const std::string& settings, int number) {
    Measure measure;
    GameWindow game;
    // A record of its own for each run: the stand-in appends to its record file.
    const std::string record = scene.root() + "window-" + std::to_string(number) + ".txt";
    if (!scene.write_game_file("korvel.ini", settings) ||
        !game.start(scene.game_folder() + "BF2.exe", record, window_options(), 20000) ||
        !wait_for_event(game, "screen 0", 10000)) {
        measure.problem = "the stand-in game's window did not come up";
        return measure;
    }
    const std::string command = "\"" + scene.game_folder() + "korvel.exe\" +joinServer " + kAddress + " +port " +
                                kPort + " +password " + kPassword;
    const ProcessRun run = scene.launch(command, scene.browser_folder());
    game.close(10000);
    const std::vector<RecordedEvent> input = only(game.events(), {"press", "release"});
    const std::vector<RecordedEvent> presses = only(input, {"press"});
    if (!run.created || run.exit_code != 0 || presses.size() != kClicks) {
        measure.problem = "the run made " + std::to_string(presses.size()) + " presses";
        return measure;
    }
    measure.span_us = input.back().us - presses.front().us;
    measure.ok = true;
    return measure;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    Scene scene;
    if (!scene.install_launcher("korvel.exe") || !scene.install_game("BF2.exe") ||
        !copy_file(calibrate_program(), scene.game_folder() + "korvel-calibrate.exe") ||
        !scene.write_game_file("korvel.ini", "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=1\r\nSEQ_INTERVAL=0\r\n")) {
        std::printf("could not set up the game folder\n");
        return 1;
    }
    std::string problem;
    if (!calibrate(scene, problem)) {
        std::printf("%s\n", problem.c_str());
        return 1;
    }
    const std::string calibrated = read_file(scene.game_folder() + "korvel.ini");
    const std::size_t interval = calibrated.find("SEQ_INTERVAL=0");
    std::string watched = calibrated;
    watched.replace(interval, 14, "SEQ_INTERVAL=" + std::to_string(kIntervalMs) + "\r\nSEQ_WATCH=1");
    std::string unwatched = calibrated;
    unwatched.replace(interval, 14, "SEQ_INTERVAL=" + std::to_string(kIntervalMs));

    // The least a join over these screens takes from its first press to its last release.
    long long least_us = kClicks * kHoldUs;
    for (int step = 1; step < kClicks; ++step) {
        least_us += std::max(kDelaysMs[step] * 1000, kKeysAfter[step - 1] * kKeyPauseUs);
    }
    std::printf("screens' delays %s ms, interval %d ms; least span over them %.1f ms; times in ms\n", kScreens,
                kIntervalMs, least_us / 1000.0);

    bool all_ok = true;
    std::vector<long long> watched_spans;
    std::vector<long long> unwatched_spans;
    for (int run = 1; run <= runs; ++run) {
        for (bool watching : {true, false}) {
            const Measure m = join(scene, watching ? watched : unwatched, 2 * run + (watching ? 0 : 1));
            if (!m.ok) {
                std::printf("%s run %d: %s\n", watching ? "watched" : "unwatched", run, m.problem.c_str());
                all_ok = false;
                continue;
            }
            (watching ? watched_spans : unwatched_spans).push_back(m.span_us);
            std::printf("%-9s %2d  span %9.1f\n", watching ? "watched" : "unwatched", run, m.span_us / 1000.0);
            std::fflush(stdout);
        }
    }
    if (watched_spans.empty() || unwatched_spans.empty()) return 1;
    double unwatched_mean = 0;
    for (long long span : unwatched_spans) unwatched_mean += static_cast<double>(span);
    unwatched_mean /= static_cast<double>(unwatched_spans.size());
    double screens_sum = 0;
    double screens_worst = 0;
    double unwatched_sum = 0;
    double unwatched_worst = 0;
    for (long long span : watched_spans) {
        const double against_screens = static_cast<double>(span) / static_cast<double>(least_us);
        const double against_unwatched = static_cast<double>(span) / unwatched_mean;
        screens_sum += against_screens;
        unwatched_sum += against_unwatched;
        screens_worst = std::max(screens_worst, against_screens);
        unwatched_worst = std::max(unwatched_worst, against_unwatched);
    }
    const double count = static_cast<double>(watched_spans.size());
    std::printf("watched against the screens' delays and typing: mean %.4f, worst %.4f over %zu runs\n",
                screens_sum / count, screens_worst, watched_spans.size());
    std::printf("watched against unwatched (mean %.1f ms): mean %.4f, worst %.4f\n", unwatched_mean / 1000.0,
                unwatched_sum / count, unwatched_worst);
    return all_ok ? 0 : 1;
}
