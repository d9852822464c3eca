// korvel-explain.exe and korvel-calibrate.exe started as launchers start helpers, with nothing
// redirected: with CREATE_NO_WINDOW (a console nobody sees) and DETACHED_PROCESS (no console
// at all) each ends by itself, at once, with the exit code its help lists; with
// CREATE_NEW_CONSOLE (a console window of its own, shown on the display) it ends with the
// question to press Enter, waits for it, and ends when Enter is typed into its console.
//
// Started hidden (CREATE_NEW_CONSOLE with SW_HIDE), nobody sees the console either: each ends
// by itself.
//
// korvel-calibrate runs here without a game window: it has nothing to record and ends with 1
// once it has said so, and where nobody watches it (no console window, no console, started
// hidden) it records and writes nothing (4).
#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include "console_program.h"
#include "scene.h"

namespace korvel::e2e {
namespace {

// A tool that ends by itself does so well within this; one that waits is still there after it.
constexpr unsigned long kEndsByItselfMs = 15000;
constexpr unsigned long kStillWaitingMs = 3000;

struct HoldCase {
    const char* name;
    const char* tool;  // the program's file name
    unsigned long flags;
    bool waits;
    unsigned long exit_code;
    const wchar_t* shown;  // for a console window: what its screen shows besides the question
    const char* language = nullptr;  // --lang, when given
    const wchar_t* question = L"Press Enter to close this window.";
    bool hidden = false;  // started with SW_HIDE
};

// The Japanese question both tools end with (the shared message table's hold_prompt).
constexpr const wchar_t* kJapaneseQuestion =
    L"Enter \x30AD\x30FC\x3092\x62BC\x3059\x3068\x3053\x306E\x30A6\x30A3\x30F3\x30C9\x30A6\x3092\x9589\x3058\x307E\x3059\x3002";

const HoldCase kCases[] = {
    {"ExplainNoWindow", "korvel-explain.exe", CREATE_NO_WINDOW, false, 0, nullptr},
    {"ExplainDetached", "korvel-explain.exe", DETACHED_PROCESS, false, 1, nullptr},
    {"ExplainNewConsole", "korvel-explain.exe", CREATE_NEW_CONSOLE, true, 0, L"What korvel does: start the game"},
    // In Japanese, written with the console's wide call: "korvel がすること: ゲームを起動する".
    {"ExplainNewConsoleJapanese", "korvel-explain.exe", CREATE_NEW_CONSOLE, true, 0,
     L"korvel \x304C\x3059\x308B\x3053\x3068: \x30B2\x30FC\x30E0\x3092\x8D77\x52D5\x3059\x308B", "ja",
     kJapaneseQuestion},
    {"ExplainNewConsoleHidden", "korvel-explain.exe", CREATE_NEW_CONSOLE, false, 0, nullptr, nullptr, nullptr, true},
    {"CalibrateNoWindow", "korvel-calibrate.exe", CREATE_NO_WINDOW, false, 4, nullptr},
    {"CalibrateNewConsoleHidden", "korvel-calibrate.exe", CREATE_NEW_CONSOLE, false, 4, nullptr, nullptr, nullptr,
     true},
    {"CalibrateDetached", "korvel-calibrate.exe", DETACHED_PROCESS, false, 4, nullptr},
    {"CalibrateNewConsole", "korvel-calibrate.exe", CREATE_NEW_CONSOLE, true, 1,
     L"korvel-calibrate: no game window"},
    // "ゲームウィンドウが見つかりません。"
    {"CalibrateNewConsoleJapanese", "korvel-calibrate.exe", CREATE_NEW_CONSOLE, true, 1,
     L"korvel-calibrate: \x30B2\x30FC\x30E0\x30A6\x30A3\x30F3\x30C9\x30A6\x304C\x898B\x3064\x304B\x308A"
     L"\x307E\x305B\x3093\x3002",
     "ja", kJapaneseQuestion},
};

std::string beside_launcher(const std::string& name) {
    const std::string path = launcher_program();
    return path.substr(0, path.size() - std::string("korvel.exe").size()) + name;
}

class ToolConsole : public ::testing::TestWithParam<HoldCase> {};

TEST_P(ToolConsole, EndsByItselfUnlessItsOwnConsoleWindowIsShown) {
    const HoldCase& c = GetParam();
    Scene scene;
    ASSERT_TRUE(scene.install_launcher("korvel.exe"));
    ASSERT_TRUE(scene.install_game("BF2.exe"));
    ASSERT_TRUE(scene.write_game_file("korvel.ini", "[USER_INFO]\r\nUSER_NAME=Rookie\r\n"));
    ASSERT_TRUE(copy_file(beside_launcher(c.tool), scene.game_folder() + c.tool));
    const std::string folder = scene.game_folder().substr(0, scene.game_folder().size() - 1);
    const std::string language = c.language ? std::string(" --lang ") + c.language : std::string();
    const std::string arguments = std::string(c.tool) == "korvel-explain.exe"
                                      ? language + " --dir \"" + folder + "\" -- +joinServer 10.0.0.5 +port 16567"
                                      : language + " --write --dir \"" + folder + "\"";

    ConsoleProgram tool;
    const ULONGLONG began = GetTickCount64();
    ASSERT_TRUE(tool.start_with_flags("\"" + scene.game_folder() + c.tool + "\"" + arguments, c.flags, c.hidden));
    if (!c.waits) {
        EXPECT_EQ(tool.finish(kEndsByItselfMs), c.exit_code) << "it did not end by itself with its exit code";
        EXPECT_LT(GetTickCount64() - began, kEndsByItselfMs);
        EXPECT_EQ(read_file(scene.game_folder() + "korvel.ini"), "[USER_INFO]\r\nUSER_NAME=Rookie\r\n");
        return;
    }
    ASSERT_TRUE(tool.still_running_after(kStillWaitingMs)) << "it closed its window without waiting";
    const std::wstring screen = tool.console_screen();
    EXPECT_NE(screen.find(c.question), std::wstring::npos) << narrow(screen);
    EXPECT_NE(screen.find(c.shown), std::wstring::npos) << narrow(screen);
    // It waits for Enter, not for time.
    EXPECT_TRUE(tool.still_running_after(1000));
    ASSERT_TRUE(tool.press_enter());
    EXPECT_EQ(tool.finish(kEndsByItselfMs), c.exit_code) << "Enter did not end it";
}

INSTANTIATE_TEST_SUITE_P(ConsoleHold, ToolConsole, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel::e2e
