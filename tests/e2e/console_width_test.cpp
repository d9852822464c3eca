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

// The lines of the block of what this machine does in a rehearsal's text: from its title to
// the next empty line.
std::vector<std::string> machine_block(const std::vector<std::string>& lines) {
    std::vector<std::string> block;
    bool in_block = false;
    for (const std::string& line : lines) {
        if (line.find("What this machine does") == 0 || line.find("\xE3\x81\x93\xE3\x81\xAE PC") == 0) {
            in_block = true;  // この PC の動作
            continue;
        }
        if (in_block && line.find_first_not_of(' ') == std::string::npos) break;
        if (in_block) block.push_back(line);
    }
    return block;
}

// Each line of the block one fact, beginning with its label, whole.
void expect_one_fact_a_line(const std::vector<std::string>& block, const std::string& what) {
    EXPECT_GT(block.size(), 5u) << what;
    for (const std::string& line : block) {
        EXPECT_TRUE(line.compare(0, 2, "  ") == 0 && line[2] != ' ' && line.find(": ") != std::string::npos)
            << what << ": " << line;
    }
}

// The rehearsal's block, written to a file (80 columns): one fact a line in both languages, as
// the guide asks a player to paste it; and korvel-explain's game command line in a deep folder
// with blanks stands whole on its line, however wide.
// The rehearsal uses the desktop (a practice window in front, presses and keys): its cases are
// in the desktop group.
// korvel types by the test display's US keyboard (KEY_LAYOUT=AUTO), so that the rehearsal ends
// with every character as meant.
class RehearsalText : public ToolsTextWidth {
protected:
    void SetUp() override {
        ToolsTextWidth::SetUp();
        ASSERT_TRUE(scene.write_game_file("korvel.ini", "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=1\r\n"
                                                        "SEQ_INTERVAL=0\r\nKEY_LAYOUT=AUTO\r\n"));
    }
};

