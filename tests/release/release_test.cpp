// The release as a player installs it, under Wine: the zip unpacked into a fresh folder (by
// the fixture release_unpack), the stand-in game copied in beside korvel.exe as BF2.exe, and
// korvel.exe started from there exactly as a server browser starts it: once to launch the
// game, once to quick-join through the stand-in game's window. And korvel-calibrate.exe run
// from there: its help, and its answer when the game is not running.
#include <sstream>
#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include "console_program.h"
#include "game_record.h"
#include "player_input.h"
#include "process_run.h"
#include "scene.h"

namespace korvel::e2e {
namespace {

// The unpacked release folder of the given name, with a trailing backslash.
std::string release_folder(const std::string& name) {
    return windows_path(std::string(KORVEL_RELEASE_WORK) + "/" + name + "/" + KORVEL_RELEASE_PACKAGE) + "\\";
}

// The sample korvel.ini with the value of one key replaced, as a player edits it; its
// Windows line ends are kept.
std::string with_setting(std::string ini, const std::string& key, const std::string& value) {
    const std::string start = "\n" + key + "=";
    const std::size_t at = ini.find(start);
    if (at == std::string::npos) {
        ADD_FAILURE() << "the released korvel.ini has no line " << key << "=";
        return ini;
    }
    const std::size_t end = ini.find("\r\n", at + 1);
    return ini.replace(at + start.size(), end - at - start.size(), value);
}

// The guide's first example: korvel.exe and korvel.ini copied beside BF2.exe, the player's
// name filled in, and the browser's options become the game's command line shown there.
TEST(ReleaseTest, LaunchFromTheUnpackedFolderStartsTheGameAsTheGuideShows) {
    const std::string folder = release_folder("launch");
    ASSERT_TRUE(copy_file(stand_in_game_program(), folder + "BF2.exe")) << folder;
    bool found = false;
    const std::string ini = read_file(folder + "korvel.ini", &found);
    ASSERT_TRUE(found) << folder << "korvel.ini";
    ASSERT_TRUE(write_file(folder + "korvel.ini", with_setting(ini, "USER_NAME", "Rookie")));
    const FolderSnapshot before = snapshot(folder);

    Scene scene;  // the browser's folder and the game's record, outside the release folder
    const ProcessRun run = scene.launch("\"" + folder + "korvel.exe\" +joinServer 10.0.0.5 +port 16567",
                                        scene.browser_folder());
    ASSERT_TRUE(run.created) << "CreateProcessA error " << run.create_error;
    EXPECT_EQ(run.exit_code, 0u);
    EXPECT_TRUE(run.all_ended);
    EXPECT_EQ(run.processes, 2);

    bool ok = false;
    const std::vector<GameStart> starts = scene.game_starts(ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].command_line,
              "\"" + folder + "BF2.exe\" +restart 1 +joinServer 10.0.0.5 +port 16567 +playerName Rookie");
    EXPECT_EQ(starts[0].current_directory, scene.browser_folder());
    EXPECT_EQ(snapshot(folder), before) << "korvel changed the release folder";
}

TEST(ReleaseTest, CalibrateFromTheUnpackedFolderShowsItsHelp) {
    const std::string folder = release_folder("calibrate");
    Scene scene;
    ConsoleProgram calibrate;
    ASSERT_TRUE(calibrate.start("\"" + folder + "korvel-calibrate.exe\" --help", scene.root() + "out.txt",
                                scene.root() + "err.txt"));
    EXPECT_EQ(calibrate.finish(20000), 0u);
    EXPECT_EQ(calibrate.output().rfind("korvel-calibrate: records the eight click points", 0), 0u)
        << calibrate.output();
    EXPECT_NE(calibrate.output().find("usage: korvel-calibrate [--dir FOLDER] [--section NAME] [--write]"),
              std::string::npos);
    // All eight clicks, under their heading.
    const std::string steps = "\nThe eight clicks, in order";
    EXPECT_NE(calibrate.output().find(steps), std::string::npos) << calibrate.output();
    for (int step = 0; step < 8; ++step) {
        EXPECT_NE(calibrate.output().find("\n  step " + std::to_string(step) + "  "), std::string::npos) << step;
    }
    EXPECT_EQ(calibrate.errors(), "");
}

// The lines of the window-mode record of the given kinds, without their times.
std::vector<std::string> events(const std::string& record, const std::vector<std::string>& kinds) {
    std::vector<std::string> kept;
    std::istringstream lines(record);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        unsigned long ms = 0;
        std::string kind;
        fields >> ms >> kind;
        std::string details;
        std::getline(fields >> std::ws, details);
        for (const std::string& wanted : kinds) {
            if (kind == wanted) kept.push_back(kind + " " + details);
        }
    }
    return kept;
}

