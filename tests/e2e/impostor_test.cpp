// A program of the game's file name that is not the game korvel starts, with the game's mark
// in its window's title: the stand-in game itself, copied as BF2.exe into a folder of the
// scene outside the game folder (or, beside a prefixed launcher, as the plain BF2.exe in the
// game folder, which is not that launcher's game). Its window is passed over like any other
// window: it gets no press and no key, from korvel.exe or from the tools.
//
//   - Above the real game's window (opened after it, over all eight points): the real game
//     gets the whole join, the eight presses at its points and the fields emptied and typed;
//     korvel exits with 0 and starts no game.
//   - Alone: korvel starts the game just as with quick join off (Launch's
//     QuickJoinWithoutGameWindow, here beside a window with the game's mark).
//   - Beside a prefixed launcher (xkorvel.exe, whose game is xBF2.exe), the plain BF2.exe of the
//     same folder: korvel starts xBF2.exe.
//   - korvel-calibrate with only the impostor open finds no game window and says so.
//   - korvel-explain with only the impostor open says korvel starts the game.
//
// The impostor records presses and keys in its window procedure only (no low-level keyboard
// hook: its "keydown" lines are keys its window got). The join cases run in each kind of
// desktop, as the covered-game cases do (desktop_layout.h); the tools' cases in the plain one.
// They drive the pointer and the keyboard, so they run one at a time in a seat of a desktop.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include "common/printable.h"
#include "console_program.h"
#include "desktop_layout.h"
#include "game_window.h"
#include "join_rules.h"
#include "process_run.h"
#include "scene.h"

