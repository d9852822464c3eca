// The players' tools break their text to the width of where it goes, under Wine: 80 columns in
// a file or a pipe, the console window's width on a console, in English and Japanese. A line
// may be wider only when it is one word (a path) that no breaking makes narrower.
#include <algorithm>
#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include "common/option_columns.h"
#include "common/text_lines.h"
#include "console_program.h"
#include "tools_shared/console_text.h"
#include "scene.h"

namespace korvel::e2e {
namespace {

// The tests' own COLUMNS=0 taken away for the runs of one case, and put back after it.
class WithoutColumns {
public:
    WithoutColumns() { SetEnvironmentVariableA("COLUMNS", nullptr); }
    ~WithoutColumns() { SetEnvironmentVariableA("COLUMNS", "0"); }
};

class ToolsTextWidth : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scene.install_launcher("korvel.exe"));
        ASSERT_TRUE(scene.write_game_file("korvel.ini",
                                          "[USER_INFO]\r\nUSER_NAME=Rookie\r\n[QUICK_JOIN]\r\nQUICK_JOIN=1\r\n"
                                          "SEQ_AUTO_CALC=1\r\nSEQ_INTERVAL=0\r\n"));
        folder = scene.game_folder().substr(0, scene.game_folder().size() - 1);
        calibrate = explain_program().substr(0, explain_program().size() - 18) + "korvel-calibrate.exe";
    }
    Scene scene;
    std::string folder;
    std::string calibrate;
};

TEST_F(ToolsTextWidth, RedirectedTextFitsEightyColumns) {
    WithoutColumns unset;
    for (const std::string language : {"en", "ja"}) {
        const std::vector<std::string> commands = {
            "\"" + explain_program() + "\" --lang " + language + " --dir \"" + folder +
                "\" --window 800x600,caption --verbose -- +joinServer 10.0.0.5:16567 +password secret",
            "\"" + explain_program() + "\" --lang " + language + " --help",
            "\"" + calibrate + "\" --lang " + language + " --help",
        };
        for (const std::string& command : commands) {
            ConsoleProgram tool;
            ASSERT_TRUE(tool.start(command, scene.root() + "out.txt", scene.root() + "err.txt")) << command;
            EXPECT_EQ(tool.finish(30000), 0u) << command << "\n" << tool.errors();
            const std::vector<std::string> lines = korvel::testing::text_lines(tool.output());
            EXPECT_GT(lines.size(), 20u) << tool.output();
            for (const std::string& line : lines) {
                if (!korvel::testing::unbreakable_line(line)) EXPECT_LE(tools::display_width(line), 80u) << language << ": " << line;
            }
        }
    }
}

// The help's option words, written to a file at 80 columns, begin at one console column in
// either language: korvel-explain's at 22, korvel-calibrate's at 18 in English and 20 in
// Japanese, where a Japanese option name counts its wide characters as two columns each.
TEST_F(ToolsTextWidth, TheHelpsOptionWordsLineUpInEitherLanguage) {
    WithoutColumns unset;
    struct HelpCase {
        std::string program;
        std::string language;
        std::size_t column;
        int options;
    };
    const HelpCase cases[] = {{explain_program(), "en", 22, 13}, {explain_program(), "ja", 22, 13},
                              {calibrate, "en", 18, 7}, {calibrate, "ja", 20, 7}};
    for (const HelpCase& c : cases) {
        const std::string command = "\"" + c.program + "\" --lang " + c.language + " --help";
        ConsoleProgram tool;
        ASSERT_TRUE(tool.start(command, scene.root() + "help.txt", scene.root() + "err.txt")) << command;
        EXPECT_EQ(tool.finish(30000), 0u) << command << "\n" << tool.errors();
        const korvel::testing::OptionLines lines = korvel::testing::option_lines_of(tool.output());
        EXPECT_EQ(lines.options, c.options) << command << "\n" << tool.output();
        for (const auto& [line, column] : lines.words) EXPECT_EQ(column, c.column) << command << ": " << line;
    }
}

