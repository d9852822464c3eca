/*
 * Runs two tables of cases through two functions: leaves_quoting_closed, which tells whether a
 * text's double quotes are balanced at its end, and command_line_pieces, which cuts a text into
 * pieces. Each table row is a struct that GoogleTest hands to one TEST_P body, and the row's name
 * field becomes the last part of the test's name. Both tables hold to the same backslash rule: an
 * odd run right before a quote escapes it, an even run leaves the quote counting.
 */
#include "launch/quoting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvel {
namespace {

// GoogleTest accepts letters, digits and underscores in a parameter's name, and two rows of one
// suite may not share a name.
struct QuotingCase {
    const char* name;
    const char* text;
    bool closed;
    // GoogleTest finds this by argument-dependent lookup; without it a failing case would be shown
    // as the raw bytes of the struct.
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

// The expected pieces keep their quotes and backslashes as written: nothing is unquoted or
// unescaped by the cutting.
struct PiecesCase {
    const char* name;
    const char* value;
    std::vector<std::string> pieces;
    friend void PrintTo(const PiecesCase& c, std::ostream* os) { *os << c.name; }
};

class CommandLinePiecesTest : public ::testing::TestWithParam<PiecesCase> {};

TEST_P(CommandLinePiecesTest, CutsAtBlanksOutsideQuotesAndBeforeEachPlus) {
    const PiecesCase& c = GetParam();
    // Comparing whole vectors checks the order and the number of pieces too, so a stray empty
    // piece fails the case.
    EXPECT_EQ(command_line_pieces(c.value), c.pieces) << c.value;
}

// Quotes hold back a cut at a blank but not one before a plus: "a b" stays one piece, while "a+b"
// in quotes becomes "a and +b". A backslash before a blank does not hold the blank back.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLinePiecesTest,
    ::testing::Values(
        PiecesCase{"Empty", "", {}},
        PiecesCase{"OnlyBlanks", " \t ", {}},
        PiecesCase{"OnePiece", "Sniper", {"Sniper"}},
        PiecesCase{"BlankAndTab", "Old  Sniper\tTwo", {"Old", "Sniper", "Two"}},
        PiecesCase{"BlanksAtTheEnds", "  a b  ", {"a", "b"}},
        PiecesCase{"Plus", "pass+word", {"pass", "+word"}},
        PiecesCase{"PlusAtTheStart", "+a+b", {"+a", "+b"}},
        PiecesCase{"PlusAfterABlank", "a +b", {"a", "+b"}},
        PiecesCase{"BlankInsideQuotes", "\"a b\" c", {"\"a b\"", "c"}},
        PiecesCase{"PlusInsideQuotes", "\"a+b\"", {"\"a", "+b\""}},
        PiecesCase{"QuotingLeftOpen", "a\"b c", {"a\"b c"}},
        PiecesCase{"EscapedQuote", "a\\\"b c", {"a\\\"b", "c"}},
        PiecesCase{"TwoBackslashesThenQuote", "a\\\\\"b c", {"a\\\\\"b c"}},
        PiecesCase{"BackslashBeforeABlank", "a\\ \"b", {"a\\", "\"b"}}),
    [](const ::testing::TestParamInfo<PiecesCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel
