// korvel-explain.exe against the real korvel.exe under Wine: for the same game folder and the
// same browser options, what korvel-explain says korvel would do is what korvel does. The
// game command line it shows is the one the stand-in game is started with (or, when korvel
// starts nothing, it says so), and with the stand-in game's window open, the eight points
// and the keys it shows are the presses and keys that window receives from korvel. A window
// of another program with the game's title is said to be skipped, and one that does not
// answer to get nothing.
//
// korvel-explain reads the real windows here (no --window): the stand-in game's window is
// found, measured and keyed the way korvel finds, measures and keys it.
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include "common/page_picture.h"

#include "common/printable.h"
#include "console_program.h"
#include "game_record.h"
#include "game_window.h"
#include "join_rules.h"
#include "process_run.h"
#include "scene.h"

namespace korvel::e2e {
namespace {

using korvel::testing::printable;

// One argument quoted for the C runtime's command-line parser, so that argv gets it back
// exactly: quotes escaped, backslashes doubled only where they stand before a quote.
std::string quote_argument(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) return argument;
    std::string quoted = "\"";
    for (std::size_t i = 0;; ++i) {
        std::size_t backslashes = 0;
        while (i < argument.size() && argument[i] == '\\') {
            ++i;
            ++backslashes;
        }
        if (i == argument.size()) {
            quoted.append(backslashes * 2, '\\');
            break;
        }
        if (argument[i] == '"') {
            quoted.append(backslashes * 2 + 1, '\\');
        } else {
            quoted.append(backslashes, '\\');
        }
        quoted += argument[i];
    }
    return quoted + "\"";
}

std::string join(const std::vector<std::string>& words, const char* separator) {
    std::string joined;
    for (const std::string& word : words) joined += (joined.empty() ? "" : separator) + word;
    return joined;
}

// Runs a console program with an exact command line; its standard output and error, with
// the C runtime's CR LF line ends back to LF.
struct ConsoleRun {
    bool created = false;
    unsigned long exit_code = 0;
    std::string output;
};

ConsoleRun run_console(const std::string& command_line) {
    ConsoleRun result;
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &inherit, 0)) return result;
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    StartedProcess started;
    result.created = start_on_a_console_of_its_own(command_line, write_end, write_end, started);
    CloseHandle(write_end);
    if (result.created) {
        char chunk[4096];
        DWORD got = 0;
        while (ReadFile(read_end, chunk, sizeof chunk, &got, nullptr) && got > 0) result.output.append(chunk, got);
        WaitForSingleObject(started.process, 30000);
        DWORD code = 0;
        GetExitCodeProcess(started.process, &code);
        result.exit_code = code;
        CloseHandle(started.process);
    }
    CloseHandle(read_end);
    std::string text;
    for (char c : result.output) {
        if (c != '\r') text += c;
    }
    result.output = text;
    return result;
}

// What korvel-explain says: the road, the game command line, the points and the typed keys.
struct Explained {
    std::string road;
    std::string game_command_line;
    bool has_command_line = false;
    std::vector<std::string> clicks;  // "x y", step by step
    std::vector<std::string> keys;    // "0xNN shift=0|1", every typed character's keys in order
};

Explained parse(const std::string& output) {
    Explained explained;
    std::istringstream lines(output);
    const std::regex click(R"(^  step [0-7]  click \((-?[0-9]+), (-?[0-9]+)\).*)");
    const std::regex key(R"('(?:\\x[0-9A-F]{2}|.)' (Shift\+)?0x([0-9A-F]{2}))");
    bool in_keys = false;
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        const std::string command_prefix = "  game command line  ";
        if (line.compare(0, command_prefix.size(), command_prefix) == 0) {
            explained.game_command_line = line.substr(command_prefix.size());
            explained.has_command_line = true;
        } else if (line.compare(0, 18, "What korvel does: ") == 0) {
            explained.road = line.substr(18);
        } else if (std::regex_match(line, match, click)) {
            explained.clicks.push_back(match[1].str() + " " + match[2].str());
            in_keys = line.size() > 0 && line.back() == ':';
            continue;
        } else if (in_keys && line.compare(0, 12, "            ") == 0) {
            for (auto it = std::sregex_iterator(line.begin(), line.end(), key); it != std::sregex_iterator(); ++it) {
                explained.keys.push_back("0x" + (*it)[2].str() + " shift=" + ((*it)[1].matched ? "1" : "0"));
            }
            continue;
        }
        in_keys = false;
    }
    return explained;
}

ConsoleRun explain(const Scene& scene, const std::string& launcher_file, const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {quote_argument(explain_program()), "--dir",
                                      quote_argument(scene.game_folder().substr(0, scene.game_folder().size() - 1)),
                                      "--exe", quote_argument(launcher_file), "--show-secrets", "--verbose", "--"};
    for (const std::string& argument : arguments) words.push_back(quote_argument(argument));
    return run_console(join(words, " "));
}

struct LaunchAgreementCase {
    std::string name;
    // The browser's options, one argument each: korvel gets them joined with single blanks,
    // korvel-explain as its arguments after --.
    std::vector<std::string> arguments;
    std::string ini;  // korvel.ini (or, for a prefixed launcher, its own settings file)
    std::string launcher_file = "korvel.exe";
    std::string game_file = "BF2.exe";
};

void PrintTo(const LaunchAgreementCase& c, std::ostream* out) { *out << c.name; }

const std::vector<std::string> kJoin = {"+joinServer", "10.0.0.5", "+port", "16567"};

std::vector<LaunchAgreementCase> launch_agreement_cases() {
    std::vector<LaunchAgreementCase> cases;
    cases.push_back({"StoredLoginWithAPort", kJoin, "[USER_INFO]\r\nUSER_NAME=Rookie\r\nUSER_PASSWORD=pw\r\n"});
    cases.push_back({"NoSettingsFile", kJoin, ""});
    cases.push_back({"UnknownOptionsPrefixesAndBareOptions",
                     {"+menu", "1", "+portal", "5", "+JoinServer", "x", "+restart", "0", "+password", "+fullscreen"},
                     "[USER_INFO]\r\nUSER_NAME = \"  Rookie One \"\r\n"});
    cases.push_back({"QuotedPasswordAndPlusInsideIt",
                     {"+joinServer", "10.0.0.5", "+password", "\"se", "cret\"", "+playerPassword", "a+b"},
                     ""});
    cases.push_back({"QuickJoinWithoutGameWindow", kJoin,
                     "[USER_INFO]\r\nUSER_NAME=Rookie\r\n[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=1\r\n"});
    cases.push_back({"PrefixedLauncher", kJoin, "[USER_INFO]\r\nUSER_NAME=Prefixed\r\n", "xkorvel.exe", "xBF2.exe"});
    cases.push_back({"WrongName", kJoin, "[USER_INFO]\r\nUSER_NAME=Rookie\r\n", "korvel2.exe"});
    cases.push_back({"InputTooLong", {"+joinServer", "10.0.0.5", "+menu", std::string(1010, 'm')}, ""});
    cases.push_back({"EmptyInput", {}, "[USER_INFO]\r\nUSER_NAME=Rookie\r\n"});
    return cases;
}

class ExplainLaunchAgreementTest : public ::testing::TestWithParam<LaunchAgreementCase> {};