namespace korvel::e2e {
namespace {

using korvel::testing::printable;

// The impostor's title carries the game's mark, and differs from the real game's so that a
// report that names a window tells the two apart.
constexpr const char* kImpostorTitle = "BF2 (stand-in from another folder)";
// Where the impostor's program lies, below the scene's root.
constexpr const char* kElsewhere = "elsewhere\\BF2.exe";

// Every case here shows a window with the game's mark and most drive the pointer and the
// keyboard: in the shared seat they would reach other cases' windows.
constexpr const char* kNeedsASeat =
    "this case needs a seat of its own (KORVEL_WINE_SEAT 1 or more of the plain desktop), not the shared seat 0";

constexpr int kIntervalMs = 20;
constexpr const char* kAddress = "10.0.0.5";
constexpr const char* kPort = "16567";
constexpr const char* kPassword = "secret";
const std::string kJoin = std::string("+joinServer ") + kAddress + " +port " + kPort;
const std::string kJoinWithPassword = kJoin + " +password " + kPassword;

std::string settings() {
    return "[USER_INFO]\r\nUSER_NAME=Rookie\r\n[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=1\r\nSEQ_INTERVAL=" +
           std::to_string(kIntervalMs) + "\r\nKEY_LAYOUT=JIS\r\n";
}

// The real game's window, and the impostor's around it (so that it lies over all the game's
// points wherever a window manager nudges it).
GameWindowOptions real_game_window() { return GameWindowOptions{}; }

GameWindowOptions impostor_window() {
    GameWindowOptions options;
    options.title = kImpostorTitle;
    options.left = 60;
    options.top = 40;
    options.width = 900;
    options.height = 700;
    options.keyboard_hook = false;
    return options;
}

// Starts the impostor from program_path (the stand-in game copied there first).
::testing::AssertionResult start_impostor(GameWindow& impostor, const std::string& program_path,
                                          const std::string& record_path) {
    const std::size_t folder_end = program_path.find_last_of('\\');
    if (!make_folders(program_path.substr(0, folder_end))) return ::testing::AssertionFailure() << "no folder";
    if (!copy_file(stand_in_game_program(), program_path)) {
        return ::testing::AssertionFailure() << "cannot copy the stand-in game to " << program_path;
    }
    if (!impostor.start(program_path, record_path, impostor_window(), 20000)) {
        return ::testing::AssertionFailure() << "the impostor's window did not come up\n" << impostor.record();
    }
    return ::testing::AssertionSuccess();
}

// What reached the impostor's window, in short: each press, and how many key messages with
// the first of them; empty when nothing did.
std::string impostor_got(const GameWindow& impostor) {
    std::string got;
    const std::vector<RecordedEvent> events = after_ready(impostor.events());
    for (const RecordedEvent& hit : only(events, {"hit"})) got += "  " + hit.text() + "\n";
    const std::vector<RecordedEvent> keys = only(events, {"keydown", "keyup"});
    if (!keys.empty()) got += "  " + std::to_string(keys.size()) + " key messages, the first " + keys[0].text() + "\n";
    return got;
}

// --- korvel.exe beside the impostor -------------------------------------------------------

struct ImpostorLayout {
    std::string name;
    std::string launcher = "korvel.exe";
    std::string game = "BF2.exe";  // the game korvel starts
    bool game_running = false;     // the real game's window is open below the impostor's
    // The impostor's program: below the scene's root, or with game_folder in the game folder.
    std::string impostor = kElsewhere;
    bool impostor_in_game_folder = false;
    std::string options;  // the browser's options
    // The arguments korvel starts the game with, after its quoted path; empty when it joins
    // the running game instead.
    std::string game_arguments;
    bool every_desktop = true;  // false: the plain desktop only
};

std::vector<ImpostorLayout> impostor_layouts() {
    ImpostorLayout above;
    above.name = "AboveTheGame";
    above.game_running = true;
    above.options = kJoinWithPassword;

    ImpostorLayout alone;
    alone.name = "Alone";
    alone.options = kJoin;
    alone.game_arguments = "+restart 1 " + kJoin + " +playerName Rookie";

    ImpostorLayout prefixed;
    prefixed.name = "PlainNameBesideAPrefixedLauncher";
    prefixed.launcher = "xkorvel.exe";
    prefixed.game = "xBF2.exe";
    prefixed.impostor = "BF2.exe";
    prefixed.impostor_in_game_folder = true;
    prefixed.options = kJoin;
    prefixed.game_arguments = "+restart 1 " + kJoin + " +playerName Rookie";
    prefixed.every_desktop = false;
    return {above, alone, prefixed};
}

struct ImpostorCase {
    Desktop desktop;
    ImpostorLayout layout;
};

std::vector<ImpostorCase> impostor_cases() {
    std::vector<ImpostorCase> cases;
    for (const Desktop& desktop : desktops()) {
        for (const ImpostorLayout& layout : impostor_layouts()) {
            if (layout.every_desktop || desktop.variable == plain_desktop().variable) cases.push_back({desktop, layout});
        }
    }
    return cases;
}

void PrintTo(const ImpostorCase& c, std::ostream* out) { *out << c.desktop.name << "_" << c.layout.name; }

std::string joined(const std::vector<std::string>& texts) {
    std::string text;
    for (const std::string& item : texts) text += (text.empty() ? "" : ", ") + item;
    return text;
}

class ImpostorJoinTest : public ::testing::TestWithParam<ImpostorCase> {};

TEST_P(ImpostorJoinTest, OnlyTheGameKorvelStartsGetsTheJoin) {
    const ImpostorCase& c = GetParam();
    ASSERT_EQ(not_in(c.desktop), "");
    ASSERT_FALSE(in_the_shared_seat()) << kNeedsASeat;

    Scene scene;
    ASSERT_TRUE(scene.install_launcher(c.layout.launcher));
    ASSERT_TRUE(scene.install_game(c.layout.game));
    const std::string prefix = c.layout.launcher.substr(0, c.layout.launcher.size() - std::string("korvel.exe").size());
    ASSERT_TRUE(scene.write_game_file(prefix + "korvel.ini", settings()));

    GameWindow game;
    std::array<Point, 8> points;
    if (c.layout.game_running) {
        ASSERT_TRUE(game.start(scene.game_folder() + c.layout.game, scene.root() + "window.txt", real_game_window(),
                               20000))
            << "the stand-in game's window did not come up\n"
            << game.record();
        points = automatic_points(client_estimate(game.ready(), game.ready().normal));
        std::array<std::uintptr_t, 8> wanted;
        wanted.fill(game.ready().window);
        ASSERT_EQ(wait_for_layout(points, wanted, 3000), "") << "the game window is not under its own points";
    }

    GameWindow impostor;
    const std::string impostor_path =
        (c.layout.impostor_in_game_folder ? scene.game_folder() : scene.root()) + c.layout.impostor;
    ASSERT_TRUE(start_impostor(impostor, impostor_path, scene.root() + "impostor.txt"));
    if (c.layout.game_running) {
        // The impostor lies over every one of the game's points: raised when its opening did
        // not put it there.
        std::array<std::uintptr_t, 8> wanted;
        wanted.fill(impostor.ready().window);
        std::string wrong = wait_for_layout(points, wanted, 3000);
        if (!wrong.empty()) {
            SetWindowPos(reinterpret_cast<HWND>(impostor.ready().window), HWND_TOP, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_ASYNCWINDOWPOS);
            wrong = wait_for_layout(points, wanted, 3000);
        }
        ASSERT_EQ(wrong, "") << "the impostor's window does not lie over the game's points\n"
                             << game.record() << impostor.record();
    }

    const std::string folder = scene.game_folder();
    const ProcessRun run =
        scene.launch("\"" + folder + c.layout.launcher + "\" " + c.layout.options, scene.browser_folder());
    ASSERT_TRUE(run.created) << "CreateProcessA error " << run.create_error;
    EXPECT_EQ(run.exit_code, 0u);
    EXPECT_TRUE(run.all_ended);
    bool ok = false;
    const std::vector<GameStart> starts = scene.game_starts(ok);
    EXPECT_TRUE(ok) << "malformed record " << scene.record_path();

    // What reached each window, read after the windows have handled all that was sent.
    const bool impostor_closed = impostor.close(10000);
    const bool game_closed = !c.layout.game_running || game.close(10000);
    EXPECT_TRUE(impostor_closed) << "the impostor did not end with 0\n" << impostor.record();
    EXPECT_TRUE(game_closed) << "the stand-in game did not end with 0\n" << game.record();

    const std::string got = impostor_got(impostor);
    EXPECT_EQ(got, "") << "the impostor's window got presses or keys; its record:\n" << impostor.record();

    if (!c.layout.game_arguments.empty()) {
        EXPECT_EQ(run.processes, 2) << "korvel and the game it starts, nothing else: " << joined(run.images);
        ASSERT_EQ(starts.size(), 1u) << "korvel did not start the game";
        EXPECT_EQ(printable(starts[0].command_line, 2000),
                  printable("\"" + folder + c.layout.game + "\" " + c.layout.game_arguments, 2000));
        EXPECT_EQ(starts[0].current_directory, scene.browser_folder());
        EXPECT_EQ(starts[0].module, folder + c.layout.game);
        std::printf("%s_%s: korvel started %s; the impostor got %s\n", c.desktop.name.c_str(),
                    c.layout.name.c_str(), starts[0].module.c_str(), got.empty() ? "nothing" : ("\n" + got).c_str());
        return;
    }
    EXPECT_EQ(run.processes, 1) << "korvel started a program: " << joined(run.images);
    EXPECT_TRUE(starts.empty()) << "korvel started the game";
    const std::string typed[3] = {kAddress, kPort, kPassword};
    const ExpectedRun expected = expected_run(points, kIntervalMs, typed, jis_key);
    const std::vector<RecordedEvent> events = after_ready(game.events());
    const std::vector<RecordedEvent> hits = only(events, {"hit"});
    const std::vector<RecordedEvent> keys = only(events, {"keydown", "keyup"});
    EXPECT_EQ(texts(hits), expected.hits) << "the game did not get the eight presses\n" << game.record();
    EXPECT_EQ(texts(keys), expected.keys) << "the game did not get the fields' keys\n" << game.record();
    std::printf("%s_%s: the game got %zu of %zu presses, %zu of %zu key events; the impostor got %s\n",
                c.desktop.name.c_str(), c.layout.name.c_str(), hits.size(), expected.hits.size(), keys.size(),
                expected.keys.size(), got.empty() ? "nothing" : ("\n" + got).c_str());
}

INSTANTIATE_TEST_SUITE_P(Impostor, ImpostorJoinTest, ::testing::ValuesIn(impostor_cases()),
                         [](const ::testing::TestParamInfo<ImpostorCase>& info) {
                             return info.param.desktop.name + "_" + info.param.layout.name;
                         });

// --- The tools beside the impostor alone --------------------------------------------------

constexpr unsigned long kToolTimeoutMs = 30000;
// korvel-calibrate without a game window gives up at once; with one it waits for the player's
// presses, for as long as the calibration's own cases allow a step.
constexpr unsigned long kCalibrateTimeoutMs = 10000;

class ImpostorToolTest : public ::testing::TestWithParam<Desktop> {
protected:
    void SetUp() override {
        ASSERT_EQ(not_in(GetParam()), "");
        ASSERT_FALSE(in_the_shared_seat()) << kNeedsASeat;
        ASSERT_TRUE(scene.install_launcher("korvel.exe"));
        ASSERT_TRUE(scene.install_game("BF2.exe"));
        ASSERT_TRUE(scene.write_game_file("korvel.ini", settings()));
        ASSERT_TRUE(start_impostor(impostor, scene.root() + kElsewhere, scene.root() + "impostor.txt"));
    }
    // Copies tool (a path) into the game folder and runs it from there with arguments until it
    // ends or timeout_ms have passed; its exit code (259: still running).
    unsigned long run_tool(const std::string& tool, const std::string& arguments, unsigned long timeout_ms) {
        const std::string copy = scene.game_folder() + tool.substr(tool.find_last_of('\\') + 1);
        if (!copy_file(tool, copy)) return 0xFFFFFFFFul;
        if (!program.start("\"" + copy + "\" " + arguments, scene.root() + "tool-out.txt",
                           scene.root() + "tool-err.txt")) {
            return 0xFFFFFFFFul;
        }
        return program.finish(timeout_ms);
    }
    // What the tool said, for a failure's message.
    std::string said() const { return "output:\n" + program.output() + "errors:\n" + program.errors(); }
    // Closes the impostor, expects that nothing reached its window.
    void expect_impostor_got_nothing() {
        EXPECT_TRUE(impostor.close(10000)) << "the impostor did not end with 0\n" << impostor.record();
        EXPECT_EQ(impostor_got(impostor), "") << "the impostor's window got presses or keys; its record:\n"
                                              << impostor.record();
    }

