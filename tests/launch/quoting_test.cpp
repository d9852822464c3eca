#include "launch/quoting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "launch/game_command.h"

namespace korvel {
namespace {

// --- The rule --------------------------------------------------------------------------

struct QuotingCase {
    const char* name;
    const char* text;
    bool closed;
    friend void PrintTo(const QuotingCase& c, std::ostream* os) { *os << c.name; }
};

class QuotingRuleTest : public ::testing::TestWithParam<QuotingCase> {};

TEST_P(QuotingRuleTest, TellsWhetherQuotingIsClosedAtTheEnd) {
    const QuotingCase& c = GetParam();
    EXPECT_EQ(leaves_quoting_closed(c.text), c.closed) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuotingRuleTest,
    ::testing::Values(
        QuotingCase{"Empty", "", true},
        QuotingCase{"NoQuotes", "+password p-w!", true},
        QuotingCase{"BlankOutsideQuotes", "+alpha   2", true},
        QuotingCase{"OneLoneQuote", "a\"b", false},
        QuotingCase{"QuoteAtTheEnd", "ab\"", false},
        QuotingCase{"QuoteAtTheStart", "\"x +joinServer 6.6.6.6 +port 1", false},
        QuotingCase{"EnclosingPair", "\"p w!\"", true},
        QuotingCase{"PairInside", "a\"b c\"d", true},
        QuotingCase{"ThreeQuotes", "\"a\"b\"", false},
        QuotingCase{"FourQuotes", "\"\"\"\"", true},
        // "" inside quoting: a literal quote, quoting goes on, as two toggles leave it.
        QuotingCase{"DoubledQuoteInsideQuoting", "\"a\"\"b\"", true},
        QuotingCase{"DoubledQuoteThenOpen", "\"a\"\"b", false},
        // One backslash escapes the quote; two are one backslash and the quote counts.
        QuotingCase{"EscapedQuote", "a\\\"b", true},
        QuotingCase{"TwoBackslashesThenQuote", "a\\\\\"b", false},
        QuotingCase{"ThreeBackslashesThenQuote", "a\\\\\\\"b", true},
        QuotingCase{"FourBackslashesThenQuote", "a\\\\\\\\\"b", false},
        QuotingCase{"EscapedQuoteInsidePair", "\"a\\\"b\"", true},
        QuotingCase{"BackslashesInsidePairBeforeClosingQuote", "\"a\\\\\"", true},
        QuotingCase{"OddBackslashesBeforeClosingQuote", "\"a\\\"", false},
        QuotingCase{"BackslashesNotBeforeAQuote", "C:\\Games\\\\x\\", true},
        QuotingCase{"BackslashRunEndsAtOtherCharacter", "\\\\a\"", false},
        QuotingCase{"TrailingBackslashesAfterPair", "\"a b\"\\\\", true}),
    [](const ::testing::TestParamInfo<QuotingCase>& info) { return std::string(info.param.name); });

// --- The rewrite -----------------------------------------------------------------------

constexpr const char* kFolder = "C:\\Games\\Game\\";

Login login_of(const char* name, const char* password) {
    Login login;
    copy_text(login.user_name, sizeof login.user_name, name);
    copy_text(login.user_password, sizeof login.user_password, password);
    return login;
}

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

}  // namespace
}  // namespace korvel