TEST_P(ExplainLaunchAgreementTest, ShowsTheGameCommandLineKorvelStartsTheGameWith) {
    const LaunchAgreementCase& c = GetParam();
    Scene scene;
    ASSERT_TRUE(scene.install_launcher(c.launcher_file));
    ASSERT_TRUE(scene.install_game(c.game_file));
    // A launcher named ...korvel.exe reads ...korvel.ini.
    const std::size_t prefix = c.launcher_file.size() - std::string("korvel.exe").size();
    const bool prefixed = c.launcher_file.compare(prefix, std::string::npos, "korvel.exe") == 0;
    const std::string settings_file = (prefixed ? c.launcher_file.substr(0, prefix) : "") + "korvel.ini";
    if (!c.ini.empty()) ASSERT_TRUE(scene.write_game_file(settings_file, c.ini));

    const ConsoleRun explained_run = explain(scene, c.launcher_file, c.arguments);
    ASSERT_TRUE(explained_run.created) << explain_program();
    EXPECT_EQ(explained_run.exit_code, 0u) << explained_run.output;
    const Explained explained = parse(explained_run.output);

    std::string command_line = "\"" + scene.game_folder() + c.launcher_file + "\"";
    if (!c.arguments.empty()) command_line += " " + join(c.arguments, " ");
    const ProcessRun run = scene.launch(command_line, scene.browser_folder());
    ASSERT_TRUE(run.created);
    EXPECT_TRUE(run.all_ended);
    bool ok = false;
    const std::vector<GameStart> starts = scene.game_starts(ok);
    ASSERT_TRUE(ok);

    if (starts.empty()) {
        EXPECT_EQ(explained.road.compare(0, 8, "nothing "), 0) << explained_run.output;
    } else {
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(explained.road, "start the game") << explained_run.output;
        ASSERT_TRUE(explained.has_command_line) << explained_run.output;
        EXPECT_EQ(printable(explained.game_command_line, 2000), printable(starts[0].command_line, 2000));
    }
}

INSTANTIATE_TEST_SUITE_P(ExplainAgreement, ExplainLaunchAgreementTest, ::testing::ValuesIn(launch_agreement_cases()),
                         [](const ::testing::TestParamInfo<LaunchAgreementCase>& info) { return info.param.name; });

// --- korvel-explain in the game's place ---------------------------------------------------
//
// A browser set up to start korvel-explain.exe instead of the game: it starts it from the
// game folder with the exact command line it would give korvel.exe. korvel-explain shows
// that text as the input, exactly, and the game command line korvel.exe builds from it.

struct BrowserCase {
    std::string name;
    std::string options;                // the command-line text after the program's path
    std::vector<std::string> secrets;   // passwords in it, shown as ***
};

void PrintTo(const BrowserCase& c, std::ostream* out) { *out << c.name; }

std::vector<BrowserCase> browser_cases() {
    return {
        {"Join", "+joinServer 10.0.0.5 +port 16567", {}},
        // Quoting and blanks as the browser wrote them, which argv would have changed.
        {"QuotesAndDoubleBlanks", "+joinServer \"10.0.0.5\"  +port 16567 +playerName \"Rookie One\"", {}},
        // \" is a literal quote; \\" a backslash and a quote that closes the quoting.
        {"EscapedQuotesAndBackslashes", "+menu \\\"1\\\" +mod \"mods\\bf2\\\\\" +port 7", {}},
        {"NoOptions", "", {}},
        {"PasswordWithBlanks", "+joinServer 10.0.0.5 +password \"se cret\" +port 1", {"\"se cret\""}},
        {"PasswordSplitByAPlus", "+joinServer 1.2.3.4 +password 'ab+cd' +port 16567", {"'ab", "cd'"}},
    };
}

// Masks the secrets of a text as korvel-explain does.
std::string masked(std::string text, const std::vector<std::string>& secrets) {
    for (const std::string& secret : secrets) {
        for (std::size_t at; (at = text.find(secret)) != std::string::npos;) text.replace(at, secret.size(), "***");
    }
    return text;
}

class ExplainAsTheGameTest : public ::testing::TestWithParam<BrowserCase> {};

