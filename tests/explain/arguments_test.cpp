// korvel-explain's command line: what it takes, and what it refuses with a message.
#include "explain/arguments.h"

#include <gtest/gtest.h>

#include "platform/fake_platform.h"
#include "common/option_columns.h"
#include "tools_shared/console_text.h"
#include "tools_shared/fake_wide_command_line.h"

#include <string>
#include <vector>

namespace korvel::explain {
namespace {

using Words = std::vector<std::string>;

// One row of words that parse_arguments must take, with the values expected back. Rows are written
// by position, so a member inserted in the middle shifts the values after it, and the three
// booleans at the end are easily swapped: caps_lock, show_secrets, help.
struct GoodCase {
    // Becomes the last part of the test's name, where GoogleTest takes letters and digits and
    // wants no name twice in a suite.
    const char* name;
    Words arguments;
    std::string folder;
    std::string launcher_name;
    // The game options as one text: the words after "--", or from the first word with a '+' on,
    // joined again with blanks.
    std::string input;
    // nullopt demands that no window was given at all, which differs from a window at 0, 0.
    std::optional<GivenWindow> window;
    bool caps_lock;
    bool show_secrets;
    bool help;
};

class GoodArgumentsTest : public ::testing::TestWithParam<GoodCase> {};

// Compares one row field by field. The version flag has no member in the row, since it must stay
// false for all of them.
TEST_P(GoodArgumentsTest, AreTaken) {
    const GoodCase& c = GetParam();
    const ParsedArguments parsed = parse_arguments(c.arguments);
    // Stops here on a refusal and prints the parser's message, since the fields compared below
    // mean something only after a parse that succeeded.
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const Arguments& a = parsed.arguments;
    EXPECT_EQ(a.folder, c.folder);
    EXPECT_EQ(a.launcher_name, c.launcher_name);
    EXPECT_EQ(a.input, c.input);
    // Has to be an ASSERT: the block below reads through a.window when the row has a window, and
    // reading an empty optional is undefined.
    ASSERT_EQ(a.window.has_value(), c.window.has_value());
    if (c.window) {
        EXPECT_EQ(a.window->width, c.window->width);
        EXPECT_EQ(a.window->height, c.window->height);
        EXPECT_EQ(a.window->x, c.window->x);
        EXPECT_EQ(a.window->y, c.window->y);
        EXPECT_EQ(a.window->caption, c.window->caption);
        // Tells --client from --window: both fill the same structure, and this flag says which of
        // the two sizes the numbers mean.
        EXPECT_EQ(a.window->client_size, c.window->client_size);
    }
    EXPECT_EQ(a.caps_lock, c.caps_lock);
    EXPECT_EQ(a.show_secrets, c.show_secrets);
    EXPECT_EQ(a.help, c.help);
    EXPECT_FALSE(a.version);
}

// The page's file, a name that may hold blanks, before the game options.
TEST(PictureTest, TakesTheFileOfThePage) {
    // The file name is one word of the list although it holds a blank, so it must come back whole,
    // and the game options start only at "+joinServer".
    const ParsedArguments parsed = parse_arguments({"--picture", "my points.html", "+joinServer", "1"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.arguments.picture, std::optional<std::string>("my points.html"));
    EXPECT_EQ(parsed.arguments.input, "+joinServer 1");
    // Without the option the optional is empty, which keeps "not asked for" apart from a file
    // name.
    EXPECT_FALSE(parse_arguments({}).arguments.picture);
}

// The flag counts only before the game options. After "--" the same word is text for the game, so
// the version must stay false there.
TEST(VersionTest, IsAskedForBeforeTheGameOptions) {
    const ParsedArguments parsed = parse_arguments({"--version", "+joinServer", "1"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_TRUE(parsed.arguments.version);
    EXPECT_EQ(parsed.arguments.input, "+joinServer 1");
    EXPECT_FALSE(parse_arguments({"--", "--version"}).arguments.version);
}

// The size strings are split after \x97 because a hex escape takes all hex digits that follow:
// unsplit, the 600 would become part of the escape. In ArgumentsKeepTheirOwnBlanks the empty word
// still gets its separators, so "se cret", "" and "x" give two blanks before the x. In
// PlusStartsTheGameOptions, --show-secrets stands after the first '+' and so lands in the input
// while the flag stays false. TheLastWindowCounts mixes --client and --window, which is allowed;
// the same one given twice is refused below.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoodArgumentsTest,
    ::testing::Values(
        GoodCase{"Nothing", {}, ".", "korvel.exe", "", std::nullopt, false, false, false},
        GoodCase{"GameOptionsAfterDashes",
                 {"--", "+joinServer", "10.0.0.5", "+port", "16567"},
                 ".", "korvel.exe", "+joinServer 10.0.0.5 +port 16567", std::nullopt, false, false, false},
        // Joined with single blanks, whatever they hold themselves.
        GoodCase{"ArgumentsKeepTheirOwnBlanks",
                 {"--dir", "/g", "--", "+password", "se cret", "", "x"},
                 "/g", "korvel.exe", "+password se cret  x", std::nullopt, false, false, false},
        GoodCase{"TextBeforeThePlusAfterDashes",
                 {"--", "joinServer", "1", "+port", "2"},
                 ".", "korvel.exe", "joinServer 1 +port 2", std::nullopt, false, false, false},
        GoodCase{"PlusStartsTheGameOptions",
                 {"--caps-lock", "+joinServer", "1", "--show-secrets"},
                 ".", "korvel.exe", "+joinServer 1 --show-secrets", std::nullopt, true, false, false},
        GoodCase{"OptionsLookingLikeOptionsAfterDashes",
                 {"--", "--dir", "x"},
                 ".", "korvel.exe", "--dir x", std::nullopt, false, false, false},
        GoodCase{"EveryOption",
                 {"--dir", "C:\\Games\\Game", "--exe", "xkorvel.exe", "--window", "806x628+100+50,caption",
                  "--caps-lock", "--show-secrets", "--help", "--", "+port", "1"},
                 "C:\\Games\\Game", "xkorvel.exe", "+port 1", GivenWindow{806, 628, 100, 50, true}, true, true, true},
        GoodCase{"WindowAtTheOrigin",
                 {"--window", "800x600"},
                 ".", "korvel.exe", "", GivenWindow{800, 600, 0, 0, false}, false, false, false},
        GoodCase{"WindowLeftOfAndAboveTheScreen",
                 {"--window", "806X628-300-100,caption"},
                 ".", "korvel.exe", "", GivenWindow{806, 628, -300, -100, true}, false, false, false},
        GoodCase{"WindowWithMixedSigns",
                 {"--window", "1x1+0-7"},
                 ".", "korvel.exe", "", GivenWindow{1, 1, 0, -7, false}, false, false, false},
        GoodCase{"ShortHelp", {"-h"}, ".", "korvel.exe", "", std::nullopt, false, false, true},
        GoodCase{"QuestionMarkHelp", {"/?"}, ".", "korvel.exe", "", std::nullopt, false, false, true},
        GoodCase{"FlagTwice", {"--caps-lock", "--caps-lock"}, ".", "korvel.exe", "", std::nullopt, true, false, false},
        // The multiplication sign, as players write a size, and the flag in any case.
        GoodCase{"WindowWithTheMultiplicationSign",
                 {"--window", "800\xC3\x97" "600,Caption"},
                 ".", "korvel.exe", "", GivenWindow{800, 600, 0, 0, true}, false, false, false},
        GoodCase{"WindowWithTheFlagInCapitals",
                 {"--window", "800x600+1+2,CAPTION"},
                 ".", "korvel.exe", "", GivenWindow{800, 600, 1, 2, true}, false, false, false},
        GoodCase{"ClientSize",
                 {"--client", "800\xC3\x97" "600,caption"},
                 ".", "korvel.exe", "", GivenWindow{800, 600, 0, 0, true, true}, false, false, false},
        GoodCase{"TheLastWindowCounts",
                 {"--client", "800x600", "--window", "640x480"},
                 ".", "korvel.exe", "", GivenWindow{640, 480, 0, 0, false, false}, false, false, false}),
    [](const ::testing::TestParamInfo<GoodCase>& info) { return std::string(info.param.name); });

// One row of words that must be refused. A row needs only as much of the message as tells its
// refusal from the others.
struct BadCase {
    const char* name;
    Words arguments;
    const char* error;  // the start of the message
};

class BadArgumentsTest : public ::testing::TestWithParam<BadCase> {};

// Checks the refusal and the beginning of its message, so the rest of a message can be reworded
// without touching the rows.
TEST_P(BadArgumentsTest, AreRefusedWithAMessage) {
    const BadCase& c = GetParam();
    const ParsedArguments parsed = parse_arguments(c.arguments);
    EXPECT_FALSE(parsed.ok);
    // Cuts the real message to the length of the expected text. For "unknown option joinServer"
    // the first 25 characters count and the hint after them is ignored. A message shorter than the
    // expected text, or an empty one, stays as it is and fails the comparison.
    EXPECT_EQ(parsed.error.substr(0, std::string(c.error).size()), c.error);
}

// The order of the parser's checks shows in these rows: a missing value, a value that looks like
// another option, a second word after the value and a badly written value each have their own
// message. An empty word is a value too, so --dir "" gets another message than --dir at the end.
// All badly written sizes share "needs WIDTHxHEIGHT", among them a position with x alone, text
// after the position, and numbers of 100001, for the size as well as for the position.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadArgumentsTest,
    ::testing::Values(
        BadCase{"UnknownOption", {"--bogus"}, "unknown option --bogus (the game's options begin with '+', or go after --)"},
        BadCase{"GameOptionWithoutPlus", {"joinServer", "1"}, "unknown option joinServer"},
        BadCase{"DirWithoutValue", {"--dir"}, "--dir needs a value: a folder after it"},
        // A folder with a blank, unquoted: the fix is named.
        BadCase{"DirWithABlankUnquoted",
                {"--dir", "C:\\Games\\My", "Game"},
                "--dir takes one value, and Game follows C:\\Games\\My: a name with blanks goes in double quotes, "
                "such as --dir \"C:\\Games\\My Game\""},
        BadCase{"ExeWithABlankUnquoted", {"--exe", "my", "korvel.exe"}, "--exe takes one value, and korvel.exe follows my"},
        BadCase{"DirFollowedByAnOption",
                {"--dir", "--window", "800x600"},
                "--dir needs a folder after it, but --window follows: give the value right after --dir"},
        BadCase{"WindowFollowedByAGameOption", {"--window", "+joinServer"}, "--window needs a size after it, but +joinServer"},
        BadCase{"ClientWithoutHeight", {"--client", "800"}, "--client needs WIDTHxHEIGHT"},
        BadCase{"WindowWithTheSignTwice", {"--window", "800\xC3\x97\xC3\x97" "600"}, "--window needs WIDTHxHEIGHT"},
        BadCase{"WindowWithAnotherSign", {"--window", "800*600"}, "--window needs WIDTHxHEIGHT"},
        BadCase{"EmptyDir", {"--dir", ""}, "--dir needs a folder"},
        BadCase{"EmptyPicture", {"--picture", ""}, "--picture needs a file name"},
        BadCase{"PictureTwice", {"--picture", "a.html", "--picture", "b.html"}, "--picture is given twice"},
        // The tools' one rule: an option with a value is given once.
        BadCase{"DirTwice", {"--dir", "a", "--dir", "b"}, "--dir is given twice"},
        BadCase{"WindowTwice", {"--window", "800x600", "--window", "640x480"}, "--window is given twice"},
        BadCase{"ExeEmpty", {"--exe", ""}, "--exe needs a value: a file name after it"},
        BadCase{"ExeWithFolder", {"--exe", "sub/korvel.exe"}, "--exe needs a file name without a folder"},
        BadCase{"ExeWithBackslash", {"--exe", "sub\\korvel.exe"}, "--exe needs a file name without a folder"},
        BadCase{"WindowWithoutValue", {"--window"}, "--window needs a value"},
        BadCase{"WindowWithoutHeight", {"--window", "800"}, "--window needs WIDTHxHEIGHT"},
        BadCase{"WindowOfNoWidth", {"--window", "0x600"}, "--window needs WIDTHxHEIGHT"},
        BadCase{"WindowWithOnlyX", {"--window", "800x600+5"}, "--window needs WIDTHxHEIGHT"},
        BadCase{"WindowWithTrailingText", {"--window", "800x600+5+5px"}, "--window needs WIDTHxHEIGHT"},
        BadCase{"WindowWithOtherFlag", {"--window", "800x600,border"}, "--window needs WIDTHxHEIGHT"},
        BadCase{"WindowTooLarge", {"--window", "100001x600"}, "--window needs WIDTHxHEIGHT"},
        BadCase{"WindowTooFarAway", {"--window", "800x600+100001+0"}, "--window needs WIDTHxHEIGHT"},
        BadCase{"WindowWithBlank", {"--window", "800 x600"}, "--window needs WIDTHxHEIGHT"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// A sign spelled as the system's ANSI code page spells it (0xD7 in code page 1252).
TEST(WindowSizeTest, TakesTheMultiplicationSignAsTheSystemSpellsIt) {
    // Used again by the calls below, so the sizes are compared right after each call that must
    // succeed.
    GivenWindow window;
    // The lone byte 0xD7 is not the UTF-8 spelling, so it is refused until the caller names it in
    // the list of signs.
    EXPECT_FALSE(parse_window("800\xD7" "600", window));
    ASSERT_TRUE(parse_window("800\xD7" "600", window, {kUtf8MultiplicationSign, "\xD7"}));
    EXPECT_EQ(window.width, 800);
    EXPECT_EQ(window.height, 600);
    // A sign of two bytes whose second one, 0x7E, is '~' in ASCII: the whole sequence has to be
    // matched and skipped before the height 628 is read. The list holds this spelling alone,
    // without the UTF-8 one.
    ASSERT_TRUE(parse_window("806\x81\x7E" "628+1+1", window, {"\x81\x7E"}));  // code page 932
    EXPECT_EQ(window.width, 806);
    EXPECT_EQ(window.height, 628);
    EXPECT_FALSE(parse_window("\xC3\x97" "600", window));  // no width before it
    // The list given to parse_arguments has to reach the parsing of --window: with 0xD7 named
    // there, the value reads as 1 by 2.
    const ParsedArguments parsed = parse_arguments({"--window", "1\xD7" "2"}, {"\xD7"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.arguments.window->height, 2);
}

// Started by a browser in the game's place: its raw command line after its own name, by
// the launcher's own rule, and its own folder.
TEST(BrowsersCommandLineTest, IsTakenExactlyWithTheProgramsFolder) {
    // No words at all, or a first word that begins with '+', count as a start in the game's place.
    // A first word "--" or an option of the tool's own does not, and neither does one empty word,
    // which is not the same as none.
    EXPECT_TRUE(started_as_the_game({}));
    EXPECT_TRUE(started_as_the_game({"+joinServer", "1"}));
    EXPECT_FALSE(started_as_the_game({"--", "+joinServer"}));
    EXPECT_FALSE(started_as_the_game({""}));
    EXPECT_FALSE(started_as_the_game({"--dir", "x"}));
    // Pairs of a raw command line and the input expected from it. Quotes and double blanks after
    // the program's name must survive, unlike in the joined words of GoodArgumentsTest, while the
    // blanks or tabs right after the name are dropped.
    const std::pair<std::string, std::string> cases[] = {
        {"\"C:\\Games\\My Game\\korvel-explain.exe\" +joinServer 1.2.3.4 +password \"a b\"  +x",
         "+joinServer 1.2.3.4 +password \"a b\"  +x"},
        {"C:\\Games\\Game\\korvel-explain.exe\t\t+port 1", "+port 1"},
        {"\"C:\\Games\\My Game\\korvel-explain.exe\"", ""},
        {"korvel-explain +password 'ab+cd'", "+password 'ab+cd'"},
    };
    for (const auto& [command_line, input] : cases) {
        // A new fake for each pair, so nothing set for one command line carries over to the next.
        testing::FakePlatform reality;
        reality.command_line = command_line;
        reality.module_path = "C:\\Games\\My Game\\korvel-explain.exe";
        Arguments arguments;
        // Stands for the input that was joined from the words. It must be replaced even when the
        // command line holds nothing after the name, as in the third pair, where "" is expected.
        arguments.input = "joined again";
        ASSERT_TRUE(take_browsers_command_line(reality, arguments)) << command_line;
        EXPECT_EQ(arguments.input, input) << command_line;
        // The folder comes from the module's path and not from the command line: the second pair
        // names C:\Games\Game, yet My Game is expected. The backslash at the end is kept.
        EXPECT_EQ(arguments.folder, "C:\\Games\\My Game\\");
    }
    // Without a path of its own (Linux) the arguments stand.
    testing::FakePlatform no_module;
    // A module handle of 0 means there is no path to take a folder from. The call must then return
    // false and change neither the input nor the folder, which stays at its default ".".
    no_module.module = 0;
    Arguments arguments;
    arguments.input = "+port 1";
    EXPECT_FALSE(take_browsers_command_line(no_module, arguments));
    EXPECT_EQ(arguments.input, "+port 1");
    EXPECT_EQ(arguments.folder, ".");
    testing::FakePlatform no_folder;
    // A path without any folder in it is refused as well, since no folder can be cut from it.
    no_folder.module_path = "korvel-explain.exe";
    EXPECT_FALSE(take_browsers_command_line(no_folder, arguments));
}

// Runs over both values of the host flag, because two passages depend on it: the advice about the
// browser's game executable belongs to false, Wine's defaults belong to true.
TEST(UsageTest, NamesEveryOptionAndTheMasking) {
    for (bool host : {false, true}) {
        const std::string text = usage(host);
        EXPECT_EQ(text.find("so is it shown"), std::string::npos);
        EXPECT_NE(text.find("outer size"), std::string::npos);
        EXPECT_NE(text.find("the game's picture"), std::string::npos);
        // Compares whether the passage was found with !host, so it fails both when the text is
        // missing and when it turns up on the wrong side.
        EXPECT_EQ(text.find("set the browser's game executable to") != std::string::npos, !host);
        // The cast matters where char is signed: a byte such as 0xE3 would be negative there and
        // pass as smaller than 0x80.
        for (char c : text) EXPECT_LT(static_cast<unsigned char>(c), 0x80);  // any code page shows it
        // The last entry has two blanks after the dashes so that it finds the line of "--" itself;
        // bare dashes would be found in "--dir" already.
        for (const char* option : {"--dir", "--exe", "--window", "--client", "--caps-lock", "--show-secrets",
                                   "--verbose", "--picture", "--help", "--version", "/?", "--  "}) {
            EXPECT_NE(text.find(option), std::string::npos) << option;
        }
        EXPECT_NE(text.find("+playerPassword"), std::string::npos);
        EXPECT_NE(text.find("USER_PASSWORD"), std::string::npos);
        EXPECT_EQ(text.find("Wine's defaults") != std::string::npos, host);
    }
}

// Every option's words begin at one console column, 22, in either language, also where the
// option's name holds wide characters (--dir ゲームフォルダー, --exe ファイル名): on the option's
// line, or on the next one where the name reaches that column, and on each line the console
// breaks them into, at 80 and at 120 columns.
TEST(UsageTest, TheOptionsWordsLineUpInConsoleColumnsInEitherLanguage) {
    constexpr std::size_t kColumn = 22;
    // Kept in a variable for the whole test because the loop below holds a pointer to it.
    const tools::Messages japanese = tools::Messages(tools::Language::Japanese);
    for (const bool host : {false, true}) {
        for (const tools::Messages* say : {&tools::english(), &japanese}) {
            for (const std::size_t width : {std::size_t{0}, std::size_t{80}, std::size_t{120}}) {
                const std::string text = tools::wrapped_tool_text(usage(host, say), width);
                const testing::OptionLines lines = testing::option_lines_of(text);
                for (const auto& [line, column] : lines.words) EXPECT_EQ(column, kColumn) << width << " columns: " << line;
                // Keeps the loop above from passing on nothing: had no option line been
                // recognised, there would be no column to compare. The number has to follow when
                // the usage text gains or loses an option.
                EXPECT_EQ(lines.options, 13) << text;
            }
        }
    }
}

// --dir beside the wide command line: a name the code page held is "", one it could not hold
// (Ü under code page 932, which main gets as U) comes as it was given, and nothing tells
// without the wide line.
TEST(FolderBeyondTheCodePageTest, IsToldByTheWideCommandLine) {
    // Plays the system's side: held lists the character beyond ASCII that the code page can hold,
    // and line is the command line as the system has it in UTF-16.
    testing::FakeWideCommandLine wide;
    wide.held = u"\u30B2";
    wide.line = u"korvel-explain.exe --dir C:\\G\\\u00DCber";
    // The narrow words say Uber and the wide line says Über. Since Ü is not in held, the name from
    // the wide line must come back, in UTF-8.
    EXPECT_EQ(parse_arguments({"--dir", "C:\\G\\Uber"}, {kUtf8MultiplicationSign}, nullptr,
                              tools::system_code_page(), &wide)
                  .arguments.folder_beyond_code_page,
              std::optional<std::string>("C:\\G\\\xC3\x9C" "ber"));
    wide.line = u"korvel-explain.exe --dir C:\\G\\Plain";
    // The name is plain ASCII and lost nothing, so the answer is "", which says that the question
    // was settled.
    EXPECT_EQ(parse_arguments({"--dir", "C:\\G\\Plain"}, {kUtf8MultiplicationSign}, nullptr,
                              tools::system_code_page(), &wide)
                  .arguments.folder_beyond_code_page,
              std::optional<std::string>(""));
    // Without a wide line there is nothing to compare with, so the answer is nullopt and not "".
    EXPECT_EQ(parse_arguments({"--dir", "C:\\G\\Uber"}).arguments.folder_beyond_code_page, std::nullopt);
}

}  // namespace
}  // namespace korvel::explain
