// korvel-calibrate's command line.
#include <gtest/gtest.h>

#include "calibrate/arguments.h"
#include "calibrate/messages.h"
#include "common/option_columns.h"
#include "tools_shared/console_text.h"

namespace korvel::calibrate {
namespace {

struct ArgumentsCase {
    const char* name;
    std::vector<std::string> arguments;
    bool ok;
    Arguments expected;
    const char* error;
};

void PrintTo(const ArgumentsCase& c, std::ostream* out) { *out << c.name; }

Arguments with(std::string folder, std::string section, bool write, bool help = false, std::string picture = "") {
    Arguments arguments;
    arguments.picture = std::move(picture);
    arguments.folder = std::move(folder);
    arguments.section = std::move(section);
    arguments.write = write;
    arguments.help = help;
    return arguments;
}

class ArgumentsTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(ArgumentsTest, Parses) {
    const ArgumentsCase& c = GetParam();
    const ParsedArguments parsed = parse_arguments(c.arguments);
    EXPECT_EQ(parsed.ok, c.ok);
    EXPECT_EQ(parsed.error, c.error);
    if (!c.ok) return;
    EXPECT_EQ(parsed.arguments.folder, c.expected.folder);
    EXPECT_EQ(parsed.arguments.section, c.expected.section);
    EXPECT_EQ(parsed.arguments.write, c.expected.write);
    EXPECT_EQ(parsed.arguments.help, c.expected.help);
    EXPECT_EQ(parsed.arguments.picture, c.expected.picture);
    EXPECT_FALSE(parsed.arguments.version);
}

TEST(Arguments, VersionIsAskedFor) {
    const ParsedArguments parsed = parse_arguments({"--version", "--dir", "x"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_TRUE(parsed.arguments.version);
    EXPECT_FALSE(parsed.arguments.help);
    EXPECT_NE(usage().find("  --version       show the program's name and version\n"), std::string::npos);
    EXPECT_NE(usage().find("  --picture FILE  also write FILE: one web page"), std::string::npos) << usage();
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ArgumentsTest,
    ::testing::Values(
        ArgumentsCase{"None", {}, true, with("", "", false), ""},
        ArgumentsCase{"All", {"--dir", "C:\\Games\\Game", "--section", "Mine 1", "--write"}, true,
                      with("C:\\Games\\Game", "Mine 1", true), ""},
        ArgumentsCase{"Help", {"--help"}, true, with("", "", false, true), ""},
        ArgumentsCase{"QuestionMark", {"/?"}, true, with("", "", false, true), ""},
        ArgumentsCase{"ShortHelp", {"-h"}, true, with("", "", false, true), ""},
        ArgumentsCase{"Picture", {"--picture", "C:\\Temp\\presses.html", "--write"}, true,
                      with("", "", true, false, "C:\\Temp\\presses.html"), ""},
        ArgumentsCase{"EmptyPicture", {"--picture", ""}, false, {}, "--picture needs a file name"},
        ArgumentsCase{"PictureTwice", {"--picture", "a", "--picture", "b"}, false, {}, "--picture is given twice"},
        ArgumentsCase{"PictureWithoutValue", {"--picture"}, false, {}, "--picture needs a value: a file name after it"},
        ArgumentsCase{"WriteTwiceIsWrite", {"--write", "--write"}, true, with("", "", true), ""},
        ArgumentsCase{"DirWithoutValue", {"--dir"}, false, {}, "--dir needs a value: a folder after it"},
        // The tools' one rule: a value that begins with -- is an option, so the value is missing.
        ArgumentsCase{"DirFollowedByAnOption", {"--dir", "--write"}, false, {},
                      "--dir needs a folder after it, but --write follows: give the value right after --dir"},
        ArgumentsCase{"SectionFollowedByAnOption", {"--section", "--dir", "x"}, false, {},
                      "--section needs a section name after it, but --dir follows: give the value right after "
                      "--section"},
        ArgumentsCase{"DirWithABlankUnquoted", {"--dir", "C:\\Games\\My", "Game"}, false, {},
                      "--dir takes one value, and Game follows C:\\Games\\My: a name with blanks goes in double "
                      "quotes, such as --dir \"C:\\Games\\My Game\""},
        ArgumentsCase{"SectionTwice", {"--section", "a", "--section", "b"}, false, {}, "--section is given twice"},
        ArgumentsCase{"EmptyDir", {"--dir", ""}, false, {}, "--dir needs a folder"},
        ArgumentsCase{"DirTwice", {"--dir", "a", "--dir", "b"}, false, {}, "--dir is given twice"},
        ArgumentsCase{"Unknown", {"--writ"}, false, {}, "unknown option --writ"},
        ArgumentsCase{"NoGameOptions", {"+joinServer", "1"}, false, {}, "unknown option +joinServer"},
        ArgumentsCase{"SectionWithBracket", {"--section", "a]b"}, false, {},
                      "--section a]b: the section name holds one of [ ] \" '"},
        ArgumentsCase{"SectionWithQuotes", {"--section", "\"a\""}, false, {},
                      "--section \"a\": the section name holds one of [ ] \" '"},
        ArgumentsCase{"SectionLikeAComment", {"--section", ";a"}, false, {},
                      "--section ;a: the section name begins with ; or #, which would make it a comment"},
        ArgumentsCase{"SectionWithOuterBlank", {"--section", "a "}, false, {},
                      "--section a : the section name begins or ends with a blank"},
        ArgumentsCase{"SectionWithTab", {"--section", "a\tb"}, false, {},
                      "--section a\\x09b: the section name is not all printable ASCII: only letters a to z, digits "
                      "and ASCII signs can stand in it"}),
    [](const ::testing::TestParamInfo<ArgumentsCase>& info) { return std::string(info.param.name); });

TEST(SectionName, NinetyNineCharactersAreTheMost) {
    std::string error;
    EXPECT_TRUE(valid_section_name(std::string(99, 'a'), error));
    EXPECT_FALSE(valid_section_name(std::string(100, 'a'), error));
    EXPECT_EQ(error, "--section " + std::string(100, 'a') + ": the section name is longer than 99 characters");
    EXPECT_FALSE(valid_section_name("", error));
    EXPECT_EQ(error, "--section : the section name is empty");
}

// The help lists all eight clicks under a heading, each with what it is for and what korvel
// does after the clicks that are followed by more than the next click, as the quick join's step
// table has it, and says which launcher it serves.
TEST(Usage, NamesEveryStepWhatFollowsAndTheLauncherItServes) {
    const std::string text = usage();
    EXPECT_NE(text.find("seen at all: it neither counts nor stops the run.\n\nThe eight clicks, in order (and what "
                        "korvel does after a click besides the next one):\n"
                        "  step 0  the multiplayer entry of the menu bar along the top of the game's screen; after it "
                        "korvel waits SEQ_INTERVAL 1 more time\n"
                        "  step 1  any other entry of that menu bar to its right (which one does not matter: step 2 "
                        "goes back to the multiplayer entry)\n"
                        "  step 2  the multiplayer entry again, at the same point as step 0\n"
                        "  step 3  the button at the left of the multiplayer page that opens the box for joining a "
                        "server by its address\n"
                        "  step 4  the address field of that box; after it korvel empties the field and types the "
                        "server's address (the host of +joinServer)\n"
                        "  step 5  the port field; after it korvel empties the field and types the port (+port, or "
                        "the one in +joinServer)\n"
                        "  step 6  the password field; after it korvel empties the field and types the password\n"
                        "  step 7  the button below the fields that joins the server: the last click (the join)\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("korvel-calibrate serves korvel.exe by that name only"), std::string::npos) << text;
}

// The options' words begin at one console column in either language, on their first line
// after the label and on every further line, with the labels' wide characters counted as two.
TEST(Usage, TheOptionsWordsLineUpInConsoleColumnsInEitherLanguage) {
    struct UsageCase {
        tools::Language language;
        std::size_t column;
        const char* first_line;
    };
    const UsageCase cases[] = {
        {tools::Language::English, 18,
         "  --dir FOLDER    the game folder with korvel.exe and korvel.ini (default: the\n"},
        {tools::Language::Japanese, 20,
         "  --dir \xE3\x83\x95\xE3\x82\xA9\xE3\x83\xAB\xE3\x83\x80\xE3\x83\xBC  korvel.exe"},  // フォルダー
    };
    // As written, and as the console breaks it at 80 and at 120 columns.
    for (const UsageCase& c : cases) for (const std::size_t width : {std::size_t{0}, std::size_t{80}, std::size_t{120}}) {
        const tools::Messages say = tools::Messages(c.language);
        const std::string text = tools::wrapped_tool_text(usage(&say), width);
        if (width == 0) EXPECT_NE(text.find(c.first_line), std::string::npos) << text;
        const testing::OptionLines lines = testing::option_lines_of(text);
        for (const auto& [line, column] : lines.words) EXPECT_EQ(column, c.column) << width << " columns: " << line;
        EXPECT_EQ(lines.options, 7) << text;
    }
}

}  // namespace
}  // namespace korvel::calibrate