TEST_P(ExplainAsTheGameTest, ShowsTheBrowsersTextAndTheGameCommandLineKorvelBuilds) {
    const BrowserCase& c = GetParam();
    Scene scene;
    ASSERT_TRUE(scene.install_launcher("korvel.exe"));
    ASSERT_TRUE(scene.install_game("BF2.exe"));
    ASSERT_TRUE(copy_file(explain_program(), scene.game_folder() + "korvel-explain.exe"));
    ASSERT_TRUE(scene.write_game_file("korvel.ini", "[USER_INFO]\r\nUSER_NAME=Rookie\r\n"));

    const std::string tail = c.options.empty() ? "" : " " + c.options;
    const ULONGLONG began = GetTickCount64();
    const ConsoleRun explained_run = run_console("\"" + scene.game_folder() + "korvel-explain.exe\"" + tail);
    const ULONGLONG took = GetTickCount64() - began;
    ASSERT_TRUE(explained_run.created);
    EXPECT_EQ(explained_run.exit_code, 0u) << explained_run.output;
    // Output to a pipe: it does not wait for Enter.
    EXPECT_LT(took, 15000u);
    EXPECT_EQ(explained_run.output.find("press Enter"), std::string::npos) << explained_run.output;
    EXPECT_NE(explained_run.output.find("Started in the game's place"), std::string::npos) << explained_run.output;
    EXPECT_NE(explained_run.output.find("\n  input              \"" + masked(c.options, c.secrets) + "\""),
              std::string::npos)
        << explained_run.output;
    EXPECT_NE(explained_run.output.find("\n  path               " + scene.game_folder() + "korvel.exe\n"),
              std::string::npos)
        << explained_run.output;
    for (const std::string& secret : c.secrets) {
        EXPECT_EQ(explained_run.output.find(secret), std::string::npos) << secret << "\n" << explained_run.output;
    }
    const Explained explained = parse(explained_run.output);

    const ProcessRun run = scene.launch("\"" + scene.game_folder() + "korvel.exe\"" + tail, scene.browser_folder());
    ASSERT_TRUE(run.created);
    EXPECT_TRUE(run.all_ended);
    bool ok = false;
    const std::vector<GameStart> starts = scene.game_starts(ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(explained.road, "start the game") << explained_run.output;
    EXPECT_EQ(printable(explained.game_command_line, 2000), printable(masked(starts[0].command_line, c.secrets), 2000));
}

INSTANTIATE_TEST_SUITE_P(ExplainAsTheGame, ExplainAsTheGameTest, ::testing::ValuesIn(browser_cases()),
                         [](const ::testing::TestParamInfo<BrowserCase>& info) { return info.param.name; });

// Started by a program without a console (as a GUI browser starts it), korvel-explain gets a
// console window of its own, which would close with it: it waits for Enter there. The
// console shows the folder's name beyond ASCII as the character it is.
TEST(ExplainAsTheGameConsoleTest, WaitsForEnterInAConsoleWindowOfItsOwn) {
    Scene scene("game\xE9");
    ASSERT_TRUE(scene.install_launcher("korvel.exe"));
    ASSERT_TRUE(copy_file(explain_program(), scene.game_folder() + "korvel-explain.exe"));
    ConsoleProgram explain;
    ASSERT_TRUE(explain.start_with_flags("\"" + scene.game_folder() + "korvel-explain.exe\" +joinServer 10.0.0.5",
                                         CREATE_NEW_CONSOLE));
    const bool waiting = explain.still_running_after(3000);
    EXPECT_TRUE(waiting) << "it closed without waiting";

    // Enter, typed into its console, after reading what it shows.
    std::wstring screen;
    bool typed = false;
    if (waiting) {
        screen = explain.console_screen();
        typed = explain.press_enter();
    }
    EXPECT_TRUE(typed);
    EXPECT_NE(screen.find(L"Press Enter to close this window."), std::wstring::npos);
    EXPECT_NE(screen.find(L"game\u00E9\\korvel.exe"), std::wstring::npos) << "the folder's name is not shown";
    EXPECT_EQ(explain.finish(10000), 0u) << "Enter did not end it";
}

// Started from a command line of its own, korvel-explain takes its arguments as options:
// the browser's form is only the one with nothing of its own.
TEST(ExplainArgumentsTest, MultiplicationSignAndFolderNamesBeyondAscii) {
    Scene scene("game\xE9");
    ASSERT_TRUE(scene.install_launcher("korvel.exe"));
    ASSERT_TRUE(scene.write_game_file("korvel.ini", "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=1\r\n"));
    const std::string folder = scene.game_folder().substr(0, scene.game_folder().size() - 1);
    // 0xD7: the sign in this system's ANSI code page (1252).
    const ConsoleRun run = run_console(quote_argument(explain_program()) + " --dir " + quote_argument(folder) +
                                       " --window 800\xD7" "600,Caption +joinServer 1");
    ASSERT_TRUE(run.created);
    EXPECT_EQ(run.exit_code, 0u) << run.output;
    EXPECT_NE(run.output.find("  rectangle          (0, 0) to (800, 600): 800 x 600\n"), std::string::npos) << run.output;
    // Redirected: UTF-8, the folder's ANSI byte 0xE9 (code page 1252's e with an acute accent)
    // as U+00E9.
    std::string utf8_folder = scene.game_folder();
    utf8_folder.replace(utf8_folder.find('\xE9'), 1, "\xC3\xA9");
    EXPECT_NE(run.output.find("  path               " + utf8_folder + "korvel.exe\n"), std::string::npos)
        << run.output;

    const ConsoleRun unquoted =
        run_console(quote_argument(explain_program()) + " --dir C:\\Games\\My Game +joinServer 1");
    EXPECT_EQ(unquoted.exit_code, 2u);
    EXPECT_NE(unquoted.output.find("a name with blanks goes in double quotes, such as --dir \"C:\\Games\\My Game\""),
              std::string::npos)
        << unquoted.output;
}

// With --lang ja both tools speak Japanese (--lang JA too: letter case aside), and redirected
// their words are UTF-8 bytes.
TEST(ToolsInJapaneseTest, RedirectedOutputIsUtf8) {
    Scene scene;
    ASSERT_TRUE(scene.install_launcher("korvel.exe"));
    ASSERT_TRUE(scene.write_game_file("korvel.ini", "[USER_INFO]\r\nUSER_NAME=Rookie\r\n"));
    const std::string folder = scene.game_folder().substr(0, scene.game_folder().size() - 1);
    const ConsoleRun explained = run_console(quote_argument(explain_program()) + " --lang ja --dir " +
                                             quote_argument(folder) + " -- +joinServer 10.0.0.5 +port 16567");
    ASSERT_TRUE(explained.created);
    EXPECT_EQ(explained.exit_code, 0u) << explained.output;
    // "korvel がすること: ゲームを起動する"
    EXPECT_NE(explained.output.find("\nkorvel \xE3\x81\x8C\xE3\x81\x99\xE3\x82\x8B\xE3\x81\x93\xE3\x81\xA8: "
                                    "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0\xE3\x82\x92\xE8\xB5\xB7\xE5\x8B\x95"
                                    "\xE3\x81\x99\xE3\x82\x8B\n"),
              std::string::npos)
        << explained.output;
    // "  ログイン情報       USER_NAME "Rookie"、USER_PASSWORD """: a label line, its value at the
    // value column counted in console columns.
    EXPECT_NE(explained.output.find("\n  \xE3\x83\xAD\xE3\x82\xB0\xE3\x82\xA4\xE3\x83\xB3\xE6\x83\x85\xE5\xA0\xB1"
                                    "       USER_NAME \"Rookie\"\xE3\x80\x81" "USER_PASSWORD \"\"\n"),
              std::string::npos)
        << explained.output;

    const std::string calibrate = calibrate_program();
    const ConsoleRun calibrated =
        run_console(quote_argument(calibrate) + " --lang JA --dir " + quote_argument(folder));
    ASSERT_TRUE(calibrated.created) << calibrate;
    EXPECT_EQ(calibrated.exit_code, 1u) << calibrated.output;
    // "korvel-calibrate: ゲームウィンドウが見つかりません。"
    EXPECT_NE(calibrated.output.find("korvel-calibrate: \xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0\xE3\x82\xA6\xE3\x82"
                                     "\xA3\xE3\x83\xB3\xE3\x83\x89\xE3\x82\xA6\xE3\x81\x8C\xE8\xA6\x8B\xE3\x81"
                                     "\xA4\xE3\x81\x8B\xE3\x82\x8A\xE3\x81\xBE\xE3\x81\x9B\xE3\x82\x93\xE3\x80"
                                     "\x82"),
              std::string::npos)
        << calibrated.output;
}

// The quick-join sections in Japanese, redirected: their labels padded to the value column in
// console columns and the values in their sentences, as UTF-8 bytes.
TEST(ToolsInJapaneseTest, QuickJoinSectionsRedirected) {
    Scene scene;
    ASSERT_TRUE(scene.install_launcher("korvel.exe"));
    ASSERT_TRUE(scene.write_game_file("korvel.ini", "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=1\r\n"));
    const std::string folder = scene.game_folder().substr(0, scene.game_folder().size() - 1);
    const ConsoleRun run = run_console(quote_argument(explain_program()) + " --lang ja --dir " + quote_argument(folder) +
                                       " --window 800x600,caption +joinServer 1");
    ASSERT_TRUE(run.created);
    EXPECT_EQ(run.exit_code, 0u) << run.output;
    for (const char* line : {
             // "  外枠               (0, 0) から (800, 600): 800 × 600"
             "  \xE5\xA4\x96\xE6\x9E\xA0               (0, 0) \xE3\x81\x8B\xE3\x82\x89 (800, 600): 800 \xC3\x97 "
             "600\n",
             // "  クリック位置       自動: 推定したゲーム画面の幅と高さに対する割合で、その左上隅から数えます"
             "  \xE3\x82\xAF\xE3\x83\xAA\xE3\x83\x83\xE3\x82\xAF\xE4\xBD\x8D\xE7\xBD\xAE       \xE8\x87\xAA\xE5\x8B"
             "\x95: \xE6\x8E\xA8\xE5\xAE\x9A\xE3\x81\x97\xE3\x81\x9F\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0\xE7\x94"
             "\xBB\xE9\x9D\xA2\xE3\x81\xAE\xE5\xB9\x85\xE3\x81\xA8\xE9\xAB\x98\xE3\x81\x95\xE3\x81\xAB\xE5\xAF"
             "\xBE\xE3\x81\x99\xE3\x82\x8B\xE5\x89\xB2\xE5\x90\x88\xE3\x81\xA7\xE3\x80\x81\xE3\x81\x9D\xE3\x81"
             "\xAE\xE5\xB7\xA6\xE4\xB8\x8A\xE9\x9A\x85\xE3\x81\x8B\xE3\x82\x89\xE6\x95\xB0\xE3\x81\x88\xE3\x81"
             "\xBE\xE3\x81\x99\n",
             // Under Wine: "  Caps Lock の状態   オフ（Wine の読み取り。Wine ではランプにかかわらず常にオフと
             // 読まれるので、Caps Lock はオフにしておいてください）: 大文字に Shift を付けます"
             "  Caps Lock \xE3\x81\xAE\xE7\x8A\xB6\xE6\x85\x8B   \xE3\x82\xAA\xE3\x83\x95\xEF\xBC\x88Wine"
             " \xE3\x81\xAE\xE8\xAA\xAD\xE3\x81\xBF\xE5\x8F\x96\xE3\x82\x8A\xE3\x80\x82Wine \xE3\x81\xA7\xE3"
             "\x81\xAF\xE3\x83\xA9\xE3\x83\xB3\xE3\x83\x97\xE3\x81\xAB\xE3\x81\x8B\xE3\x81\x8B\xE3\x82\x8F"
             "\xE3\x82\x89\xE3\x81\x9A\xE5\xB8\xB8\xE3\x81\xAB\xE3\x82\xAA\xE3\x83\x95\xE3\x81\xA8\xE8\xAA"
             "\xAD\xE3\x81\xBE\xE3\x82\x8C\xE3\x82\x8B\xE3\x81\xAE\xE3\x81\xA7\xE3\x80\x81" "Caps Lock \xE3\x81"
             "\xAF\xE3\x82\xAA\xE3\x83\x95\xE3\x81\xAB\xE3\x81\x97\xE3\x81\xA6\xE3\x81\x8A\xE3\x81\x84\xE3"
             "\x81\xA6\xE3\x81\x8F\xE3\x81\xA0\xE3\x81\x95\xE3\x81\x84\xEF\xBC\x89: \xE5\xA4\xA7\xE6\x96\x87"
             "\xE5\xAD\x97\xE3\x81\xAB Shift \xE3\x82\x92\xE4\xBB\x98\xE3\x81\x91\xE3\x81\xBE\xE3\x81\x99"
             "\n",
         }) {
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\nin\n" << run.output;
    }
}

// Nothing korvel-explain prints tells anything of a password: three runs that differ only in
// the password (digits only, letters only, both cases with a digit), sent by the browser and
// stored in korvel.ini, print the same bytes, and none of them the password.
TEST(ExplainSecretsTest, TheReportIsTheSameWhateverThePasswordHolds) {
    std::vector<std::string> outputs;
    for (const char* password : {"1234", "abcd", "Zq7x"}) {
        Scene scene;
        ASSERT_TRUE(scene.install_launcher("korvel.exe"));
        ASSERT_TRUE(scene.write_game_file("korvel.ini", std::string("[USER_INFO]\r\nUSER_PASSWORD=") + password +
                                                            "\r\n[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=1\r\n"));
        const std::string folder = scene.game_folder().substr(0, scene.game_folder().size() - 1);
        const ConsoleRun run =
            run_console(quote_argument(explain_program()) + " --dir " + quote_argument(folder) +
                        " --window 800x600,caption -- +joinServer 10.0.0.5 +port 16567 +password " + password);
        ASSERT_TRUE(run.created);
        EXPECT_EQ(run.exit_code, 0u) << run.output;
        EXPECT_EQ(run.output.find(password), std::string::npos) << password << " in\n" << run.output;
        EXPECT_NE(run.output.find("\n  Caps Lock          "), std::string::npos) << run.output;
        // The scene's folder differs from run to run.
        std::string output = run.output;
        for (std::size_t at; (at = output.find(folder)) != std::string::npos;) {
            output.replace(at, folder.size(), "FOLDER");
        }
        outputs.push_back(output);
    }
    EXPECT_EQ(outputs[1], outputs[0]);
    EXPECT_EQ(outputs[2], outputs[0]);
}

// --- Quick join: the stand-in game's window is open --------------------------------------

struct QuickJoinAgreementCase {
    std::string name;
    const char* style;  // hex
    int left, top, width, height;
    std::string ini;
    std::vector<std::string> arguments;
};

void PrintTo(const QuickJoinAgreementCase& c, std::ostream* out) { *out << c.name; }

constexpr const char* kGameTitle = "BF2 (stand-in 0.0.1-7, pid: 4321)";
const std::string kAutomatic = "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=1\r\n";
// Configured points, each moved by (dx, dy).
std::string configured(int dx, int dy) {
    const int points[8][2] = {{20, 10}, {60, 10}, {20, 10}, {30, 300}, {400, 200}, {400, 230}, {400, 260}, {350, 290}};
    std::string ini = "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_NAME=SCREEN\r\n[SCREEN]\r\n";
    for (int step = 0; step < 8; ++step) {
        const std::string n = "0" + std::to_string(step);
        ini += "SEQ" + n + "_X=" + std::to_string(points[step][0] + dx) + "\r\n";
        ini += "SEQ" + n + "_Y=" + std::to_string(points[step][1] + dy) + "\r\n";
    }
    return ini;
}
const std::vector<std::string> kJoinWithPassword = {"+joinServer", "10.0.0.5", "+port", "16567", "+password",
                                                    "\"Ab_c\""};

std::vector<QuickJoinAgreementCase> quick_join_agreement_cases() {
    return {
        {"AutomaticWithCaption", "00CF0000", 100, 80, 806, 631, kAutomatic, kJoinWithPassword},
        {"AutomaticWithoutCaption", "94000000", 0, 0, 1024, 768, kAutomatic, kJoinWithPassword},
        {"ConfiguredWithCaption", "00CF0000", 150, 60, 808, 627, configured(0, 0), kJoinWithPassword},
        // Screen coordinates: the points are given where the window stands.
        {"ConfiguredWithoutCaptionAwayFromTheCorner", "94000000", 200, 100, 800, 600, configured(200, 100),
         {"+joinServer", "game.example", "+port", "29900"}},
    };
}

std::vector<std::string> read_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The stand-in's record: the injected presses as "x y", the keys other than Shift and
// Backspace as "0xNN shift=0|1".
void read_window_record(const std::string& record, std::vector<std::string>& presses, std::vector<std::string>& keys) {
    for (const std::string& line : read_lines(record)) {
        std::istringstream fields(line);
        std::string ms, kind;
        fields >> ms >> kind;
        if (kind == "press") {
            std::string x, y, injected;
            fields >> x >> y >> injected;
            presses.push_back(x + " " + y);
        } else if (kind == "keydown") {
            std::string key, scan, shift;
            fields >> key >> scan >> shift;
            if (key != "0x10" && key != "0x08") keys.push_back(key + " " + shift);
        }
    }
}

bool wait_for_ready(const std::string& record_path, unsigned long timeout_ms) {
    const ULONGLONG deadline = GetTickCount64() + timeout_ms;
    do {
        for (const std::string& line : read_lines(read_file(record_path))) {
            if (line.find(" ready ") != std::string::npos) return true;
        }
        Sleep(20);
    } while (GetTickCount64() < deadline);
    return false;
}

class ExplainQuickJoinAgreementTest : public ::testing::TestWithParam<QuickJoinAgreementCase> {};

TEST_P(ExplainQuickJoinAgreementTest, ShowsThePointsAndKeysTheGameWindowGets) {
    const QuickJoinAgreementCase& c = GetParam();
    Scene scene;
    ASSERT_TRUE(scene.install_launcher("korvel.exe"));
    ASSERT_TRUE(scene.install_game("BF2.exe"));
    ASSERT_TRUE(scene.write_game_file("korvel.ini", c.ini));
    const std::string window_record = scene.root() + "window.txt";
    BackgroundProcess game;
    ASSERT_TRUE(game.start("\"" + scene.game_folder() + "BF2.exe\"",
                           {{kGameModeVariable, "window"},
                            {kRecordVariable, window_record},
                            {kWindowTitleVariable, kGameTitle},
                            {kWindowStyleVariable, c.style},
                            {kWindowRectVariable, std::to_string(c.left) + "," + std::to_string(c.top) + "," +
                                                      std::to_string(c.width) + "," + std::to_string(c.height)}}));
    ASSERT_TRUE(wait_for_ready(window_record, 20000)) << "the stand-in game's window did not come up";

    const ConsoleRun explained_run = explain(scene, "korvel.exe", c.arguments);
    ASSERT_TRUE(explained_run.created);
    EXPECT_EQ(explained_run.exit_code, 0u) << explained_run.output;
    const Explained explained = parse(explained_run.output);
    EXPECT_EQ(explained.road, "quick join") << explained_run.output;
    EXPECT_NE(explained_run.output.find(kGameTitle), std::string::npos) << explained_run.output;
    // The stand-in game runs with korvel-explain's own rights, and Windows lets them be read.
    EXPECT_EQ(explained_run.output.find("higher rights"), std::string::npos) << explained_run.output;
    EXPECT_NE(explained_run.output.find("\n  rights             the game's process runs with korvel-explain's "
                                        "rights or fewer\n"),
              std::string::npos)
        << explained_run.output;

    const ProcessRun run = scene.launch("\"" + scene.game_folder() + "korvel.exe\" " + join(c.arguments, " "),
                                        scene.browser_folder());
    ASSERT_TRUE(run.created);
    EXPECT_EQ(run.processes, 1) << "korvel started a program";

    const HWND window = FindWindowA(nullptr, kGameTitle);
    ASSERT_NE(window, nullptr);
    // Under Wine Caps Lock reads as off whatever its light: the report says so.
    EXPECT_NE(explained_run.output.find("as Wine reads it, which is always off whatever the light shows"),
              std::string::npos)
        << explained_run.output;
    // --verbose names the thread whose keyboard layout it read: the game window's own.
    char thread[32];
    std::snprintf(thread, sizeof thread, "0x%lX", GetWindowThreadProcessId(window, nullptr));
    EXPECT_NE(explained_run.output.find(std::string(", of the game window's thread ") + thread + "\n"),
              std::string::npos)
        << thread << "\n" << explained_run.output;
    PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(game.wait(10000)) << "the stand-in game did not end";

    std::vector<std::string> presses;
    std::vector<std::string> keys;
    const std::string record = read_file(window_record);
    read_window_record(record, presses, keys);
    ASSERT_EQ(presses.size(), 8u) << record;
    ASSERT_FALSE(keys.empty()) << record;
    EXPECT_EQ(explained.clicks, presses) << explained_run.output << record;
    EXPECT_EQ(explained.keys, keys) << explained_run.output << record;
}

// These use the desktop (the pointer, the keyboard, the foreground), so they run one at a time
// in a desktop seat of their own.
INSTANTIATE_TEST_SUITE_P(ExplainQuickJoinAgreement, ExplainQuickJoinAgreementTest,
                         ::testing::ValuesIn(quick_join_agreement_cases()),
                         [](const ::testing::TestParamInfo<QuickJoinAgreementCase>& info) { return info.param.name; });

// Waits up to timeout_ms for a record line of the given kind.
bool wait_for_kind(const std::string& record_path, const std::string& kind, unsigned long timeout_ms) {
    const ULONGLONG deadline = GetTickCount64() + timeout_ms;
    do {
        for (const std::string& line : read_lines(read_file(record_path))) {
            std::istringstream fields(line);
            std::string time, found;
            if (fields >> time >> found && found == kind) return true;
        }
        Sleep(20);
    } while (GetTickCount64() < deadline);
    return false;
}

// With the game's title in a window of another program, korvel-explain says the window is
// skipped for its owner and that the game is started, and korvel starts it.
TEST(ExplainOwnerAgreement, AWindowOfAnotherProgramIsSkippedAndTheGameStarted) {
    Scene scene;
    ASSERT_TRUE(scene.install_launcher("korvel.exe"));
    ASSERT_TRUE(scene.install_game("BF2.exe"));
    ASSERT_TRUE(scene.install_game("notes.exe"));
    ASSERT_TRUE(scene.write_game_file("korvel.ini", "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=1\r\n"));
    const std::string window_record = scene.root() + "window.txt";
    BackgroundProcess notes;
    ASSERT_TRUE(notes.start("\"" + scene.game_folder() + "notes.exe\"", {{kGameModeVariable, "window"},
                                                                          {kRecordVariable, window_record},
                                                                          {kWindowTitleVariable, kGameTitle}}));
    ASSERT_TRUE(wait_for_ready(window_record, 20000)) << "the stand-in window did not come up";

    const std::vector<std::string> arguments = {"+joinServer", "10.0.0.5", "+port", "16567", "+password", "secret"};
    const ConsoleRun explained_run = explain(scene, "korvel.exe", arguments);
    ASSERT_TRUE(explained_run.created);
    EXPECT_EQ(explained_run.exit_code, 0u) << explained_run.output;
    EXPECT_EQ(parse(explained_run.output).road, "start the game") << explained_run.output;
    EXPECT_NE(explained_run.output.find(std::string("\"") + kGameTitle +
                                        "\" belongs to another program than the game, so it is not the game's: "
                                        "skipped. Its program:\n      " +
                                        scene.game_folder() + "notes.exe\n    The game:\n      " + scene.game_folder() +
                                        "BF2.exe\n"),
              std::string::npos)
        << explained_run.output;

    const ProcessRun run = scene.launch("\"" + scene.game_folder() + "korvel.exe\" " + join(arguments, " "),
                                        scene.browser_folder());
    ASSERT_TRUE(run.created);
    EXPECT_EQ(run.processes, 2) << "korvel did not start the game";
    bool ok = false;
    EXPECT_EQ(scene.game_starts(ok).size(), 1u);

    PostMessageA(FindWindowA(nullptr, kGameTitle), WM_CLOSE, 0, 0);
    ASSERT_TRUE(notes.wait(10000));
    std::vector<std::string> presses;
    std::vector<std::string> keys;
    const std::string record = read_file(window_record);
    read_window_record(record, presses, keys);
    EXPECT_TRUE(presses.empty() && keys.empty()) << record;
}

// A game window that does not answer: korvel-explain waits for it as korvel does and says
// that it gets nothing.
TEST(ExplainOwnerAgreement, AGameWindowThatDoesNotAnswerIsSaidToGetNothing) {
    Scene scene;
    ASSERT_TRUE(scene.install_launcher("korvel.exe"));
    ASSERT_TRUE(scene.install_game("BF2.exe"));
    ASSERT_TRUE(scene.write_game_file("korvel.ini", "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=1\r\n"));
    const std::string window_record = scene.root() + "window.txt";
    BackgroundProcess game;
    ASSERT_TRUE(game.start("\"" + scene.game_folder() + "BF2.exe\"", {{kGameModeVariable, "window"},
                                                                      {kRecordVariable, window_record},
                                                                      {kWindowTitleVariable, kGameTitle}}));
    ASSERT_TRUE(wait_for_ready(window_record, 20000)) << "the stand-in game's window did not come up";
    const HWND window = FindWindowA(nullptr, kGameTitle);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(PostMessageA(window, kHangMessage, 8000, 0));
    ASSERT_TRUE(wait_for_kind(window_record, "hang", 5000));

    const ConsoleRun explained_run = explain(scene, "korvel.exe", {"+joinServer", "10.0.0.5"});
    ASSERT_TRUE(explained_run.created);
    EXPECT_EQ(explained_run.exit_code, 0u) << explained_run.output;
    const Explained explained = parse(explained_run.output);
    EXPECT_EQ(explained.road, "quick join") << explained_run.output;
    EXPECT_NE(explained_run.output.find("the game window did not answer within 5 s"), std::string::npos)
        << explained_run.output;
    EXPECT_TRUE(explained.clicks.empty()) << explained_run.output;

    ASSERT_TRUE(wait_for_kind(window_record, "answering", 20000));
    PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(game.wait(10000));
}

// --- The page of the points (--picture) ---------------------------------------------------

// The points on korvel-explain's page: "x y" by data-step, in step order.
std::vector<std::string> page_points(const std::string& page) {
    std::vector<std::string> points;
    const std::regex point(R"re(data-step="([0-7])" data-x="(-?[0-9]+)" data-y="(-?[0-9]+)")re");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), point); it != std::sregex_iterator(); ++it) {
        if ((*it)[1].str() != std::to_string(points.size())) return {};
        points.push_back((*it)[2].str() + " " + (*it)[3].str());
    }
    return points;
}

