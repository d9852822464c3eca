/*
 * Checks in-place trimming, quote stripping, bounded copying and appending, and suffix matching on
 * C strings. The first two are table-driven: each input is copied into a local array, edited there
 * and compared with the expected text. The bounded-buffer test instead runs as one sequence, each
 * step starting from what the last one left.
 */
#include "common/text.h"

#include <gtest/gtest.h>

#include "common/printable.h"

#include <string>

namespace korvel {
namespace {

struct EditCase {
    const char* input;
    const char* expected;
    // GoogleTest finds this by argument-dependent lookup; without it a failing parameter would be
    // shown as the raw bytes of two pointers.
    friend void PrintTo(const EditCase& c, std::ostream* os) { *os << testing::printable(c.input); }
};

class TrimTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(TrimTest, RemovesOnlyBlanksTabsAndLineEndsFromBothEnds) {
    char text[64];
    // The edit happens in place and literals are read-only, hence the copy. An input over 63
    // characters would stop the test here.
    ASSERT_TRUE(copy_text(text, sizeof text, GetParam().input));
    trim(text);
    EXPECT_STREQ(text, GetParam().expected);
}

// Vertical tab and form feed stay, although isspace counts them as blanks.
INSTANTIATE_TEST_SUITE_P(Cases, TrimTest,
                         ::testing::Values(EditCase{"", ""}, EditCase{"abc", "abc"},
                                           EditCase{"  abc  ", "abc"}, EditCase{"\t\r\n a b \n\r\t", "a b"},
                                           EditCase{" \t\r\n ", ""}, EditCase{"a\v", "a\v"},
                                           EditCase{"\fa", "\fa"}, EditCase{" a  b ", "a  b"}));

class StripQuotesTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(StripQuotesTest, RemovesOneEnclosingPairOfDoubleQuotes) {
    char text[64];
    ASSERT_TRUE(copy_text(text, sizeof text, GetParam().input));
    strip_quotes(text);
    EXPECT_STREQ(text, GetParam().expected);
}

// A pair goes only when something stands between: two quotes stay as they are, three leave the
// middle one.
INSTANTIATE_TEST_SUITE_P(Cases, StripQuotesTest,
                         ::testing::Values(EditCase{"\"secret\"", "secret"}, EditCase{"\"a\"", "a"},
                                           EditCase{"\"\"", "\"\""}, EditCase{"\"", "\""},
                                           EditCase{"\"\"\"", "\""}, EditCase{"\"\"x\"\"", "\"x\""},
                                           EditCase{"'a'", "'a'"}, EditCase{"\"open", "\"open"},
                                           EditCase{"close\"", "close\""}, EditCase{"", ""}));

TEST(BoundedTextTest, AppendKeepsTheBufferWholeWhenThePieceDoesNotFit) {
    char buffer[8];
    ASSERT_TRUE(copy_text(buffer, sizeof buffer, "abc"));
    EXPECT_TRUE(append_text(buffer, sizeof buffer, "defg"));  // exactly 7 characters fit
    EXPECT_STREQ(buffer, "abcdefg");
    // Seven characters and the terminator fill all 8 bytes, so even one more is refused and the
    // old text stays.
    EXPECT_FALSE(append_text(buffer, sizeof buffer, "h"));
    EXPECT_STREQ(buffer, "abcdefg");
    // Unlike a refused append, a refused copy leaves the buffer empty, not cut short or unchanged.
    EXPECT_FALSE(copy_text(buffer, sizeof buffer, "12345678"));
    EXPECT_STREQ(buffer, "");
}

TEST(BoundedTextTest, EndsWithComparesLettersWithoutRegardToCase) {
    const std::string path = "C:\\Games\\KorVel.EXE";
    EXPECT_TRUE(ends_with_ignoring_case(path.c_str(), path.size(), "korvel.exe"));
    // The length passed decides where the text ends, not the terminator: one less and it ends in
    // "KorVel.EX".
    EXPECT_FALSE(ends_with_ignoring_case(path.c_str(), path.size() - 1, "korvel.exe"));
    // Nine characters cannot end with a suffix of ten.
    EXPECT_FALSE(ends_with_ignoring_case("orvel.exe", 9, "korvel.exe"));
    // Only letters fold: a byte 0x20 apart that is not a letter does not match.
    EXPECT_FALSE(ends_with_ignoring_case("korvel\x0e" "exe", 10, "korvel.exe"));
}

}  // namespace
}  // namespace korvel