TEST_F(RehearsalText, TheBlockToPasteAndTheCommandLineStandWholeInAFile) {
    WithoutColumns unset;
    const std::string deep = scene.root() + "Program Files (x86)\\Some Long Folder Name\\Game Folder";
    ASSERT_TRUE(CreateDirectoryA((scene.root() + "Program Files (x86)").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((scene.root() + "Program Files (x86)\\Some Long Folder Name").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(deep.c_str(), nullptr));
    for (const std::string language : {"en", "ja"}) {
        ConsoleProgram rehearsal;
        ASSERT_TRUE(rehearsal.start("\"" + explain_program() + "\" --rehearse --lang " + language + " --dir \"" + folder +
                                        "\" -- +joinServer 10.0.0.5 +port 16567",
                                    scene.root() + "out.txt", scene.root() + "err.txt"));
        EXPECT_EQ(rehearsal.finish(120000), 0u) << rehearsal.output() << rehearsal.errors();
        expect_one_fact_a_line(machine_block(korvel::testing::text_lines(rehearsal.output())), language + " " + rehearsal.output());

        ConsoleProgram explain;
        ASSERT_TRUE(explain.start("\"" + explain_program() + "\" --lang " + language + " --dir \"" + deep +
                                      "\" -- +joinServer 10.0.0.5 +port 16567",
                                  scene.root() + "out.txt", scene.root() + "err.txt"));
        EXPECT_EQ(explain.finish(30000), 0u) << explain.errors();
        const std::string command = "\"" + deep + "\\BF2.exe\" +joinServer 10.0.0.5 +port 16567";
        bool whole = false;
        for (const std::string& line : korvel::testing::text_lines(explain.output())) {
            const std::size_t at = line.find(command);
            whole = whole || (at != std::string::npos && at + command.size() == line.size());
        }
        EXPECT_TRUE(whole) << language << ": " << command << "\n" << explain.output();
    }
}

// The rows of a console's screen buffer, each without its trailing blanks.
std::vector<std::string> screen_rows(const std::wstring& screen, int buffer) {
    std::vector<std::string> rows;
    for (std::size_t row = 0; (row + 1) * static_cast<std::size_t>(buffer) <= screen.size(); ++row) {
        const std::wstring cells = screen.substr(row * static_cast<std::size_t>(buffer), buffer);
        const std::size_t end = cells.find_last_not_of(L' ');
        rows.push_back(end == std::wstring::npos ? std::string() : narrow(cells.substr(0, end + 1)));
    }
    return rows;
}

// Starts the tool's command on a console 120 columns wide (the stand-in console widens its own
// before it starts the tool on it) and waits until the tool has written its text and waits
// for Enter.
bool start_on_120_columns(ConsoleProgram& console, const std::string& tool_command, HANDLE done,
                          const std::string& event, unsigned long timeout_ms) {
    ResetEvent(done);
    return console.start_with_flags("\"" + windows_path(KORVEL_E2E_STAND_IN_CONSOLE) + "\" 120 " + event + " " +
                                        tool_command,
                                    CREATE_NEW_CONSOLE) &&
           WaitForSingleObject(done, timeout_ms) == WAIT_OBJECT_0;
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
    const std::vector<std::string> screen_text = screen_rows(screen, buffer);
    const auto row_text = [&](std::size_t row) { return screen_text[row]; };
    const std::size_t rows = screen_text.size();
    for (std::size_t row = 0; row < rows; ++row) {
        const std::string text = row_text(row);
        if (text.empty()) continue;
        ++rows_with_text;
        const std::size_t width = tools::display_width(text);
        if (width >= static_cast<std::size_t>(window)) {
            // A line the tools keep whole (a path, a command) goes on over the next rows, where
            // the console itself carries it on: it is whole, and the tool broke nothing.
            std::string line = text;
            std::size_t last = row;
            while (last + 1 < rows && tools::display_width(row_text(last)) >= static_cast<std::size_t>(window)) {
                line += row_text(++last);
            }
            if (korvel::testing::unbreakable_line(line)) {
                row = last;
                widest = std::max(widest, static_cast<std::size_t>(window) - 1);
                continue;
            }
        }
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
            ConsoleProgram console;
            ASSERT_TRUE(start_on_120_columns(console, tool_command, done, event, 30000)) << tool_command;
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

// On a console 120 columns wide, the rehearsal's block to paste comes out one fact a row of the
// screen, in both languages.
TEST_F(RehearsalText, TheBlockToPasteIsOneFactARowOnA120ColumnConsole) {
    WithoutColumns unset;
    const std::string event = "korvel-e2e-wide-rehearsal-" + std::to_string(GetCurrentProcessId());
    const HANDLE done = CreateEventA(nullptr, TRUE, FALSE, event.c_str());
    ASSERT_NE(done, nullptr);
    for (const std::string language : {"en", "ja"}) {
        const std::string tool_command = "\"" + explain_program() + "\" --rehearse --lang " + language + " --dir \"" +
                                         folder + "\" -- +joinServer 10.0.0.5 +port 16567";
        ConsoleProgram console;
        ASSERT_TRUE(start_on_120_columns(console, tool_command, done, event, 120000)) << tool_command;
        int buffer = 0;
        int window = 0;
        ASSERT_TRUE(console.console_widths(buffer, window));
        EXPECT_EQ(window, 120);
        // The screen's lines: a row filled to the window's edge goes on in the next (a line kept
        // whole, which the console carries on by itself).
        std::vector<std::string> lines;
        bool goes_on = false;
        for (const std::string& text : screen_rows(console.console_screen(), buffer)) {
            if (goes_on) {
                lines.back() += text;
            } else {
                lines.push_back(text);
            }
            goes_on = tools::display_width(text) >= static_cast<std::size_t>(window);
        }
        expect_one_fact_a_line(machine_block(lines), language + " on 120 columns");
        ASSERT_TRUE(console.press_enter());
        EXPECT_EQ(console.finish(20000), 0u) << tool_command;
    }
    CloseHandle(done);
}

}  // namespace
}  // namespace korvel::e2e