// The stand-in game's screen 0 (stand_in_game.cpp) at a point of its client area: squares of
// 16 pixels in a checkerboard over the ground.
unsigned long screen_0_colour(long x, long y) {
    const bool square = ((y / 16) % 2 == 0) == (x % 32 < 16);
    return square ? 0xFF00C8ul : 0x00C864ul;
}

// Whether the stand-in game's screen 0 is on the screen: its first square shows at the client
// area's corner, within 5 s.
bool screen_0_shows(const POINT& client_origin) {
    HDC screen = GetDC(nullptr);
    const ULONGLONG painted_by = GetTickCount64() + 5000;
    while (GetPixel(screen, client_origin.x + 8, client_origin.y + 8) != RGB(255, 0, 200) &&
           GetTickCount64() < painted_by) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    const bool shows = GetPixel(screen, client_origin.x + 8, client_origin.y + 8) == RGB(255, 0, 200);
    ReleaseDC(nullptr, screen);
    return shows;
}

// The signature text of screen 0's patch around a point of the client area (x, y) whose
// coordinates are multiples of 16: each 4 x 4 cell of the patch lies within one square, so its
// mean is that square's colour.
std::string screen_0_signature(long x, long y) {
    std::string text;
    for (long row = 0; row < 4; ++row) {
        for (long column = 0; column < 4; ++column) {
            char cell[8];
            std::snprintf(cell, sizeof cell, "%06lX", screen_0_colour(x - 8 + 4 * column, y - 8 + 4 * row));
            text += cell;
        }
    }
    return text;
}

