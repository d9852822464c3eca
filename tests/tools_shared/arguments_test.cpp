// The one rule by which korvel-explain and korvel-calibrate read their command lines: each row
// is a command line, read by a tool with and without the game's options.
#include "tools_shared/arguments.h"


#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvel::tools {
namespace {

using Words = std::vector<std::string>;

const std::vector<OptionRule> kRules = {{"--dir", Message::value_folder, true}, {"--size", Message::value_size}, {"--flag"}};

// An option as "name=value", or the name alone for a flag.
Words options_of(const CommandLine& line) {
    Words words;
    for (const GivenOption& option : line.options) {
        words.push_back(option.value.empty() ? option.name : option.name + "=" + option.value);
    }
    return words;
}

struct ReadCase {
    const char* name;
    bool game_options;  // read by a tool that takes them
    Words arguments;
    const char* error;  // empty: read
    Words options;
    Words rest;
    bool help = false;
    bool version = false;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class ReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTest, FollowsTheOneRule) {
    const ReadCase& c = GetParam();
    const CommandLine line = read_command_line(c.arguments, kRules, c.game_options);
    EXPECT_EQ(line.error, c.error);
    EXPECT_EQ(line.ok, std::string(c.error).empty());
    EXPECT_EQ(options_of(line), c.options);
    EXPECT_EQ(line.game_options, c.rest);
    EXPECT_EQ(line.help, c.help);
    EXPECT_EQ(line.version, c.version);
}

const char* const kGameTail = " (the game's options begin with '+', or go after --)";

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ReadTest,
    ::testing::Values(
        ReadCase{"Nothing", false, {}, "", {}, {}},
        ReadCase{"InOrder", false, {"--flag", "--dir", "a b", "--size", "1x2"}, "", {"--flag", "--dir=a b", "--size=1x2"}, {}},
        ReadCase{"EveryHelp", false, {"--help", "-h", "/?"}, "", {}, {}, true},
        ReadCase{"Version", true, {"--version", "+x"}, "", {}, {"+x"}, false, true},
        ReadCase{"FlagTwice", false, {"--flag", "--flag"}, "", {"--flag", "--flag"}, {}},
        ReadCase{"ValueTwice", false, {"--dir", "a", "--dir", "a"}, "--dir is given twice", {}, {}},
        ReadCase{"NoValue", false, {"--dir"}, "--dir needs a value: a folder after it", {}, {}},
        ReadCase{"OptionForAValue", false, {"--size", "--flag"},
                 "--size needs a size after it, but --flag follows: give the value right after --size", {}, {}},
        ReadCase{"SingleDashValue", false, {"--size", "-1x2"}, "", {"--size=-1x2"}, {}},
        ReadCase{"PlusValueWithoutGameOptions", false, {"--dir", "+a"}, "", {"--dir=+a"}, {}},
        ReadCase{"PlusValueWithGameOptions", true, {"--dir", "+a"},
                 "--dir needs a folder after it, but +a follows: give the value right after --dir", {}, {}},
        ReadCase{"NameWithABlank", false, {"--dir", "My", "Game"},
                 "--dir takes one value, and Game follows My: a name with blanks goes in double quotes, such as "
                 "--dir \"My Game\"",
                 {}, {}},
        ReadCase{"WordAfterASize", false, {"--size", "1x2", "3"}, "unknown option 3", {}, {}},
        ReadCase{"WordAfterAFlag", true, {"--flag", "x"}, "unknown option x (the game's options begin with '+', or go after --)",
                 {}, {}},
        ReadCase{"Unknown", false, {"--bogus"}, "unknown option --bogus", {}, {}},
        ReadCase{"DashesWithoutGameOptions", false, {"--"}, "unknown option --", {}, {}},
        ReadCase{"DashesStartTheGameOptions", true, {"--flag", "--", "--dir", "x"}, "", {"--flag"}, {"--dir", "x"}},
        ReadCase{"PlusStartsTheGameOptions", true, {"+a", "--flag"}, "", {}, {"+a", "--flag"}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(ReadTest, UnknownNamesTheGameOptionsOnlyWhereTheyAreTaken) {
    EXPECT_EQ(read_command_line({"-x"}, kRules, true).error, std::string("unknown option -x") + kGameTail);
    EXPECT_EQ(read_command_line({"-x"}, kRules, false).error, "unknown option -x");
}

TEST(MessagesTest, HaveOneFormForBothTools) {
    EXPECT_EQ(bad_arguments_text("korvel-calibrate", "--dir is given twice"),
              "korvel-calibrate: --dir is given twice\n(korvel-calibrate --help shows how to use it)\n");
    EXPECT_EQ(version_text("korvel-explain"), std::string("korvel-explain ") + KORVEL_VERSION + "\n");
    EXPECT_EQ(help_and_version_usage(18),
              "  --help, -h, /?  show this help\n"
              "  --version       show the program's name and version\n"
              "  --lang ja|en    the language of what it prints: ja (Japanese) or en (English);\n"
              "                  default: the user's (Windows: the display language; Linux: LANG)\n");
}

struct LanguageCase {
    const char* name;
    Words arguments;
    const char* error;     // empty: read
    const char* language;  // as read
    const char* given;     // what given_language finds first
};

TEST(ReadTest, LangBelongsToEveryTool) {
    const LanguageCase cases[] = {
        {"Japanese", {"--lang", "ja", "--flag"}, "", "ja", "ja"},
        {"English", {"--flag", "--lang", "en"}, "", "en", "en"},
        // Letter case aside, as a player may type it.
        {"UpperCase", {"--lang", "JA"}, "", "ja", "ja"},
        {"MixedCase", {"--lang", "En"}, "", "en", "en"},
        {"OtherValue", {"--lang", "de"}, "--lang takes ja (Japanese) or en (English), not de", "", ""},
        {"NoValue", {"--lang"}, "--lang needs a value: ja or en after it", "", ""},
        {"EmptyValue", {"--lang", ""}, "--lang needs a value: ja or en after it", "", ""},
        {"Twice", {"--lang", "ja", "--lang", "en"}, "--lang is given twice", "", "ja"},
        {"AmongTheGameOptions", {"+x", "--lang", "ja"}, "", "", ""},
        {"BeforeABadOption", {"--lang", "ja", "--bad"}, "unknown option --bad (the game's options begin with '+', or go after --)", "", "ja"},
    };
    for (const LanguageCase& c : cases) {
        const CommandLine line = read_command_line(c.arguments, kRules, true);
        EXPECT_EQ(line.error, c.error) << c.name;
        if (line.ok) EXPECT_EQ(line.language, c.language) << c.name;
        EXPECT_TRUE(options_of(line).size() <= 1) << c.name;
        EXPECT_EQ(given_language(c.arguments, true), c.given) << c.name;
    }
}

TEST(ReadTest, ErrorsInTheChosenLanguage) {
    const Messages ja(Language::Japanese);
    EXPECT_EQ(read_command_line({"--dir", "--flag"}, kRules, false, &ja).error,
              "--dir の後には" + std::string("フォルダー") + "が必要ですが、--flag が続いています。値は --dir のすぐ後に書いてください");
    EXPECT_EQ(bad_arguments_text("korvel-explain", "x", &ja), "korvel-explain: x\n（使い方は korvel-explain --help で表示できます）\n");
}

}  // namespace
}  // namespace korvel::tools