bool wait_for_ready(const std::string& record_path, unsigned long timeout_ms) {
    const ULONGLONG deadline = GetTickCount64() + timeout_ms;
    do {
        if (!events(read_file(record_path), {"ready"}).empty()) return true;
        Sleep(20);
    } while (GetTickCount64() < deadline);
    return false;
}

constexpr const char* kReleaseGameTitle = "BF2 (stand-in 0.0.1, pid: 1234)";

// The stand-in game from the release folder, full screen at 800 x 600 (no title bar),
// recording to record_path; true once its window is up.
bool start_full_screen_game(BackgroundProcess& game, const std::string& folder, const std::string& record_path) {
    return game.start("\"" + folder + "BF2.exe\"", {{kGameModeVariable, "window"},
                                                    {kRecordVariable, record_path},
                                                    {kWindowTitleVariable, kReleaseGameTitle},
                                                    {kWindowStyleVariable, "94000000"},
                                                    {kWindowRectVariable, "0,0,800,600"}}) &&
           wait_for_ready(record_path, 20000);
}

// Closes its window and waits for it to end.
bool close_game(BackgroundProcess& game) {
    const HWND window = FindWindowA(nullptr, kReleaseGameTitle);
    return window != nullptr && PostMessageA(window, WM_CLOSE, 0, 0) && game.wait(10000);
}

// A key press as the game window records it: down and up, with the scan code the keyboard
// layout gives and the Shift state.
void add_key(std::vector<std::string>& keys, unsigned key) {
    const unsigned scan = MapVirtualKeyA(key, 0);
    char text[64];
    std::snprintf(text, sizeof text, "keydown 0x%02X 0x%02X shift=0", key, scan);
    keys.push_back(text);
    std::snprintf(text, sizeof text, "keyup 0x%02X 0x%02X shift=0", key, scan);
    keys.push_back(text);
}

// Quick join turned on in the released korvel.ini (nothing else changed: automatic points,
// half a second between clicks, JIS keys), the game running full screen at 800 x 600: the
// clicks land on the points the guide's table gives for 800 x 600, and after clicks 4, 5
// and 6 each field is emptied and the address, the port and the password typed; no second
// game is started.
TEST(ReleaseDesktopTest, QuickJoinFromTheUnpackedFolderClicksThePointsTheGuideShows) {
    const std::string folder = release_folder("quick-join");
    ASSERT_TRUE(copy_file(stand_in_game_program(), folder + "BF2.exe")) << folder;
    bool found = false;
    const std::string ini = read_file(folder + "korvel.ini", &found);
    ASSERT_TRUE(found) << folder << "korvel.ini";
    ASSERT_TRUE(write_file(folder + "korvel.ini", with_setting(ini, "QUICK_JOIN", "1")));

    Scene scene;
    const std::string window_record = scene.root() + "window.txt";
    BackgroundProcess game;
    ASSERT_TRUE(start_full_screen_game(game, folder, window_record)) << "the stand-in game's window did not come up";

    const ProcessRun run = scene.launch(
        "\"" + folder + "korvel.exe\" +joinServer 10.0.0.5 +port 16567 +password \"abc\"", scene.browser_folder());
    ASSERT_TRUE(run.created) << "CreateProcessA error " << run.create_error;
    EXPECT_EQ(run.exit_code, 0u);
    EXPECT_TRUE(run.all_ended);
    EXPECT_EQ(run.processes, 1) << "korvel started a program";
    bool ok = false;
    EXPECT_TRUE(scene.game_starts(ok).empty());
    EXPECT_TRUE(ok);

    ASSERT_TRUE(close_game(game)) << "the stand-in game did not end";
    const std::string record = read_file(window_record);

    const std::vector<std::string> expected_clicks = {
        "press 200 15 1", "release 200 15 1", "press 334 15 1", "release 334 15 1",
        "press 200 15 1", "release 200 15 1", "press 57 352 1", "release 57 352 1",
        "press 511 205 1", "release 511 205 1", "press 511 225 1", "release 511 225 1",
        "press 511 244 1", "release 511 244 1", "press 473 274 1", "release 473 274 1",
    };
    EXPECT_EQ(events(record, {"press", "release"}), expected_clicks) << record;

    std::vector<std::string> expected_keys;
    for (const char* text : {"10.0.0.5", "16567", "ABC"}) {
        for (int i = 0; i < 30; ++i) add_key(expected_keys, VK_BACK);
        for (const char* c = text; *c != '\0'; ++c) add_key(expected_keys, *c == '.' ? VK_OEM_PERIOD : *c);
    }
    EXPECT_EQ(events(record, {"keydown", "keyup"}), expected_keys) << record;
}