// With the stand-in game's window away from the screen's corner and another program's
// always-on-top window over the last point, korvel-explain --picture writes a page whose
// picture is a PNG of the window's size showing what the window paints (top row first, the
// band across the password's point blank), whose points are where korvel.exe then presses
// (it presses all but the covered one), and which names the covering window by its program,
// never by its title; in Japanese too.
TEST(ExplainPicture, ThePagesPointsAreKorvelsPressesAndTheCoveringWindowIsNamed) {
    Scene scene;
    ASSERT_TRUE(scene.install_launcher("korvel.exe"));
    ASSERT_TRUE(scene.install_game("BF2.exe"));
    ASSERT_TRUE(scene.write_game_file("korvel.ini",
                                      "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=1\r\nSEQ_INTERVAL=50\r\n"));
    const std::string other_folder = scene.root() + "others\\";
    ASSERT_TRUE(make_folders(other_folder));
    ASSERT_TRUE(copy_file(windows_path(KORVEL_E2E_STAND_IN_OTHER), other_folder + "chat.exe"));

    GameWindowOptions options;
    options.left = 130;
    options.top = 70;
    options.screens = "0,-1,-1,-1,-1,-1,-1,-1";  // screen 0 from the start, and no other
    GameWindow game;
    ASSERT_TRUE(game.start(scene.game_folder() + "BF2.exe", scene.root() + "window.txt", options, 20000))
        << game.record();
    const ReadyWindow& ready = game.ready();
    const std::array<Point, 8> points = automatic_points(client_estimate(ready, ready.normal));
    OtherWindowOptions overlay_options;
    overlay_options.title = "stand-in overlay";
    overlay_options.topmost = true;
    overlay_options.left = points[7].x - 20;
    overlay_options.top = points[7].y - 5;
    overlay_options.width = 40;
    overlay_options.height = 10;
    OtherWindow overlay;
    ASSERT_TRUE(overlay.start(other_folder + "chat.exe", scene.root() + "other.txt", overlay_options, 20000))
        << overlay.record();
    // The overlay lies over the last point once its window stands where it was put.
    const ULONGLONG deadline = GetTickCount64() + 5000;
    while (reinterpret_cast<std::uintptr_t>(WindowFromPoint(POINT{points[7].x, points[7].y})) != overlay.window() &&
           GetTickCount64() < deadline) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(WindowFromPoint(POINT{points[7].x, points[7].y})), overlay.window());
    RECT window_rect;
    ASSERT_TRUE(GetWindowRect(reinterpret_cast<HWND>(ready.window), &window_rect));
    POINT client_origin = {0, 0};
    ASSERT_TRUE(ClientToScreen(reinterpret_cast<HWND>(ready.window), &client_origin));
    RECT client_rect;
    ASSERT_TRUE(GetClientRect(reinterpret_cast<HWND>(ready.window), &client_rect));
    EXPECT_TRUE(screen_0_shows(client_origin)) << game.record();

    const std::string folder = scene.game_folder().substr(0, scene.game_folder().size() - 1);
    std::vector<std::string> pages;
    for (const char* language : {"en", "ja"}) {
        const std::string page_path = scene.root() + "points-" + language + ".html";
        const ConsoleRun run = run_console(quote_argument(explain_program()) + " --lang " + language + " --dir " +
                                           quote_argument(folder) + " --picture " + quote_argument(page_path) +
                                           " -- +joinServer 10.0.0.5 +port 16567 +password Pa55-word");
        ASSERT_TRUE(run.created);
        EXPECT_EQ(run.exit_code, 0u) << run.output;
        EXPECT_NE(run.output.find(page_path), std::string::npos) << run.output;
        pages.push_back(read_file(page_path));
        const std::string& page = pages.back();
        ASSERT_FALSE(page.empty()) << run.output;
        const korvel::testing::PagePicture picture = korvel::testing::page_picture(page);
        ASSERT_EQ(picture.width, window_rect.right - window_rect.left);
        ASSERT_EQ(picture.height, window_rect.bottom - window_rect.top);
        // The picture is the screen within the window, top row first: screen 0 over the
        // client area, but for the overlay and the blank band across the password's point.
        const long band_middle = points[6].y - window_rect.top;
        const long dx = client_origin.x - window_rect.left;
        const long dy = client_origin.y - window_rect.top;
        const long overlay_left = overlay_options.left - window_rect.left;
        const long overlay_top = overlay_options.top - window_rect.top;
        int compared = 0;
        for (long y = 0; y < client_rect.bottom && y + dy < picture.height; y += 7) {
            for (long x = 0; x < client_rect.right && x + dx < picture.width; x += 11) {
                const long px = x + dx;
                const long py = y + dy;
                if (px >= overlay_left - 2 && px < overlay_left + 42 && py >= overlay_top - 2 && py < overlay_top + 12) {
                    continue;
                }
                // The pixels along a square's edge are left out.
                if (x % 16 == 0 || x % 16 == 15 || y % 16 == 0 || y % 16 == 15) continue;
                const bool in_band = py >= band_middle - 12 && py < band_middle + 12;
                ASSERT_EQ(picture.at(px, py), in_band ? 0x808080ul : screen_0_colour(x, y))
                    << "at (" << px << ", " << py << ") of the picture";
                ++compared;
            }
        }
        EXPECT_GT(compared, 1000);
        EXPECT_EQ(page.find("stand-in overlay"), std::string::npos);
        EXPECT_NE(page.find("chat.exe"), std::string::npos);
        EXPECT_NE(page.find("<rect class=\"cover\""), std::string::npos);
        EXPECT_EQ(page.find("Pa55"), std::string::npos);
        EXPECT_EQ(page.find("http"), std::string::npos);
    }
    EXPECT_NE(pages[0].find("always on top"), std::string::npos);
    EXPECT_NE(pages[1].find("<html lang=\"ja\">"), std::string::npos);
    // Steps 0 and 2 are one point, and the page says so under the picture; each of the eight
    // numbered discs is 24 CSS pixels across, however large the window.
    const std::string zero = "(" + std::to_string(points[0].x) + ", " + std::to_string(points[0].y) + ")";
    EXPECT_NE(pages[0].find("<li>Steps 0 and 2 are the same point, " + zero + ".</li>"), std::string::npos);
    EXPECT_NE(pages[1].find("<li>ステップ 0 と 2 は同じ位置 " + zero + " です。</li>"), std::string::npos);
    const std::string radius = " r=\"12\"/>";
    for (const std::string& page : pages) {
        int discs = 0;
        for (std::size_t at = page.find("class=\"disc\" "); at != std::string::npos;
             at = page.find("class=\"disc\" ", at + 1)) {
            discs += page.compare(page.find(" r=", at), radius.size(), radius) == 0 ? 1 : 0;
        }
        EXPECT_EQ(discs, 8);
    }
    const std::vector<std::string> explained = page_points(pages[0]);
    ASSERT_EQ(explained.size(), 8u) << pages[0].substr(0, 2000);
    EXPECT_EQ(page_points(pages[1]), explained);

    const ProcessRun run = scene.launch("\"" + scene.game_folder() + "korvel.exe\" +joinServer 10.0.0.5 +port 16567 "
                                        "+password Pa55-word",
                                        scene.browser_folder());
    ASSERT_TRUE(run.created);
    EXPECT_TRUE(overlay.close(10000)) << overlay.record();
    ASSERT_TRUE(game.close(10000)) << game.record();
    std::vector<std::string> presses;
    std::vector<std::string> keys;
    read_window_record(game.record(), presses, keys);
    // korvel stops at the covered point: every press before it is at the page's point.
    ASSERT_EQ(presses.size(), 7u) << game.record();
    EXPECT_EQ(presses, std::vector<std::string>(explained.begin(), explained.begin() + 7)) << game.record();
}

// The outlines of the windows a page blanks, in the picture's coordinates.
std::vector<RECT> page_covers(const std::string& page) {
    std::vector<RECT> covers;
    const std::regex cover(R"re(<rect class="cover" x="(-?[0-9]+)" y="(-?[0-9]+)" width="([0-9]+)" height="([0-9]+)")re");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), cover); it != std::sregex_iterator(); ++it) {
        const long x = std::stol((*it)[1].str());
        const long y = std::stol((*it)[2].str());
        covers.push_back(RECT{x, y, x + std::stol((*it)[3].str()), y + std::stol((*it)[4].str())});
    }
    return covers;
}

// Whether a colour (0xRRGGBB) shows on the screen at (x, y) within 5 s.
bool shows_at(long x, long y, unsigned long rgb) {
    const COLORREF wanted = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    HDC screen = GetDC(nullptr);
    const ULONGLONG by = GetTickCount64() + 5000;
    while (GetPixel(screen, x, y) != wanted && GetTickCount64() < by) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    const bool shows = GetPixel(screen, x, y) == wanted;
    ReleaseDC(nullptr, screen);
    return shows;
}

// The stand-in game over the whole screen (1280 x 1024, no caption) with a password field as
// tall as 36 px of text around the password's point, and another program's window in front of
// it, away from the points, painting a secret: the page's picture shows neither (the band is
// 41 px high, as a game picture 1024 px high makes it, and the other window is blanked), the
// rest is the game's screen, and the page names that window by its program, not its title.
TEST(ExplainPicture, OnAFullScreenGameNeitherThePasswordFieldNorAnotherProgramsWindowShows) {
    Scene scene;
    ASSERT_TRUE(scene.install_game("BF2.exe"));
    ASSERT_TRUE(scene.write_game_file("korvel.ini",
                                      "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=1\r\nSEQ_INTERVAL=50\r\n"));
    const std::string other_folder = scene.root() + "others\\";
    ASSERT_TRUE(make_folders(other_folder));
    ASSERT_TRUE(copy_file(windows_path(KORVEL_E2E_STAND_IN_OTHER), other_folder + "vault.exe"));
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
    const std::array<Point, 8> points = automatic_points(ClientEstimate{0, 0, 1280, 1024});
    const long band = (24 * 1024 + 599) / 600;
    ASSERT_EQ(band, 41);
    const long field_top = points[6].y - 18;

    GameWindowOptions options;
    options.style = "80000000";  // WS_POPUP: no caption, no frame
    options.left = 0;
    options.top = 0;
    options.width = 1280;
    options.height = 1024;
    options.screens = "0,-1,-1,-1,-1,-1,-1,-1";
    options.field = std::to_string(field_top) + ",36";
    GameWindow game;
    ASSERT_TRUE(game.start(scene.game_folder() + "BF2.exe", scene.root() + "window.txt", options, 20000))
        << game.record();
    ASSERT_EQ(game.ready().rect.right - game.ready().rect.left, 1280) << game.record();
    OtherWindowOptions vault_options;
    vault_options.title = "Vault - bank PIN 4711";
    vault_options.left = 900;
    vault_options.top = 600;
    vault_options.width = 320;
    vault_options.height = 240;
    vault_options.pattern = true;
    for (const Point& point : points) {
        ASSERT_FALSE(point.x >= 880 && point.x < 1240 && point.y >= 580 && point.y < 860) << point.x << " " << point.y;
    }
    OtherWindow vault;
    ASSERT_TRUE(vault.start(other_folder + "vault.exe", scene.root() + "other.txt", vault_options, 20000))
        << vault.record();
    const ScreenRect secret = vault.client();
    ASSERT_TRUE(shows_at(secret.left + 4, secret.top + 2, kOtherSecretColour)) << vault.record();
    ASSERT_TRUE(screen_0_shows(POINT{0, 0})) << game.record();
    long field_ground_at = -1;
    for (long x = 1279; x > 640 && field_ground_at < 0; x -= 7) {
        if (shows_at(x, field_top + 1, kFieldGround)) field_ground_at = x;
    }
    ASSERT_GE(field_ground_at, 0) << "the password field shows on the screen";

    const std::string folder = scene.game_folder().substr(0, scene.game_folder().size() - 1);
    const std::string page_path = scene.root() + "full-screen.html";
    const ConsoleRun run = run_console(quote_argument(explain_program()) + " --dir " + quote_argument(folder) +
                                       " --picture " + quote_argument(page_path) +
                                       " -- +joinServer 10.0.0.5 +port 16567 +password Pa55-word");
    ASSERT_TRUE(run.created);
    EXPECT_EQ(run.exit_code, 0u) << run.output;
    const std::string page = read_file(page_path);
    ASSERT_FALSE(page.empty()) << run.output;
    const korvel::testing::PagePicture picture = korvel::testing::page_picture(page);
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 1024);

    // The other window is outlined where it lies, and named by its program alone.
    const ScreenRect outer = vault.rect();
    const std::vector<RECT> covers = page_covers(page);
    bool outlined = false;
    for (const RECT& cover : covers) {
        outlined = outlined || (cover.left == outer.left && cover.top == outer.top && cover.right == outer.right &&
                                cover.bottom == outer.bottom);
    }
    EXPECT_TRUE(outlined) << page.substr(0, 3000);
    EXPECT_NE(page.find("A window of vault.exe at (" + std::to_string(outer.left) + ", " + std::to_string(outer.top) +
                        ")"),
              std::string::npos);
    for (const char* secret_text : {"Vault", "4711", "bank", "Pa55"}) {
        EXPECT_EQ(page.find(secret_text), std::string::npos) << secret_text;
    }
    EXPECT_NE(page.find("A band across the window, 41 pixels high"), std::string::npos);

    // No pixel of the field or of the secret anywhere; the band blank, the window blank, the
    // rest the game's screen.
    const long band_top = points[6].y - band / 2;
    int compared = 0;
    int blanked = 0;
    for (long y = 0; y < picture.height; ++y) {
        for (long x = 0; x < picture.width; ++x) {
            const unsigned long seen = picture.at(x, y);
            ASSERT_NE(seen, kFieldGround) << "at (" << x << ", " << y << ")";
            ASSERT_NE(seen, kFieldText) << "at (" << x << ", " << y << ")";
            ASSERT_NE(seen, kOtherSecretColour) << "at (" << x << ", " << y << ")";
            if (y >= band_top && y < band_top + band) {
                ASSERT_EQ(seen, 0x808080ul) << "at (" << x << ", " << y << ")";
                continue;
            }
            bool covered = false;
            for (const RECT& cover : covers) {
                covered = covered || (x >= cover.left && x < cover.right && y >= cover.top && y < cover.bottom);
            }
            if (covered) {
                ASSERT_EQ(seen, 0x505050ul) << "at (" << x << ", " << y << ")";
                ++blanked;
                continue;
            }
            if (x % 16 == 0 || x % 16 == 15 || y % 16 == 0 || y % 16 == 15) continue;
            ASSERT_EQ(seen, screen_0_colour(x, y)) << "at (" << x << ", " << y << ")";
            ++compared;
        }
    }
    EXPECT_GE(blanked, (outer.right - outer.left) * (outer.bottom - outer.top));
    EXPECT_GT(compared, 500000);
    EXPECT_TRUE(vault.close(10000)) << vault.record();
    ASSERT_TRUE(game.close(10000)) << game.record();
}

