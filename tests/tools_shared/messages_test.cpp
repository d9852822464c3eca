// The messages both tools say their words with: placeholders, the check each row of a table
// passes while it compiles, saying an id in a language, and the choice of the language.
#include "tools_shared/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_lines.h"
#include "tools_shared/console_text.h"
#include "tools_shared/console_wrap.h"
#include "tools_shared/fake_console.h"

namespace korvel::tools {
namespace {

struct FillCase {
    const char* text;
    std::vector<std::string> values;
    const char* filled;
};

TEST(Fill, PutsEachValueInItsPlaceholder) {
    const FillCase cases[] = {
        {"no placeholder", {"x"}, "no placeholder"},
        {"{0} and {1}", {"a", "b"}, "a and b"},
        {"{1} before {0}, {1} again", {"a", "b"}, "b before a, b again"},
        {"{2} has no value", {"a"}, "{2} has no value"},
        {"{10}th", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "tenth"},
        {"{x} {} { 0} {0", {"a"}, "{x} {} { 0} {0"},
        {"{0}", {"{1}"}, "{1}"},  // a value is not filled again
        {"\xE3\x80\x8C{0}\xE3\x80\x8D", {"a"}, "\xE3\x80\x8C" "a\xE3\x80\x8D"},
        // A plural chosen in the row by its count.
        {"{0} {0#window|windows} looked at", {"1"}, "1 window looked at"},
        {"{0} {0#window|windows} looked at", {"0"}, "0 windows looked at"},
        {"{0} {0#window|windows} looked at", {"11"}, "11 windows looked at"},
        {"({1} {1#character|characters})", {"x", "2"}, "(2 characters)"},
        {"{0#|s}", {"1"}, ""},
        {"{0#one|many} {1}", {"1"}, "one {1}"},
        {"{0#one} {0#a|b|c} {0#a|b", {"1"}, "{0#one} {0#a|b|c} {0#a|b"},  // not whole: as written
    };
    for (const FillCase& c : cases) EXPECT_EQ(fill(c.text, c.values), c.filled) << c.text;
}

TEST(Placeholders, EachOnceInOrder) {
    EXPECT_EQ(placeholders("{1} {0} {1} {x}"), (std::vector<int>{0, 1}));
    EXPECT_EQ(placeholders("none"), std::vector<int>{});
}

struct RowCase {
    const char* english;
    const char* japanese;
    bool agrees;
};

TEST(RowAgrees, BothTextsWithTheSamePlaceholders) {
    const RowCase cases[] = {
        {"A {0}", "{0} \xE3\x81\x82", true},
        {"{1} then {0}, {1}", "{0}{1}", true},       // order and repeats aside
        {"{10}th", "{10}", true},                    // two digits
        {"{x} {} { 0}", "\xE3\x81\x82", true},     // no placeholders at all
        {"A {0}", "\xE3\x81\x82", false},           // one lost
        {"A {0} {1}", "{0} {2}", false},              // one renumbered
        {"{1}", "{10}", false},
        {"", "\xE3\x81\x82", false},                 // a text not said
        {"A", "", false},
        {"{0} {0#window|windows}", "{0}", true},     // a choice counts as its placeholder
        {"{0#window|windows}", "{1}", false},
        {"{0} {0#window}", "{0}", false},            // a choice without its text for many
        {"{0} {0#window|windows", "{0}", false},     // nor its closing brace
        {"{0#a|b|c}", "{0}", false},
    };
    for (const RowCase& c : cases) EXPECT_EQ(row_agrees(c.english, c.japanese), c.agrees) << c.english << " / " << c.japanese;
    static_assert(row_agrees("{0} {1}", "{1} {0}") && !row_agrees("{0}", "{1}"), "usable while a table compiles");
}

TEST(MessagesSay, TheIdsTextInTheChosenLanguageFilled) {
    const Messages en(Language::English);
    const Messages ja(Language::Japanese);
    EXPECT_EQ(en(Message::args_twice, {"--dir"}), fill(text_of(Message::args_twice, Language::English), {"--dir"}));
    EXPECT_EQ(ja(Message::args_twice, {"--dir"}), fill(text_of(Message::args_twice, Language::Japanese), {"--dir"}));
    EXPECT_NE(en(Message::args_twice, {"--dir"}), ja(Message::args_twice, {"--dir"}));
    EXPECT_NE(en(Message::args_twice, {"--dir"}).find("--dir"), std::string::npos);
    EXPECT_EQ(tools::english().language(), Language::English);
    EXPECT_EQ(&or_english(nullptr), &tools::english());
    EXPECT_EQ(&or_english(&ja), &ja);
}

struct LanguageCase {
    const char* name;
    LanguageFacts facts;
    Language language;
};

TEST(ChooseLanguage, OptionThenUiLanguageThenLocale) {
    const LanguageCase cases[] = {
        {"nothing", {}, Language::English},
        {"option ja", {"ja"}, Language::Japanese},
        {"option en over a Japanese UI", {"en", 0x0411}, Language::English},
        {"Japanese UI", {"", 0x0411}, Language::Japanese},
        {"Japanese UI, another sublanguage", {"", 0x0811}, Language::Japanese},
        {"English UI", {"", 0x0409}, Language::English},
        {"Korean UI (0x12)", {"", 0x0412}, Language::English},
        {"LANG", {"", 0, "", "", "ja_JP.UTF-8"}, Language::Japanese},
        {"LC_MESSAGES before LANG", {"", 0, "", "en_US.UTF-8", "ja_JP.UTF-8"}, Language::English},
        {"LC_ALL before all", {"", 0, "ja_JP.UTF-8", "C", "en_US"}, Language::Japanese},
        {"LC_ALL C", {"", 0, "C", "", "ja_JP.UTF-8"}, Language::English},
        {"bare ja", {"", 0, "", "ja", ""}, Language::Japanese},
        {"jam is no language but starts so", {"", 0, "", "", "jam"}, Language::Japanese},
    };
    for (const LanguageCase& c : cases) EXPECT_EQ(choose_language(c.facts), c.language) << c.name;
}

TEST(ToolLanguage, AsksTheSystemOnlyWithoutTheOption) {
    testing::FakeConsole console;
    console.lang = "ja_JP.UTF-8";
    EXPECT_EQ(tool_language(console, "en"), Language::English);
    EXPECT_TRUE(console.calls.empty());
    EXPECT_EQ(tool_language(console, ""), Language::Japanese);
    EXPECT_EQ(console.calls, (std::vector<std::string>{"GetUserDefaultUILanguage", "getenv(LC_ALL)",
                                                       "getenv(LC_MESSAGES)", "getenv(LANG)"}));
}

TEST(WriteText, WideOnTheConsoleBytesElsewhere) {
    const std::string japanese = "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0 \xF0\x9F\x98\x80\n";  // ゲーム, an emoji
    testing::FakeConsole console;
    console.error_console = false;
    EXPECT_TRUE(write_text(console, ConsoleSystem::Stream::Output, japanese));
    EXPECT_TRUE(write_text(console, ConsoleSystem::Stream::Error, japanese));
    EXPECT_EQ(console.written, (std::vector<std::string>{"WriteConsoleW(out): " + japanese, "WriteFile(err): " + japanese}));
    EXPECT_EQ(console.console_text, (std::u16string{0x30B2, 0x30FC, 0x30E0, ' ', 0xD83D, 0xDE00, '\n'}));
    console.has_output = false;
    EXPECT_FALSE(write_text(console, ConsoleSystem::Stream::Output, "x"));
}

// What a tool writes is broken to the width of where it goes: the console window's less its
// last column, 80 where it is a file or a pipe, COLUMNS when set (0: not broken). A label
// line's continuations go under its value; a quoted path is not broken at its blanks.
TEST(WriteText, BrokenToTheWidthOfWhereItGoes) {
    const std::string label_line =
        "  settings file      the file korvel reads its login and quick join from, next to the launcher, which "
        "is \"C:\\Games\\My Game Folder\\korvel.ini\" as the launcher's path gives it\n";
    const std::string japanese =
        "  ログイン情報       korvel.ini に保存したプレイヤー名とパスワードを付けてゲームを起動します。クイックジョインを"
        "有効にしておけば、ゲームがすでに起動しているときは、開いているゲームのウィンドウで参加します。\n";
    struct WidthCase {
        const char* name;
        bool console;
        std::uint32_t columns;  // the console window's
        const char* variable;   // COLUMNS; nullptr: unset
        std::size_t width;      // 0: not broken
    };
    const WidthCase cases[] = {
        {"Redirected", false, 0, nullptr, 80},
        {"Console120", true, 120, nullptr, 119},
        {"Console80", true, 80, nullptr, 79},
        {"ConsoleWithoutItsWidth", true, 0, nullptr, 80},
        {"ColumnsGiven", false, 0, "100", 100},
        {"ColumnsZero", true, 80, "0", 0},
        {"ColumnsNotANumber", false, 0, "wide", 80},
    };
    for (const WidthCase& c : cases) {
        for (const std::string& text : {label_line, japanese}) {
            testing::FakeConsole console;
            console.output_console = c.console;
            console.columns = c.columns;
            if (c.variable != nullptr) console.environment["COLUMNS"] = c.variable;
            ASSERT_TRUE(write_text(console, ConsoleSystem::Stream::Output, text)) << c.name;
            ASSERT_EQ(console.written.size(), 1u);
            const std::string prefix = c.console ? "WriteConsoleW(out): " : "WriteFile(out): ";
            const std::string out = console.written[0].substr(prefix.size());
            if (c.width == 0) {
                EXPECT_EQ(out, text) << c.name;
                continue;
            }
            const std::vector<std::string> lines = korvel::testing::text_lines(out);
            ASSERT_GE(lines.size(), 2u) << c.name << "\n" << out;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                EXPECT_LE(display_width(lines[i]), c.width) << c.name << ": " << lines[i];
                // Continuations under the value, at column 21.
                if (i > 0 && !lines[i].empty()) EXPECT_EQ(lines[i].find_first_not_of(' '), 21u) << c.name << lines[i];
            }
            if (text == label_line) {
                EXPECT_NE(out.find("\"C:\\Games\\My Game Folder\\korvel.ini\""), std::string::npos) << c.name << out;
            }
        }
    }
}

// Each line is broken on its own, and no two lines are ever joined: two short lines stay two
// (a "Settings file:" line and the next one, each failure message), in any width; a line too
// wide is broken at its blanks, continued under its value or its indent; a line marked whole (a
// path, a command, a line to paste) stays whole however wide.
TEST(WrappedToolText, BreaksEachLineOnItsOwnAndJoinsNone) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t width;
        std::vector<std::string> lines;
    };
    const std::string path = "C:\\Program Files (x86)\\Some Long Folder Name\\Game Folder\\korvel.ini";
    const Case cases[] = {
        {"TwoShortLinesStayTwo", "Settings file:\nGame window found: a picture of 800 x 600\n", 80,
         {"Settings file:", "Game window found: a picture of 800 x 600"}},
        {"LinesWithoutAFullStopStayTwoAt120", "could not write the page\nthe folder is read-only\n", 120,
         {"could not write the page", "the folder is read-only"}},
        {"AWideLineBreaksAtBlanks",
         "Start the game first and go to the screen where korvel's quick join begins, then run it.\n", 40,
         {"Start the game first and go to the", "screen where korvel's quick join begins,", "then run it."}},
        {"ALabelsValueContinuesUnderIt",
         "  note               there is no such file; shown is what korvel would do\n", 50,
         {"  note               there is no such file; shown", "                     is what korvel would do"}},
        {"AWholePathStays", "  file               " + whole_line(path) + "\n", 40,
         {"  file               " + path}},
        {"AWholeCommandStays",
         whole_line("  \"C:\\Program Files (x86)\\Game\\BF2.exe\" +joinServer 10.0.0.5 +port 16567") + "\n", 30,
         {"  \"C:\\Program Files (x86)\\Game\\BF2.exe\" +joinServer 10.0.0.5 +port 16567"}},
        {"APasteLineStays", whole_line("keyboard layout: 0x04110411 (JIS: every character as meant)") + "\n", 20,
         {"keyboard layout: 0x04110411 (JIS: every character as meant)"}},
        // COLUMNS=0: nothing is broken, and the marks are gone all the same.
        {"WidthZeroLeavesNoMark", "Settings file:\n  " + whole_line(path) + "\n", 0, {"Settings file:", "  " + path}},
        {"JapaneseBreaksBetweenItsCharacters",
         "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0\xE3\x82\x92\xE5\x85\x88\xE3\x81\xAB\xE8\xB5\xB7\xE5\x8B\x95"
         "\xE3\x81\x97\xE3\x81\xBE\xE3\x81\x99\n",  // ゲームを先に起動します (22 columns)
         12,
         {"\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0\xE3\x82\x92\xE5\x85\x88\xE3\x81\xAB",
          "\xE8\xB5\xB7\xE5\x8B\x95\xE3\x81\x97\xE3\x81\xBE\xE3\x81\x99"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = korvel::testing::text_lines(wrapped_tool_text(c.text, c.width));
        EXPECT_EQ(lines, c.lines) << c.name;
    }
    // The old habit of a pre-broken paragraph is no longer mended: its lines stay as written.
    const std::string prose = "Start the game first and go to the screen where korvel's quick join begins. Then run\n"
                              "korvel-calibrate.\n";
    EXPECT_EQ(korvel::testing::text_lines(wrapped_tool_text(prose, 100)).size(), 2u);
    EXPECT_EQ(wrapped_tool_text(prose, 100), prose);
    const std::string japanese =
        "  --dir \xE3\x83\x95\xE3\x82\xA9\xE3\x83\xAB\xE3\x83\x80\xE3\x83\xBC  korvel.exe \xE3\x81\xA8 korvel.ini "
        "\xE3\x81\xAE\xE3\x81\x82\xE3\x82\x8B\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0\xE3\x83\x95\xE3\x82\xA9"
        "\xE3\x83\xAB\xE3\x83\x80\xE3\x83\xBC\xEF\xBC\x88\xE6\x97\xA2\xE5\xAE\x9A: korvel-calibrate.exe "
        "\xE3\x81\xAE\xE3\x81\x82\xE3\x82\x8B\xE3\x83\x95\xE3\x82\xA9\xE3\x83\xAB\xE3\x83\x80\xE3\x83\xBC"
        "\xEF\xBC\x89\n";
    const std::vector<std::string> option = korvel::testing::text_lines(wrapped_tool_text(japanese, 70));
    ASSERT_EQ(option.size(), 2u) << wrapped_tool_text(japanese, 70);
    // The continuation begins under the value, with no closing mark at its start.
    const std::size_t value_column = display_width(japanese.substr(0, japanese.find("korvel.exe")));
    EXPECT_EQ(option[1].find_first_not_of(' '), value_column) << option[1];
    EXPECT_EQ(option[1].compare(value_column, 3, "\xEF\xBC\x88"), 0) << option[1];
    const std::string steps = "Step 0 (click 1 of 8) at (240, 25): SEQ00_X=240 SEQ00_Y=25; korvel then waits.\n"
                              "Step 1 (click 2 of 8) at (334, 25): SEQ01_X=334 SEQ01_Y=25.\n";
    const std::vector<std::string> step_lines = korvel::testing::text_lines(wrapped_tool_text(steps, 60));
    ASSERT_EQ(step_lines.size(), 3u);
    EXPECT_EQ(step_lines[2].compare(0, 7, "Step 1 "), 0) << wrapped_tool_text(steps, 60);
    // A double quote named in single quotes is a character, not the start of a quoted value.
    const std::string named = "  note               '\"' would come out as '@', '&' would come out as '^', '~' would "
                              "come out as '\"', and more\n";
    for (const std::string& line : korvel::testing::text_lines(wrapped_tool_text(named, 60))) {
        EXPECT_LE(display_width(line), 60u) << line;
    }
}

TEST(Utf16Of, ABadByteBecomesTheReplacementCharacter) {
    EXPECT_EQ(utf16_of("a\xFF" "b\xE3\x81"), (std::u16string{'a', 0xFFFD, 'b', 0xFFFD, 0xFFFD}));
    EXPECT_EQ(utf16_of("\xC0\xAF"), (std::u16string{0xFFFD, 0xFFFD}));  // no overlong forms
}

TEST(DisplayWidth, WideCharactersTakeTwoColumns) {
    struct Case {
        const char* text;
        std::size_t width;
    };
    for (const Case& c : {Case{"", 0}, Case{"window", 6},
                          Case{"\xE3\x82\xA6\xE3\x82\xA3\xE3\x83\xB3\xE3\x83\x89\xE3\x82\xA6", 10},  // katakana
                          Case{"\xE5\xBC\x95\xE6\x95\xB0 x", 6},                                   // kanji, blank, ASCII
                          Case{"\xEF\xBC\x88" "a\xEF\xBC\x89", 5},                                     // full-width brackets
                          Case{"\xEF\xBD\xB1", 1},                                                    // half-width katakana
                          Case{"\xC3\xA9", 1}, Case{"a\xFF" "b", 3}}) {
        EXPECT_EQ(display_width(c.text), c.width) << c.text;
    }
}

TEST(PaddedToColumn, FillsToTheColumnByWidthAndKeepsOneBlankPastIt) {
    EXPECT_EQ(padded_to_column("window", 10), "window    ");
    EXPECT_EQ(padded_to_column("\xE5\xBC\x95\xE6\x95\xB0", 10), "\xE5\xBC\x95\xE6\x95\xB0      ");
    EXPECT_EQ(padded_to_column("a label too long", 10), "a label too long ");
}

TEST(ConsoleStream, WritesAtEachFlushAndHoldsACutSequence) {
    testing::FakeConsole console;
    {
        ConsoleStream out(console, ConsoleSystem::Stream::Output);
        out << "one " << 2 << std::flush;
        out << "\xE3\x81";  // the first two bytes of あ
        out.flush();
        out << "\x82!\n";
    }
    EXPECT_EQ(console.written, (std::vector<std::string>{"WriteConsoleW(out): one 2", "WriteConsoleW(out): \xE3\x81\x82!\n"}));
}

}  // namespace
}  // namespace korvel::tools