    Scene scene;
    GameWindow impostor;
    ConsoleProgram program;
};

// korvel-calibrate finds no game window and gives up with exit code 1 at once; it never asks
// for the first press (a calibration of the impostor's window would wait for the player's).
TEST_P(ImpostorToolTest, CalibrateFindsNoGameWindow) {
    const unsigned long exit_code = run_tool(calibrate_program(), "--write", kCalibrateTimeoutMs);
    EXPECT_EQ(exit_code, 1u) << "259: it was still waiting for presses in the impostor's window\n" << said();
    EXPECT_NE(program.errors().find("korvel-calibrate: no game window"), std::string::npos) << said();
    // It names the impostor's program and the game korvel starts by their full paths, each on a
    // line of its own.
    EXPECT_NE(program.errors().find(".\n  Its program:\n    " + scene.root() + kElsewhere +
                                    "\n  The game korvel starts:\n    " + scene.game_folder() + "BF2.exe\n"),
              std::string::npos)
        << said();
    EXPECT_EQ(program.output().find("Step 0:"), std::string::npos) << "it asks for presses\n" << said();
    EXPECT_EQ(printable(read_file(scene.game_folder() + "korvel.ini"), 2000), printable(settings(), 2000));
    program.kill();
    expect_impostor_got_nothing();
}

// korvel-explain's report: korvel starts the game, and no window is the game window.
TEST_P(ImpostorToolTest, ExplainSaysKorvelStartsTheGame) {
    const std::string folder = scene.game_folder().substr(0, scene.game_folder().size() - 1);
    const unsigned long exit_code = run_tool(
        explain_program(), "--dir \"" + folder + "\" --exe korvel.exe --verbose -- " + kJoinWithPassword,
        kToolTimeoutMs);
    EXPECT_EQ(exit_code, 0u) << said();
    const std::string output = program.output();
    EXPECT_NE(output.find("\nWhat korvel does: start the game\n"), std::string::npos) << said();
    EXPECT_EQ(output.find("\nGame window\n"), std::string::npos) << "it names a game window\n" << said();
    EXPECT_EQ(output.find(std::string("\"") + kImpostorTitle + "\"\n"), std::string::npos)
        << "it names the impostor's window as the game's\n"
        << said();
    // The report names the program of the window it passed over by its full path. The wording
    // of that line is the report's own; only the impostor's folder in it is held to here.
    const std::string impostor_path = scene.root() + kElsewhere;
    const std::string impostor_folder = impostor_path.substr(0, impostor_path.find_last_of('\\') + 1);
    EXPECT_NE(output.find(impostor_folder), std::string::npos)
        << "the report does not name the impostor's folder " << impostor_folder << "\n"
        << said();
    expect_impostor_got_nothing();
}

INSTANTIATE_TEST_SUITE_P(Impostor, ImpostorToolTest, ::testing::Values(plain_desktop()),
                         [](const ::testing::TestParamInfo<Desktop>& info) { return info.param.name; });

}  // namespace
}  // namespace korvel::e2e