// With SEQ_WATCH, korvel-explain's page shows each watched step's recorded patch beside the
// patch there now, as korvel's own capture reads the stand-in game's screen under Wine: step 4
// was recorded at its own point and matches, step 5 was recorded there too but lies 40 px
// lower, and does not.
TEST(ExplainPicture, AWatchedStepsRecordedPatchStandsBesideTheOneThereNow) {
    Scene scene;
    ASSERT_TRUE(scene.install_game("BF2.exe"));
    const std::string recorded = screen_0_signature(320, 160);
    ASSERT_TRUE(scene.write_game_file("korvel.ini", "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_INTERVAL=300\r\nSEQ_WATCH=1\r\n"
                                                    "SEQ_NAME=MINE\r\n[MINE]\r\nSEQ04_X=320\r\nSEQ04_Y=160\r\n"
                                                    "SEQ05_X=320\r\nSEQ05_Y=200\r\nSEQ04_SIG=" + recorded +
                                                    "\r\nSEQ05_SIG=" + recorded + "\r\n"));
    GameWindowOptions options;
    options.left = 130;
    options.top = 70;
    options.screens = "0,-1,-1,-1,-1,-1,-1,-1";
    GameWindow game;
    ASSERT_TRUE(game.start(scene.game_folder() + "BF2.exe", scene.root() + "window.txt", options, 20000))
        << game.record();
    POINT client_origin = {0, 0};
    ASSERT_TRUE(ClientToScreen(reinterpret_cast<HWND>(game.ready().window), &client_origin));
    ASSERT_TRUE(screen_0_shows(client_origin)) << game.record();

    const std::string folder = scene.game_folder().substr(0, scene.game_folder().size() - 1);
    const std::string page_path = scene.root() + "watched.html";
    const ConsoleRun run = run_console(quote_argument(explain_program()) + " --dir " + quote_argument(folder) +
                                       " --picture " + quote_argument(page_path) + " -- +joinServer 10.0.0.5");
    ASSERT_TRUE(run.created);
    EXPECT_EQ(run.exit_code, 0u) << run.output;
    const std::string page = read_file(page_path);
    EXPECT_EQ(korvel::testing::page_patches(page, 4), (std::vector<std::string>{recorded, recorded})) << run.output;
    EXPECT_EQ(korvel::testing::page_patches(page, 5),
              (std::vector<std::string>{recorded, screen_0_signature(320, 200)}))
        << run.output;
    EXPECT_NE(page.find("the screen around it matches its recorded signature now"), std::string::npos);
    EXPECT_NE(page.find("does NOT match its recorded signature now"), std::string::npos);
    ASSERT_TRUE(game.close(10000)) << game.record();
}

}  // namespace
}  // namespace korvel::e2e