// The rows of a console's screen with text: none reaches the window's last column, so the
// console never breaks a line by itself, and the lines use the width. Wine's console keeps a
// wide character in one cell of the buffer, though it shows it two columns wide: a row is
// measured by the columns of its text (tools::display_width), not by its cells.
void expect_rows_fit(const std::wstring& screen, int buffer, int window, const std::string& what) {
    ASSERT_GE(screen.size(), static_cast<std::size_t>(buffer) * 20) << what;
    int rows_with_text = 0;
    std::size_t widest = 0;
    for (std::size_t row = 0; (row + 1) * static_cast<std::size_t>(buffer) <= screen.size(); ++row) {
        std::wstring cells = screen.substr(row * static_cast<std::size_t>(buffer), buffer);
        const std::size_t end = cells.find_last_not_of(L' ');
        if (end == std::wstring::npos) continue;
        cells.resize(end + 1);
        const std::string text = narrow(cells);
        ++rows_with_text;
        const std::size_t width = tools::display_width(text);
        widest = std::max(widest, width);
        EXPECT_LT(width, static_cast<std::size_t>(window)) << what << " row " << row << ": " << text;
    }
    EXPECT_GT(rows_with_text, 20) << what;
    EXPECT_GT(widest, static_cast<std::size_t>(window) - 12) << what << ": the lines do not use the width";
}

// On a console window of its own (80 columns, as Wine makes every new console whatever
// STARTF_USECOUNTCHARS asks), korvel-explain's report leaves the window's last column empty in
// every row.
TEST_F(ToolsTextWidth, OnAConsoleNoLineReachesTheLastColumn) {
    WithoutColumns unset;
    for (const std::string language : {"en", "ja"}) {
        ConsoleProgram tool;
        ASSERT_TRUE(tool.start_with_flags("\"" + explain_program() + "\" --lang " + language + " --dir \"" + folder +
                                              "\" --window 800x600,caption -- +joinServer 10.0.0.5 +port 16567",
                                          CREATE_NEW_CONSOLE));
        ASSERT_TRUE(tool.still_running_after(3000)) << "it did not wait for Enter on its own console";
        int buffer = 0;
        int window = 0;
        ASSERT_TRUE(tool.console_widths(buffer, window));
        ASSERT_GT(window, 20);
        expect_rows_fit(tool.console_screen(), buffer, window, language);
        ASSERT_TRUE(tool.press_enter());
        EXPECT_EQ(tool.finish(20000), 0u);
    }
}

// On a console 120 columns wide (widened by the stand-in console before the tool starts on
// it), both tools' text uses the 120 columns and leaves the last one empty.
TEST_F(ToolsTextWidth, OnAWiderConsoleTheLinesUseItsWidth) {
    WithoutColumns unset;
    const std::string event = "korvel-e2e-wide-console-" + std::to_string(GetCurrentProcessId());
    const HANDLE done = CreateEventA(nullptr, TRUE, FALSE, event.c_str());
    ASSERT_NE(done, nullptr);
    for (const std::string language : {"en", "ja"}) {
        for (const std::string& tool_command :
             {"\"" + explain_program() + "\" --lang " + language + " --dir \"" + folder +
                  "\" --window 800x600,caption --verbose -- +joinServer 10.0.0.5:16567 +password secret",
              "\"" + calibrate + "\" --lang " + language + " --help"}) {
            ResetEvent(done);
            ConsoleProgram console;
            ASSERT_TRUE(console.start_with_flags("\"" + windows_path(KORVEL_E2E_STAND_IN_CONSOLE) + "\" 120 " + event +
                                                     " " + tool_command,
                                                 CREATE_NEW_CONSOLE));
            ASSERT_EQ(WaitForSingleObject(done, 30000), WAIT_OBJECT_0) << tool_command;
            int buffer = 0;
            int window = 0;
            ASSERT_TRUE(console.console_widths(buffer, window));
            EXPECT_EQ(window, 120);
            expect_rows_fit(console.console_screen(), buffer, window, language + ": " + tool_command);
            ASSERT_TRUE(console.press_enter());
            EXPECT_EQ(console.finish(20000), 0u) << tool_command;
        }
    }
    CloseHandle(done);
}

}  // namespace
}  // namespace korvel::e2e
