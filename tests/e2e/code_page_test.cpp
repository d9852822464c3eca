// Both tools under the ANSI code page 932 (this suite's "japanese" group runs with
// KORVEL_WINE_LOCALE=ja_JP.UTF-8, which wine-run.sh gives Wine; a program started from a Wine
// program keeps its parent's code page, whatever LANG it is given): a game folder
// "ゲーム フォルダ" whose korvel.ini holds USER_NAME=ゲーマー太郎 and SEQ_NAME=画面ソ, with
// characters whose second byte is an ASCII sign, shows the same characters in both tools'
// output, redirected to a file (UTF-8) and on a console window of their own (UTF-16), and in
// their argument errors. Elsewhere (code page 1252) the cases are skipped.
#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include "common/cp932_code_page.h"
#include "console_program.h"
#include "scene.h"

namespace korvel::e2e {
namespace {

const std::string kFolderName = "\x83\x51\x81\x5B\x83\x80 \x83\x74\x83\x48\x83\x8B\x83\x5F";  // ゲーム フォルダ
const std::string kSettings =
    "[USER_INFO]\r\nUSER_NAME=\x83\x51\x81\x5B\x83\x7D\x81\x5B\x91\xBE\x98\x59\r\n"  // ゲーマー太郎
    "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=0\r\nSEQ_NAME=\x89\xE6\x96\xCA\x83\x5C\r\n";  // 画面ソ

std::wstring wide(const std::string& utf8) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(size > 0 ? static_cast<std::size_t>(size) : 0, L'\0');
    if (size > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &text[0], size);
    return text;
}

std::string beside_launcher(const std::string& name) {
    const std::string path = launcher_program();
    return path.substr(0, path.size() - std::string("korvel.exe").size()) + name;
}

// The code page 932 double of the unit tests reads its table as the system does.
TEST(CodePage932, TheTestDoubleReadsAsMultiByteToWideChar) {
    std::string all;
    for (const testing::Cp932Character& character : testing::kCp932Characters) all += character.bytes;
    const testing::Cp932CodePage double_932;
    for (const std::string& text : {all, std::string("a\x83"), std::string("Q[}Y\\")}) {
        wchar_t buffer[128];
        const int length = MultiByteToWideChar(932, 0, text.data(), static_cast<int>(text.size()), buffer, 128);
        ASSERT_GT(length, 0);
        const std::u16string expected = double_932.wide_of(text);
        EXPECT_EQ(std::wstring(buffer, static_cast<std::size_t>(length)),
                  std::wstring(expected.begin(), expected.end()))
            << narrow(std::wstring(buffer, static_cast<std::size_t>(length)));
    }
}

struct ToolRun {
    const char* name;
    const char* tool;
    std::string arguments;  // after --dir "FOLDER"
    unsigned long exit_code;
    std::vector<std::string> shown;  // UTF-8, each in the output or the errors
    bool holds = true;  // waits for Enter on a console window of its own
};

std::vector<ToolRun> tool_runs() {
    return {
        {"ExplainEnglish", "korvel-explain.exe", " --lang en -- +joinServer 10.0.0.5", 0,
         {"\\ゲーム フォルダ\\korvel.ini", "USER_NAME in [USER_INFO]       \"ゲーマー太郎\"",
          "SEQ_NAME in [QUICK_JOIN]       \"画面ソ\"", "+playerName ゲーマー太郎"}},
        {"ExplainJapanese", "korvel-explain.exe", " --lang ja -- +joinServer 10.0.0.5", 0,
         {"\\ゲーム フォルダ\\korvel.ini", "[USER_INFO] の USER_NAME       \"ゲーマー太郎\"", "[画面ソ]"}},
        // No game window: it names the settings file and stops there.
        {"CalibrateEnglish", "korvel-calibrate.exe", " --lang en", 1,
         {"Settings file:\n  ", "\\ゲーム フォルダ\\korvel.ini\n"}},
        {"CalibrateJapanese", "korvel-calibrate.exe", " --lang ja", 1,
         {"設定ファイル:\n  ", "\\ゲーム フォルダ\\korvel.ini\n"}},
        // Argument errors quote the argument as text; a name beyond ASCII is refused for that.
        {"CalibrateSection", "korvel-calibrate.exe", " --lang en --section SEQ_\x83\x51\x81\x5B\x83\x80", 2,
         {"--section SEQ_ゲーム: the section name is not all printable ASCII"}},
        {"CalibrateSectionJapanese", "korvel-calibrate.exe", " --lang ja --section SEQ_\x83\x51\x81\x5B\x83\x80", 2,
         {"--section SEQ_ゲーム: セクション名に ASCII 以外の文字が含まれています"}},
        {"ExplainUnknownOption", "korvel-explain.exe", " --lang en --\x83\x5C", 2, {"unknown option --ソ"}, false},
    };
}

class CodePage932Run : public ::testing::TestWithParam<ToolRun> {};

TEST_P(CodePage932Run, ShowsTheSameCharactersRedirectedAndOnAConsole) {
    if (GetACP() != 932) GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not 932";
    const ToolRun& c = GetParam();
    Scene scene(kFolderName);
    ASSERT_TRUE(scene.install_launcher("korvel.exe"))
        << "no game folder named in code page 932 (error " << GetLastError()
        << "): Wine needs the system locale ja_JP.UTF-8 for it (tools/install-deps.sh makes it)";
    ASSERT_TRUE(scene.write_game_file("korvel.ini", kSettings));
    ASSERT_TRUE(copy_file(beside_launcher(c.tool), scene.game_folder() + c.tool));
    const std::string folder = scene.game_folder().substr(0, scene.game_folder().size() - 1);
    const std::string command = "\"" + scene.game_folder() + c.tool + "\" --dir \"" + folder + "\"" + c.arguments;

    // Redirected to files: UTF-8.
    ConsoleProgram redirected;
    ASSERT_TRUE(redirected.start(command, scene.root() + "out.txt", scene.root() + "err.txt"));
    EXPECT_EQ(redirected.finish(30000), c.exit_code);
    const std::string text = redirected.output() + redirected.errors();
    for (const std::string& shown : c.shown) EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << text;
    // Neither a first byte read alone ("・" and its second byte as ASCII) nor a raw byte of
    // code page 932, which a console would show as U+FFFD.
    for (const char* broken : {"・Q", "・[", "・\\", "\xEF\xBF\xBD"}) {
        EXPECT_EQ(text.find(broken), std::string::npos) << broken << " in\n" << text;
    }
    EXPECT_EQ(wide(text).find(L'\xFFFD'), std::wstring::npos) << "not UTF-8:\n" << text;

    // On a console window of its own: the console's wide call. (korvel-explain's bad command
    // line ends at once there unless a browser started it, leaving no screen to read.)
    if (!c.holds) return;
    ConsoleProgram on_console;
    ASSERT_TRUE(on_console.start_with_flags(command, CREATE_NEW_CONSOLE));
    ASSERT_TRUE(on_console.still_running_after(3000)) << "it did not wait for Enter";
    const std::wstring screen = on_console.console_screen();
    for (const std::string& shown : c.shown) {
        // The screen breaks long lines and holds no line ends: look for the first 20 characters
        // of its first line.
        const std::wstring start = wide(shown.substr(0, shown.find('\n'))).substr(0, 20);
        EXPECT_NE(screen.find(start), std::wstring::npos) << shown << " on\n" << narrow(screen);
    }
    ASSERT_TRUE(on_console.press_enter());
    EXPECT_EQ(on_console.finish(15000), c.exit_code);
}

// A folder name with a character code page 932 lacks, given in the wide command line: Windows'
// best fit turns Ü into U in the ANSI line, with no '?'; both tools say the name holds
// characters the code page cannot hold, as it was given, not that there is no such folder.
TEST(CodePage932, AFolderNameTheCodePageCannotHoldIsSaidAsSuch) {
    if (GetACP() != 932) GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not 932";
    Scene scene;
    const std::string folder = scene.root() + "\xC3\x9C" "ber";  // Über, UTF-8
    for (const char* tool : {"korvel-explain", "korvel-calibrate"}) {
        ConsoleProgram run;
        ASSERT_TRUE(run.start("\"" + beside_launcher(std::string(tool) + ".exe") + "\" --lang en --dir \"" + folder + "\"",
                              scene.root() + "out.txt", scene.root() + "err.txt", true));
        EXPECT_EQ(run.finish(30000), 2u) << tool << "\n" << run.output() << run.errors();
        // Both tools name each on a line of its own.
        EXPECT_NE(run.errors().find("the folder's name holds characters that this system's code page cannot hold:\n  " +
                                    folder + "\n" + tool + " got it as:\n  " + scene.root() + "Uber\n"),
                  std::string::npos)
            << tool << "\n" << run.errors();
        EXPECT_EQ(run.errors().find("there is no"), std::string::npos) << tool << "\n" << run.errors();
    }
}

INSTANTIATE_TEST_SUITE_P(CodePage932, CodePage932Run, ::testing::ValuesIn(tool_runs()),
                         [](const ::testing::TestParamInfo<ToolRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel::e2e
