#include "launch/game_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fake_platform.h"

namespace korvel {
namespace {

constexpr const char* kFolder = "C:\\Games\\Game\\";

Login login_of(const char* name, const char* password) {
    Login login;
    copy_text(login.user_name, sizeof login.user_name, name);
    copy_text(login.user_password, sizeof login.user_password, password);
    return login;
}

struct RewriteCase {
    const char* name;
    const char* input;
    const char* user_name;
    const char* user_password;
    const char* extra_arguments;
    friend void PrintTo(const RewriteCase& c, std::ostream* os) { *os << c.name; }
};

class RewriteTest : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(RewriteTest, BuildsTheExtraArgumentsAndTheGameCommandLine) {
    const RewriteCase& c = GetParam();
    GameCommand command;
    ASSERT_TRUE(rewrite(c.input, login_of(c.user_name, c.user_password), kFolder, command));
    EXPECT_EQ(std::string(command.extra_arguments), c.extra_arguments);
    EXPECT_EQ(std::string(command.command_line), std::string("\"C:\\Games\\Game\\BF2.exe\" ") + c.extra_arguments);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewriteTest,
    ::testing::Values(
        RewriteCase{"StoredNameAndPortForceRestart", "+joinServer 10.0.0.5 +port 777 +menu 1", "Rookie", "",
                    "+menu 1 +restart 1 +joinServer 10.0.0.5 +port 777 +playerName Rookie"},
        RewriteCase{"BrowserExample", "+joinServer 10.0.0.5 +port 16567", "Rookie", "",
                    "+restart 1 +joinServer 10.0.0.5 +port 16567 +playerName Rookie"},
        RewriteCase{"EmptyInputOnlyLogin", "", "", "", ""},
        RewriteCase{"EmptyInputWithStoredLogin", "", "Rookie", "pw", "+playerName Rookie +playerPassword pw"},
        RewriteCase{"RestartWithValueWrittenOnceAsOne", "+restart 0 +port 1", "", "", "+restart 1 +port 1"},
        RewriteCase{"BareRestart", "+restart", "", "", "+restart 1"},
        RewriteCase{"RestartGivenTwice", "+restart 0 +restart 5", "", "", "+restart 1"},
        RewriteCase{"BarePortIsOne", "+port", "", "", "+port 1"},
        RewriteCase{"PrefixMatchWithoutWordBoundary", "+portal 5", "", "", "+port al 5"},
        RewriteCase{"LaterFieldReplacesEarlier", "+port 1 +port 2", "", "", "+port 2"},
        RewriteCase{"PlusInsideValueSplitsIt", "+password ab+cd", "", "", "+cd +password ab"},
        RewriteCase{"CallerNameWinsStoredPasswordStillUsed", "+playerName Me", "Stored", "spw",
                    "+playerName Me +playerPassword spw"},
        RewriteCase{"CallerPasswordWinsStoredNameStillUsed", "+playerPassword cpw", "Stored", "spw",
                    "+playerName Stored +playerPassword cpw"},
        RewriteCase{"CallerNameAndPortForceRestart", "+playerName Me +port 9", "", "",
                    "+restart 1 +port 9 +playerName Me"},
        RewriteCase{"UnknownOptionsKeepOrderAndInnerBlanks", "+zeta 1 +alpha   2  +menu", "", "",
                    "+zeta 1 +alpha   2 +menu"},
        RewriteCase{"TextBeforeFirstPlusIsAField", "joinServer 10.0.0.5 +port 777", "", "",
                    "+joinServer 10.0.0.5 +port 777"},
        RewriteCase{"UnknownTextBeforeFirstPlus", "foo +menu 1", "", "", "+foo +menu 1"},
        RewriteCase{"BlankFieldSkipped", "+ +port 1", "", "", "+port 1"},
        RewriteCase{"TabsAndLineEndsAroundFieldsTrimmed", "+\t\r\nport \t 1\r\n", "", "", "+port 1"},
        RewriteCase{"QuotedPasswordKeepsQuotes", "+password \"a b\"", "", "", "+password \"a b\""},
        RewriteCase{"StoredNameWithBlankUnquoted", "+port 1", "Big Rookie", "",
                    "+restart 1 +port 1 +playerName Big Rookie"},
        RewriteCase{"BarePlayerNameBeatsStoredName", "+playerName", "Rookie", "", "+playerName 1"},
        RewriteCase{"OptionNamesAreCaseSensitive", "+JoinServer 1.2.3.4", "", "", "+JoinServer 1.2.3.4"},
        RewriteCase{"AllSlotsInTableOrder", "+playerPassword pp +playerName pn +password p +port 1 +joinServer j",
                    "", "", "+restart 1 +joinServer j +port 1 +password p +playerName pn +playerPassword pp"},
        RewriteCase{"StoredNameWithoutPortNoRestart", "+joinServer j", "Rookie", "",
                    "+joinServer j +playerName Rookie"}),
    [](const ::testing::TestParamInfo<RewriteCase>& info) { return std::string(info.param.name); });

TEST(RewriteSlotsTest, FillsTheSlotsTheDriverReads) {
    GameCommand command;
    ASSERT_TRUE(rewrite("+joinServer 1.2.3.4 +port 16567 +password \"x y\" +restart", Login{}, kFolder, command));
    EXPECT_STREQ(command.options.value[kSlotJoinServer], "1.2.3.4");
    EXPECT_STREQ(command.options.value[kSlotPort], "16567");
    EXPECT_STREQ(command.options.value[kSlotPassword], "\"x y\"");
    EXPECT_STREQ(command.options.value[kSlotRestart], "1");
    EXPECT_STREQ(command.options.value[kSlotRestartMarker], "");
}

TEST(RewriteLimitsTest, TakesInputUpToTheLongestAndRefusesLonger) {
    // 1023 characters: the longest input; every field is an unknown option of its own.
    std::string longest;
    while (longest.size() + 3 <= kMaxInputLength) longest += "+ab";
    longest.resize(kMaxInputLength, 'c');
    GameCommand command;
    ASSERT_TRUE(rewrite(longest.c_str(), Login{}, kFolder, command));
    EXPECT_EQ(std::string(command.extra_arguments).size(), longest.size() + 340);  // a blank between pieces

    for (std::size_t length : {kMaxInputLength + 1, std::size_t{2048}, std::size_t{30000}}) {
        const std::string too_long = "+port 1 +menu " + std::string(length - 14, 'x');
        ASSERT_EQ(too_long.size(), length);
        EXPECT_FALSE(rewrite(too_long.c_str(), Login{}, kFolder, command)) << length;
    }
}

TEST(RewriteLimitsTest, ManyPlusSignsAndLongestValuesStayWithinTheBuffers) {
    GameCommand command;
    const std::string plus_signs(kMaxInputLength, '+');
    ASSERT_TRUE(rewrite(plus_signs.c_str(), Login{}, kFolder, command));
    EXPECT_STREQ(command.extra_arguments, "");

    // One value of the longest length in the slot, with the longest folder there is.
    const std::string value = "+password " + std::string(kMaxInputLength - 10, 'p');
    const std::string folder(kPathSize - 1 - 10, 'f');
    ASSERT_TRUE(rewrite(value.c_str(), login_of(std::string(99, 'n').c_str(), std::string(99, 'w').c_str()),
                        folder.c_str(), command));
    EXPECT_EQ(std::string(command.options.value[kSlotPassword]), std::string(kMaxInputLength - 10, 'p'));
    EXPECT_LT(std::string(command.command_line).size(), kWorkSize);
}

// A value whose quoting would stay open at its end, as the game's C runtime reads it.
struct CheckCase {
    const char* name;
    const char* input;
    const char* user_name;
    const char* user_password;
    const char* extra_arguments;
    bool refuses_start;
    std::vector<int> open_slots;
    int open_pass_through;
    std::size_t first_open_pass_through_at;
    bool user_name_skipped;
    bool user_password_skipped;
    friend void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }
};

class QuotingCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(QuotingCheckTest, MarksOpenOptionsAndLeavesOpenStoredValuesOut) {
    const CheckCase& c = GetParam();
    GameCommand command;
    ASSERT_TRUE(rewrite(c.input, login_of(c.user_name, c.user_password), kFolder, command));
    EXPECT_EQ(std::string(command.extra_arguments), c.extra_arguments);
    const QuotingCheck& quoting = command.quoting;
    EXPECT_EQ(quoting.refuses_start(), c.refuses_start);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const bool expected = std::find(c.open_slots.begin(), c.open_slots.end(), slot) != c.open_slots.end();
        EXPECT_EQ(quoting.open_slot[slot], expected) << "slot " << slot;
    }
    EXPECT_EQ(quoting.open_pass_through, c.open_pass_through);
    if (c.open_pass_through > 0) EXPECT_EQ(quoting.first_open_pass_through_at, c.first_open_pass_through_at);
    EXPECT_EQ(quoting.user_name_skipped, c.user_name_skipped);
    EXPECT_EQ(quoting.user_password_skipped, c.user_password_skipped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuotingCheckTest,
    ::testing::Values(
        CheckCase{"BalancedPasswordAsBefore", "+joinServer 1.2.3.4 +password \"p w!\"", "Rookie", "acct",
                  "+joinServer 1.2.3.4 +password \"p w!\" +playerName Rookie +playerPassword acct", false, {}, 0, 0,
                  false, false},
        // The server password would take in the stored name and password.
        CheckCase{"LoneQuoteInPassword", "+password a\"b", "Rookie", "acct",
                  "+password a\"b +playerName Rookie +playerPassword acct", true, {kSlotPassword}, 0, 0, false,
                  false},
        CheckCase{"OpenQuoteSwallowingAJoin", "+joinServer 1.2.3.4 +password \"x +joinServer 6.6.6.6 +port 1", "", "",
                  "+joinServer 6.6.6.6 +port 1 +password \"x", true, {kSlotPassword}, 0, 0, false, false},
        CheckCase{"OpenServer", "+joinServer \"1.2.3.4", "", "", "+joinServer \"1.2.3.4", true, {kSlotJoinServer}, 0,
                  0, false, false},
        CheckCase{"OpenPortAndName", "+port 1\\\\\" +playerName \"me", "", "", "+restart 1 +port 1\\\\\" +playerName \"me",
                  true, {kSlotPort, kSlotPlayerName}, 0, 0, false, false},
        CheckCase{"OpenPlayerPassword", "+playerPassword x\"", "", "", "+playerPassword x\"", true,
                  {kSlotPlayerPassword}, 0, 0, false, false},
        CheckCase{"EscapedQuoteIsClosed", "+password a\\\"b", "", "", "+password a\\\"b", false, {}, 0, 0, false,
                  false},
        // An open restart value is never written: +restart 1 is.
        CheckCase{"OpenRestartValueNotWritten", "+restart \"x", "", "", "+restart 1", false, {}, 0, 0, false, false},
        CheckCase{"OpenPassThrough", "+menu 1 +mod \"x +port 5", "", "", "+menu 1 +mod \"x +port 5", true, {}, 1, 8,
                  false, false},
        CheckCase{"FirstOpenPassThroughAtTheStart", "+a\" +b +c\"", "", "", "+a\" +b +c\"", true, {}, 2, 0, false,
                  false},
        CheckCase{"BalancedPassThrough", "+mod \"a b\"", "", "", "+mod \"a b\"", false, {}, 0, 0, false, false},
        // Stored values that would stay open are left out; the rest of the launch goes on.
        CheckCase{"OpenStoredPassword", "+joinServer 1.2.3.4 +port 9", "Rookie", "ac\"ct",
                  "+restart 1 +joinServer 1.2.3.4 +port 9 +playerName Rookie", false, {}, 0, 0, false, true},
        CheckCase{"OpenStoredNameNoRestartForIt", "+joinServer 1.2.3.4 +port 9", "Roo\"kie", "acct",
                  "+joinServer 1.2.3.4 +port 9 +playerPassword acct", false, {}, 0, 0, true, false},
        CheckCase{"BothStoredOpen", "", "\"Rookie", "\\\\\"", "", false, {}, 0, 0, true, true},
        CheckCase{"BalancedStoredName", "", "\"Big Rookie\"", "a\\\"b", "+playerName \"Big Rookie\" +playerPassword a\\\"b",
                  false, {}, 0, 0, false, false},
        // A stored value the browser's own option replaces is not looked at.
        CheckCase{"OpenStoredNameNotNeeded", "+playerName Me", "Roo\"kie", "", "+playerName Me", false, {}, 0, 0,
                  false, false},
        CheckCase{"OpenBrowserAndStoredValues", "+password a\"b", "", "x\"", "+password a\"b", true, {kSlotPassword},
                  0, 0, false, true}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(StartGameTest, StartsTheCommandLineOnceAndIgnoresFailure) {
    testing::FakePlatform platform;
    platform.fail_call("CreateProcessA", 1);
    char line[] = "\"C:\\G\\BF2.exe\" +port 1";
    start_game(platform, line);
    EXPECT_EQ(platform.calls, std::vector<std::string>{"CreateProcessA(\"C:\\G\\BF2.exe\" +port 1)"});
}

}  // namespace
}  // namespace korvel

namespace korvel {
namespace {

// The slot a field fills, and where its value begins, as the rewrite and the report's masking
// take them.
TEST(SlotForFieldTest, TheNameTheFieldBeginsWith) {
    struct Case {
        const char* field;
        int slot;
        std::size_t name_length;
    };
    const Case cases[] = {
        {"restart 1", kSlotRestart, 7},         {"joinServer 10.0.0.5", kSlotJoinServer, 10},
        {"port16567", kSlotPort, 4},            {"password x", kSlotPassword, 8},
        {"playerName Rookie", kSlotPlayerName, 10}, {"playerPassword", kSlotPlayerPassword, 14},
        {"Port 1", kNoSlot, 0},                 {"szx", kNoSlot, 0},
        {"pass", kNoSlot, 0},                   {"", kNoSlot, 0},
    };
    for (const Case& c : cases) {
        const FieldSlot named = slot_for_field(c.field, std::strlen(c.field));
        EXPECT_EQ(named.slot, c.slot) << c.field;
        EXPECT_EQ(named.name_length, c.name_length) << c.field;
    }
    // Only the given length counts: a field cut before the end of a name names no slot.
    EXPECT_EQ(slot_for_field("password x", 4).slot, kNoSlot);
}

TEST(SlotForFieldTest, ARestartValueFillsItsMarkerToo) {
    OptionTable options;
    fill_slot(options, kSlotRestart, "1");
    EXPECT_STREQ(options.value[kSlotRestart], "1");
    EXPECT_STREQ(options.value[kSlotRestartMarker], "1");
    fill_slot(options, kSlotPort, "7");
    EXPECT_STREQ(options.value[kSlotPort], "7");
}

}  // namespace
}  // namespace korvel
