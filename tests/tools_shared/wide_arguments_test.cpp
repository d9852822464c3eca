// The tools' arguments held against the wide command line, on the recording fake of it: the
// C runtime's split of the wide line, and whether the ANSI code page held an argument.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/tools/wide_command_line.h"
#include "tools_shared/fake_wide_command_line.h"
#include "tools_shared/wide_arguments.h"

namespace korvel::tools {
namespace {

using korvel::testing::FakeWideCommandLine;

struct SplitCase {
    const char* name;
    std::u16string line;
    std::vector<std::u16string> arguments;
};

class WideSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(WideSplit, AsTheCRuntimeSplitsIt) { EXPECT_EQ(wide_arguments(GetParam().line), GetParam().arguments); }

INSTANTIATE_TEST_SUITE_P(
    Lines, WideSplit,
    ::testing::Values(SplitCase{"NameAlone", u"\"C:\\My Games\\k.exe\"", {}},
                      SplitCase{"BlanksAndTabs", u"k.exe  --dir\t\u00DCber ", {u"--dir", u"\u00DCber"}},
                      SplitCase{"QuotedBlanks", u"\"C:\\a b\\k.exe\" --dir \"C:\\G\\My \u00DCber\"",
                                {u"--dir", u"C:\\G\\My \u00DCber"}},
                      SplitCase{"BackslashesBeforeAQuote", u"k.exe \"C:\\G\\\\\" a\\\\\\\"b c\\d",
                                {u"C:\\G\\", u"a\\\"b", u"c\\d"}},
                      SplitCase{"TwoQuotesInsideQuoting", u"k.exe \"a\"\"b\" \"\"", {u"a\"b", u""}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

struct HeldCase {
    const char* name;
    std::u16string line;
    std::u16string held;                    // beyond ASCII, what the code page holds
    std::vector<std::string> arguments;     // main's (ANSI)
    std::string value;
    std::optional<std::string> expected;
    std::map<std::string, int> fail_at = {};
};

// Code page 932's ゲーム, as the fake holds it.
const std::u16string k932 = u"\u30B2\u30FC\u30E0";

class WideHeld : public ::testing::TestWithParam<HeldCase> {};

TEST_P(WideHeld, TellsWhetherTheCodePageHeldTheArgument) {
    const HeldCase& c = GetParam();
    FakeWideCommandLine system;
    system.line = c.line;
    system.held = c.held;
    system.fail_at = c.fail_at;
    EXPECT_EQ(beyond_code_page(system, c.arguments, c.value), c.expected);
    EXPECT_EQ(system.calls.front(), "GetCommandLineW");
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, WideHeld,
    ::testing::Values(
        HeldCase{"AnAsciiFolder", u"k.exe --dir C:\\G\\Plain", FakeWideCommandLine::code_page_1252(),
                 {"--dir", "C:\\G\\Plain"}, "C:\\G\\Plain", std::string()},
        HeldCase{"ACharacterCodePage932Holds", u"k.exe --dir C:\\G\\" + k932, k932,
                 {"--dir", "C:\\G\\\x83\x51\x81\x5B\x83\x80"}, "C:\\G\\\x83\x51\x81\x5B\x83\x80", std::string()},
        HeldCase{"ACharacterCodePage1252Holds", u"k.exe --dir C:\\G\\Caf\u00E9", FakeWideCommandLine::code_page_1252(),
                 {"--dir", "C:\\G\\Caf\xE9"}, "C:\\G\\Caf\xE9", std::string()},
        // Best fit: Ü arrives as U, no '?' in it.
        HeldCase{"UmlautUnderCodePage932", u"k.exe --dir C:\\G\\\u00DCber", k932, {"--dir", "C:\\G\\Uber"},
                 "C:\\G\\Uber", std::string("C:\\G\\\xC3\x9C" "ber")},
        HeldCase{"UmlautAfterAnEqualsSign", u"k.exe --dir=C:\\G\\\u00DCber", k932, {"--dir=C:\\G\\Uber"},
                 "C:\\G\\Uber", std::string("C:\\G\\\xC3\x9C" "ber")},
        // A '?' given is a '?', held by the code page.
        HeldCase{"AQuestionMarkUnderCodePage1252", u"k.exe --dir C:\\G\\Why?", FakeWideCommandLine::code_page_1252(),
                 {"--dir", "C:\\G\\Why?"}, "C:\\G\\Why?", std::string()},
        HeldCase{"ACharacterCodePage1252Lacks", u"k.exe --dir C:\\G\\" + k932, FakeWideCommandLine::code_page_1252(),
                 {"--dir", "C:\\G\\???"}, "C:\\G\\???", std::string("C:\\G\\\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0")},
        // Nothing tells: no wide line (Linux), another count, a failed call.
        HeldCase{"NoWideLine", u"", k932, {"--dir", "C:\\G\\Uber"}, "C:\\G\\Uber", std::nullopt},
        HeldCase{"AnotherCount", u"k.exe --dir \"C:\\G\\\u00DCber\" x", k932, {"--dir", "C:\\G\\Uber"}, "C:\\G\\Uber",
                 std::nullopt},
        HeldCase{"TheConversionFails", u"k.exe --dir C:\\G\\\u00DCber", k932, {"--dir", "C:\\G\\Uber"},
                 "C:\\G\\Uber", std::nullopt, {{"WideCharToMultiByte", 1}}},
        HeldCase{"TheLineFails", u"k.exe --dir C:\\G\\\u00DCber", k932, {"--dir", "C:\\G\\Uber"}, "C:\\G\\Uber",
                 std::nullopt, {{"GetCommandLineW", 1}}}),
    [](const ::testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

#ifndef _WIN32
// Linux: the arguments are the command line itself, in UTF-8; nothing is lost, nothing tells.
TEST(WideCommandLineOnLinux, HasNoneAndHoldsEveryCharacter) {
    WideCommandLine& system = this_wide_command_line();
    EXPECT_EQ(system.command_line(), u"");
    bool held = false;
    EXPECT_TRUE(system.held_by_code_page(u"C:\\G\\\u00DCber", held));
    EXPECT_TRUE(held);
    EXPECT_EQ(beyond_code_page(system, {"--dir", "\xC3\x9C" "ber"}, "\xC3\x9C" "ber"), std::nullopt);
}
#endif

}  // namespace
}  // namespace korvel::tools
