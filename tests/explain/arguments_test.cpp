// korvel-explain's command line: what it takes, and what it refuses with a message.
#include "explain/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvel::explain {
namespace {

using Words = std::vector<std::string>;

struct GoodCase {
    const char* name;
    Words arguments;
    std::string folder;
    std::string launcher_name;
    std::string input;
    std::optional<GivenWindow> window;
    bool caps_lock;
    bool show_secrets;
    bool help;
};

class GoodArgumentsTest : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodArgumentsTest, AreTaken) {
    const GoodCase& c = GetParam();
    const ParsedArguments parsed = parse_arguments(c.arguments);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const Arguments& a = parsed.arguments;
    EXPECT_EQ(a.folder, c.folder);
    EXPECT_EQ(a.launcher_name, c.launcher_name);
    EXPECT_EQ(a.input, c.input);
    ASSERT_EQ(a.window.has_value(), c.window.has_value());
    if (c.window) {
        EXPECT_EQ(a.window->width, c.window->width);
        EXPECT_EQ(a.window->height, c.window->height);
        EXPECT_EQ(a.window->x, c.window->x);
        EXPECT_EQ(a.window->y, c.window->y);
        EXPECT_EQ(a.window->caption, c.window->caption);
    }
    EXPECT_EQ(a.caps_lock, c.caps_lock);
    EXPECT_EQ(a.show_secrets, c.show_secrets);
    EXPECT_EQ(a.help, c.help);
}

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
        GoodCase{"ShortHelp", {"-h"}, ".", "korvel.exe", "", std::nullopt, false, false, true}),
    [](const ::testing::TestParamInfo<GoodCase>& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    Words arguments;
    const char* error;  // the start of the message
};

class BadArgumentsTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadArgumentsTest, AreRefusedWithAMessage) {
    const BadCase& c = GetParam();
    const ParsedArguments parsed = parse_arguments(c.arguments);
    EXPECT_FALSE(parsed.ok);
    EXPECT_EQ(parsed.error.substr(0, std::string(c.error).size()), c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadArgumentsTest,
    ::testing::Values(
        BadCase{"UnknownOption", {"--verbose"}, "unknown option --verbose (the game's options go after --)"},
        BadCase{"GameOptionWithoutPlus", {"joinServer", "1"}, "unknown option joinServer"},
        BadCase{"DirWithoutValue", {"--dir"}, "--dir needs a value"},
        BadCase{"EmptyDir", {"--dir", ""}, "--dir needs a folder"},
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

TEST(UsageTest, NamesEveryOptionAndTheMasking) {
    for (bool host : {false, true}) {
        const std::string text = usage(host);
        for (const char* option : {"--dir", "--exe", "--window", "--caps-lock", "--show-secrets", "--help", "--  "}) {
            EXPECT_NE(text.find(option), std::string::npos) << option;
        }
        EXPECT_NE(text.find("+playerPassword"), std::string::npos);
        EXPECT_NE(text.find("USER_PASSWORD"), std::string::npos);
        EXPECT_EQ(text.find("Wine's defaults") != std::string::npos, host);
    }
}

}  // namespace
}  // namespace korvel::explain
