// Watching the game's screen under Wine: the stand-in game paints a screen of its own for
// each of the eight steps, each a set time after the click before it. korvel-calibrate
// records the points and the screens' signatures from injected presses; then the real
// korvel.exe joins with SEQ_WATCH=1 and a 1500 ms interval: every click comes after its
// screen appeared and within a few tens of ms of it, while the same join without watching
// takes the full intervals. A screen that never comes: SEQ_WATCH=1 clicks at the interval,
// SEQ_WATCH=2 ends the join there. And korvel-explain tells, with the game running, whether
// each watched step's screen matches now.
//
// These cases put a game window on the desktop and drive the pointer, so they run one at a
// time in a desktop seat of their own (the desktop cases in CMakeLists.txt).
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include "console_program.h"
#include "game_window.h"
#include "player_input.h"
#include "scene.h"

namespace korvel::e2e {
namespace {

constexpr unsigned long kStepTimeoutMs = 10000;
constexpr long long kIntervalUs = 1500000;
// How long after its screen a watched click may come: the pointer's rest, a look every 15 ms,
// and what Wine adds to each look and wake-up.
constexpr long long kWatchedLateUs = 80000;

struct Point {
    long x = 0;
    long y = 0;
};

// A captionless 800 x 600 window at the screen's origin: its points are screen points.
const std::array<Point, 8> kPoints = {Point{100, 100}, Point{300, 100}, Point{100, 140}, Point{60, 400},
                                      Point{500, 200}, Point{500, 240}, Point{500, 280}, Point{450, 330}};
// The screens' own delays after the click before each, in ms: different per step.
const char* const kScreens = "80,300,150,500,120,1000,900,600";

const char* kSettings =
    "[QUICK_JOIN]\r\n"
    "QUICK_JOIN=1\r\n"
    "SEQ_AUTO_CALC=1\r\n"
    "SEQ_INTERVAL=0\r\n";

GameWindowOptions window_options(const std::string& screens) {
    GameWindowOptions options;
    options.style = "80000000";
    options.left = 0;
    options.top = 0;
    options.width = 800;
    options.height = 600;
    options.screens = screens;
    return options;
}

void press_at(const Point& point) { player_press(point.x, point.y); }

// When the record shows the event "kind details" (the first from index on), in us; -1 when not.
long long time_of(const std::vector<RecordedEvent>& events, const std::string& text) {
    for (const RecordedEvent& event : events) {
        if (event.text() == text) return event.us;
    }
    return -1;
}

bool wait_for_event(const GameWindow& game, const std::string& text, unsigned long timeout_ms) {
    const ULONGLONG deadline = GetTickCount64() + timeout_ms;
    do {
        if (time_of(game.events(), text) >= 0) return true;
        Sleep(10);
    } while (GetTickCount64() < deadline);
    return false;
}

// korvel-calibrate --write over the stand-in's screens: each press made once its screen is
// painted. Returns korvel.ini as written.
std::string calibrate(Scene& scene, std::string& output) {
    GameWindow game;
    EXPECT_TRUE(game.start(scene.game_folder() + "BF2.exe", scene.root() + "calibrate-window.txt",
                           window_options(kScreens), 20000))
        << game.record();
    ConsoleProgram calibrate;
    EXPECT_TRUE(calibrate.start("\"" + scene.game_folder() + "korvel-calibrate.exe\" --write",
                                scene.root() + "calibrate-out.txt", scene.root() + "calibrate-err.txt"));
    EXPECT_TRUE(calibrate.wait_for_output("Step 0: click the multiplayer entry", kStepTimeoutMs)) << calibrate.output();
    for (int step = 0; step < 8; ++step) {
        EXPECT_TRUE(wait_for_event(game, "screen " + std::to_string(step), kStepTimeoutMs)) << game.record();
        press_at(kPoints[step]);
        EXPECT_TRUE(calibrate.wait_for_output("Step " + std::to_string(step) + " (click ", kStepTimeoutMs))
            << calibrate.output() << calibrate.errors();
    }
    EXPECT_EQ(calibrate.finish(kStepTimeoutMs), 0u) << calibrate.output() << calibrate.errors();
    output = calibrate.output();
    EXPECT_TRUE(game.close(10000));
    return read_file(scene.game_folder() + "korvel.ini");
}

// What the join did, from the game's record: when each screen appeared, each press and
// release came, and the last key before each press.
struct Join {
    std::vector<long long> screens;
    std::vector<long long> presses;
    std::vector<long long> releases;
    std::vector<long long> last_key_before;  // -1: none since the release before
    std::string record;
};

Join join(Scene& scene, const std::string& settings, const std::string& screens, const std::string& name) {
    EXPECT_TRUE(scene.write_game_file("korvel.ini", settings));
    GameWindow game;
    EXPECT_TRUE(game.start(scene.game_folder() + "BF2.exe", scene.root() + name + "-window.txt",
                           window_options(screens), 20000))
        << game.record();
    EXPECT_TRUE(wait_for_event(game, "screen 0", kStepTimeoutMs)) << game.record();
    const ProcessRun run = scene.launch("\"" + scene.game_folder() + "korvel.exe\" +joinServer 10.0.0.5 +port 16567",
                                        scene.browser_folder());
    EXPECT_TRUE(run.created);
    EXPECT_TRUE(game.close(10000)) << game.record();
    Join result;
    result.record = game.record();
    long long last_key = -1;
    for (const RecordedEvent& event : game.events()) {
        if (event.kind == "screen") result.screens.push_back(event.us);
        if (event.kind == "inputup") last_key = event.us;
        if (event.kind == "press") {
            result.presses.push_back(event.us);
            result.last_key_before.push_back(last_key);
        }
        if (event.kind == "release") {
            result.releases.push_back(event.us);
            last_key = -1;
        }
    }
    return result;
}

std::string with(std::string settings, const std::string& interval_and_watch) {
    settings.replace(settings.find("SEQ_INTERVAL=0"), 14, interval_and_watch);
    return settings;
}

TEST(WatchedJoin, EachClickFollowsItsScreenAndUnwatchedTakesTheFullIntervals) {
    Scene scene;
    ASSERT_TRUE(scene.install_launcher("korvel.exe"));
    ASSERT_TRUE(scene.install_game("BF2.exe"));
    ASSERT_TRUE(copy_file(calibrate_program(), scene.game_folder() + "korvel-calibrate.exe"));
    ASSERT_TRUE(scene.write_game_file("korvel.ini", kSettings));
    std::string output;
    const std::string calibrated = calibrate(scene, output);
    EXPECT_NE(output.find("Screen signatures (SEQnn_SIG) of 8 steps are in the section too"), std::string::npos)
        << output;
    for (int step = 0; step < 8; ++step) {
        char key[16];
        std::snprintf(key, sizeof key, "SEQ%02d_SIG=", step);
        EXPECT_NE(calibrated.find(key), std::string::npos) << calibrated;
    }

    const Join watched = join(scene, with(calibrated, "SEQ_INTERVAL=1500\r\nSEQ_WATCH=1"), kScreens, "watched");
    ASSERT_EQ(watched.presses.size(), 8u) << watched.record;
    ASSERT_EQ(watched.screens.size(), 8u) << watched.record;
    long long latest = 0;
    for (std::size_t step = 0; step < 8; ++step) {
        // The click comes once its screen is there (the record's line follows the painting by
        // a moment) ...
        EXPECT_GE(watched.presses[step], watched.screens[step] - 5000) << step << "\n" << watched.record;
        // (screen 0 is there before korvel starts)
        if (step == 0) continue;
        // ... and at most a few tens of ms after the screen, or after the pointer's rest once
        // korvel is done with the field before, when the screen came while it typed.
        const long long typed = watched.last_key_before[step] >= 0 ? watched.last_key_before[step] + 20000 : -1;
        const long long from = std::max(watched.screens[step], typed + 50000);
        const long long late = watched.presses[step] - from;
        latest = std::max(latest, late);
        EXPECT_LT(late, kWatchedLateUs) << step << "\n" << watched.record;
    }
    std::printf("watched clicks: at most %lld us after their screens\n", latest);

    const Join unwatched = join(scene, with(calibrated, "SEQ_INTERVAL=1500"), kScreens, "unwatched");
    ASSERT_EQ(unwatched.presses.size(), 8u) << unwatched.record;
    // Eight intervals between the first press and the last (two after the first click).
    EXPECT_GE(unwatched.presses[7] - unwatched.presses[0], 8 * kIntervalUs) << unwatched.record;
    for (std::size_t step = 1; step < 8; ++step) {
        const long long from =
            unwatched.last_key_before[step] >= 0 ? unwatched.last_key_before[step] : unwatched.releases[step - 1];
        EXPECT_GE(unwatched.presses[step] - from, kIntervalUs - 5000) << step << "\n" << unwatched.record;
    }
    EXPECT_LT(watched.presses[7] - watched.presses[0], (unwatched.presses[7] - unwatched.presses[0]) / 2);
}

TEST(WatchedJoin, AScreenThatNeverComesGetsItsClickAtTheIntervalOrStrictlyEndsTheJoin) {
    Scene scene;
    ASSERT_TRUE(scene.install_launcher("korvel.exe"));
    ASSERT_TRUE(scene.install_game("BF2.exe"));
    ASSERT_TRUE(copy_file(calibrate_program(), scene.game_folder() + "korvel-calibrate.exe"));
    ASSERT_TRUE(scene.write_game_file("korvel.ini", kSettings));
    std::string output;
    const std::string calibrated = calibrate(scene, output);

    // Screen 3 never comes, nor any after it.
    const char* const never = "80,300,150,-1,0,0,0,0";
    const Join clicked = join(scene, with(calibrated, "SEQ_INTERVAL=1500\r\nSEQ_WATCH=1"), never, "never-watched");
    ASSERT_EQ(clicked.presses.size(), 8u) << clicked.record;
    ASSERT_EQ(clicked.screens.size(), 3u) << clicked.record;
    const long long waited = clicked.presses[3] - clicked.releases[2];
    EXPECT_GE(waited, kIntervalUs - 5000) << clicked.record;
    // The click when the time is up, not a whole interval later (half an interval of slack for a
    // machine busy with other tests: 250 ms was seen to be too little there).
    EXPECT_LT(waited, kIntervalUs + kIntervalUs / 2) << clicked.record;

    const Join strict = join(scene, with(calibrated, "SEQ_INTERVAL=1500\r\nSEQ_WATCH=2"), never, "never-strict");
    EXPECT_EQ(strict.presses.size(), 3u) << strict.record;
    EXPECT_EQ(strict.record.find("inputdown"), std::string::npos) << strict.record;
}

// korvel-explain with the game running: for each watched step, whether the screen around its
// point matches its signature now. The game stays on screen 0.
TEST(WatchedJoin, KorvelExplainTellsWhetherEachScreenMatchesNow) {
    Scene scene;
    ASSERT_TRUE(scene.install_launcher("korvel.exe"));
    ASSERT_TRUE(scene.install_game("BF2.exe"));
    ASSERT_TRUE(copy_file(calibrate_program(), scene.game_folder() + "korvel-calibrate.exe"));
    ASSERT_TRUE(scene.write_game_file("korvel.ini", kSettings));
    std::string output;
    const std::string calibrated = calibrate(scene, output);
    ASSERT_TRUE(scene.write_game_file("korvel.ini", with(calibrated, "SEQ_INTERVAL=1500\r\nSEQ_WATCH=1")));
    const auto signature = [&calibrated](int step) {
        char key[16];
        std::snprintf(key, sizeof key, "SEQ%02d_SIG=", step);
        const std::size_t at = calibrated.find(key);
        return at == std::string::npos ? std::string() : calibrated.substr(at + 10, 96);
    };

    GameWindow game;
    ASSERT_TRUE(game.start(scene.game_folder() + "BF2.exe", scene.root() + "explain-window.txt",
                           window_options("80,-1,-1,-1,-1,-1,-1,-1"), 20000))
        << game.record();
    ASSERT_TRUE(wait_for_event(game, "screen 0", kStepTimeoutMs)) << game.record();
    ConsoleProgram explain;
    const std::string folder = scene.game_folder().substr(0, scene.game_folder().size() - 1);
    ASSERT_TRUE(explain.start("\"" + explain_program() + "\" --dir \"" + folder + "\" -- +joinServer 10.0.0.5 +port 16567",
                              scene.root() + "explain-out.txt", scene.root() + "explain-err.txt"));
    EXPECT_EQ(explain.finish(30000), 0u) << explain.output() << explain.errors();
    EXPECT_TRUE(game.close(10000));
    const std::string report = explain.output();
    EXPECT_NE(report.find("  screen of step 0  watched, signature " + signature(0) + "; the screen matches it now\n"),
              std::string::npos)
        << report;
    for (int step = 1; step < 8; ++step) {
        EXPECT_NE(report.find("  screen of step " + std::to_string(step) + "  watched, signature " + signature(step) +
                              "; the screen does NOT match it now\n"),
                  std::string::npos)
            << step << "\n" << report;
    }
    // Nothing was clicked.
    EXPECT_TRUE(only(game.events(), {"hit"}).empty()) << game.record();
}

}  // namespace
}  // namespace korvel::e2e
