#include "launch/quoting.h"

#include <gtest/gtest.h>

#include <string>

namespace korvel {
namespace {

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

}  // namespace
}  // namespace korvel