// With the game not running, korvel-calibrate.exe run from the unpacked folder says so and
// leaves the released korvel.ini as it is. (A desktop case: no game window may be open.)
TEST(ReleaseDesktopTest, CalibrateFromTheUnpackedFolderWithoutTheGameWritesNothing) {
    const std::string folder = release_folder("calibrate");
    const FolderSnapshot before = snapshot(folder);
    Scene scene;
    ConsoleProgram calibrate;
    ASSERT_TRUE(calibrate.start("\"" + folder + "korvel-calibrate.exe\" --write", scene.root() + "out.txt",
                                scene.root() + "err.txt"));
    EXPECT_EQ(calibrate.finish(20000), 1u);
    EXPECT_EQ(calibrate.errors(),
              "korvel-calibrate: no game window: no window of this program has \"BF2 (\" in its title:\n  " + folder +
                  "BF2.exe\nStart the game, then run korvel-calibrate again. Nothing was written.\n");
    EXPECT_NE(calibrate.output().find("Settings file:\n  " + folder + "korvel.ini\n"), std::string::npos)
        << calibrate.output();
    EXPECT_EQ(snapshot(folder), before) << "korvel-calibrate changed the release folder";
}

// The guide's calibration with the released korvel.ini (quick join turned on, as a player
// does): korvel-calibrate.exe from the unpacked folder records eight presses in the game's
// window and writes them, changing only the lines of SEQ_AUTO_CALC and the points and keeping
// every comment and blank line; korvel.exe then clicks exactly there.
TEST(ReleaseDesktopTest, CalibrateTheReleasedKorvelIniThenQuickJoinClicksThere) {
    const std::string folder = release_folder("calibrate-write");
    ASSERT_TRUE(copy_file(stand_in_game_program(), folder + "BF2.exe")) << folder;
    bool found = false;
    const std::string released = read_file(folder + "korvel.ini", &found);
    ASSERT_TRUE(found);
    const std::string before = with_setting(released, "QUICK_JOIN", "1");
    ASSERT_TRUE(write_file(folder + "korvel.ini", before));

    Scene scene;
    const std::string window_record = scene.root() + "window.txt";
    BackgroundProcess game;
    ASSERT_TRUE(start_full_screen_game(game, folder, window_record)) << "the stand-in game's window did not come up";

    ConsoleProgram calibrate;
    ASSERT_TRUE(calibrate.start("\"" + folder + "korvel-calibrate.exe\" --write", scene.root() + "out.txt",
                                scene.root() + "err.txt"));
    ASSERT_TRUE(calibrate.wait_for_output("Step 0: click the multiplayer entry", 20000)) << calibrate.output() << calibrate.errors();
    const long points[8][2] = {{203, 18},  {330, 12},  {197, 16},  {60, 350},
                               {515, 208}, {508, 228}, {514, 241}, {470, 277}};
    std::vector<std::string> pressed;
    for (int step = 0; step < 8; ++step) {
        player_press(points[step][0], points[step][1]);
        ASSERT_TRUE(calibrate.wait_for_output("Step " + std::to_string(step) + " (click", 20000)) << calibrate.output();
        pressed.push_back("press " + std::to_string(points[step][0]) + " " + std::to_string(points[step][1]) + " 1");
    }
    EXPECT_EQ(calibrate.finish(20000), 0u) << calibrate.output() << calibrate.errors();

    // Line by line: only SEQ_AUTO_CALC and the sixteen points differ, as recorded.
    std::string expected = with_setting(before, "SEQ_AUTO_CALC", "0");
    for (int step = 0; step < 8; ++step) {
        char key[16];
        std::snprintf(key, sizeof key, "SEQ%02d_X", step);
        expected = with_setting(expected, key, std::to_string(points[step][0]));
        std::snprintf(key, sizeof key, "SEQ%02d_Y", step);
        expected = with_setting(expected, key, std::to_string(points[step][1]));
    }
    EXPECT_EQ(read_file(folder + "korvel.ini"), expected);

    const ProcessRun run = scene.launch("\"" + folder + "korvel.exe\" +joinServer 10.0.0.5 +port 16567",
                                        scene.browser_folder());
    ASSERT_TRUE(run.created);
    EXPECT_EQ(run.exit_code, 0u);
    ASSERT_TRUE(close_game(game)) << "the stand-in game did not end";
    const std::string record = read_file(window_record);
    std::vector<std::string> twice = pressed;
    twice.insert(twice.end(), pressed.begin(), pressed.end());
    EXPECT_EQ(events(record, {"press"}), twice) << record;
}

}  // namespace
}  // namespace korvel::e2e
