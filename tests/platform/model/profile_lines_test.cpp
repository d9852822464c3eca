// A profile file's lines as the profile functions take them: split with their line ends kept,
// and classified as headers, key lines and other lines. The reader built on them is held to
// Windows' GetPrivateProfileStringA and the writer to Wine's WritePrivateProfileStringA by the
// end-to-end tests (tests/e2e/profile_test.cpp, profile_write_test.cpp).
#include <gtest/gtest.h>

#include "common/printable.h"
#include "platform/model/profile_lines.h"

namespace korvel::windows_model {
namespace {

using korvel::testing::printable;

TEST(ProfileLines, KeepEveryLineEndAsItIs) {
    const std::vector<ProfileLine> lines = profile_lines("a\r\nb\nc\rd\r\n\r\ne");
    std::vector<std::string> shown;
    for (const ProfileLine& line : lines) shown.push_back(line.text + "|" + printable(line.end));
    EXPECT_EQ(shown, (std::vector<std::string>{"a|\"\\x0D\\x0A\"", "b|\"\\x0A\"", "c|\"\\x0D\"", "d|\"\\x0D\\x0A\"",
                                               "|\"\\x0D\\x0A\"", "e|\"\""}));
    EXPECT_TRUE(profile_lines("").empty());
}

struct LineCase {
    const char* name;
    std::string line;
    ProfileLineKind kind;
    std::string line_name;
    bool has_value;
    std::string value;
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class ProfileLineKindTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ProfileLineKindTest, IsClassifiedAsTheReaderTakesIt) {
    const LineCase& c = GetParam();
    const std::vector<ProfileLine> lines = profile_lines(c.line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].kind, c.kind);
    EXPECT_EQ(printable(lines[0].name), printable(c.line_name));
    EXPECT_EQ(lines[0].has_value, c.has_value);
    EXPECT_EQ(printable(lines[0].value), printable(c.value));
}

using Kind = ProfileLineKind;

INSTANTIATE_TEST_SUITE_P(
    Lines, ProfileLineKindTest,
    ::testing::Values(LineCase{"Header", "[QUICK_JOIN]", Kind::Header, "QUICK_JOIN", false, ""},
                      LineCase{"HeaderTrimmedInAndOut", " \t[ Mine ]\x1A ", Kind::Header, "Mine", false, ""},
                      LineCase{"HeaderUpToTheLastBracket", "[a]b]c", Kind::Header, "a]b", false, ""},
                      LineCase{"HeaderWithoutAName", "[]", Kind::Header, "", false, ""},
                      LineCase{"OpenBracketAloneIsAKey", "[abc=1", Kind::Key, "[abc", true, "1"},
                      LineCase{"KeyTrimmedAroundTheFirstEquals", "  SEQ00_X = 1 = 2 ", Kind::Key, "SEQ00_X", true,
                               "1 = 2"},
                      LineCase{"KeyWithoutEquals", "SEQ_NAME", Kind::Key, "SEQ_NAME", false, ""},
                      LineCase{"KeyWithoutAName", "=x", Kind::Key, "", true, "x"},
                      LineCase{"CommentIsAKeyToTheReader", "; a=b", Kind::Key, "; a", true, "b"},
                      LineCase{"QuotesStayOn", "k=\"v\"", Kind::Key, "k", true, "\"v\""},
                      LineCase{"Blank", " \t\v\f", Kind::Other, "", false, ""}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(ProfileFileLines, ReadTheFirstLineWithoutItsUtf8Mark) {
    const std::string file = std::string(kUtf8Mark) + "[QUICK_JOIN]\r\nSEQ_NAME=a\r\n";
    const std::vector<ProfileLine> lines = profile_file_lines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].kind, ProfileLineKind::Header);
    EXPECT_EQ(lines[0].name, "QUICK_JOIN");
    EXPECT_EQ(lines[0].text, std::string(kUtf8Mark) + "[QUICK_JOIN]");
    // Text taken as the reader reads it is not a file of bytes: a mark there is text.
    EXPECT_EQ(profile_lines(file)[0].kind, ProfileLineKind::Key);
    // Only the mark at the very start is one.
    EXPECT_EQ(profile_file_lines("[S]\n" + std::string(kUtf8Mark) + "[T]")[1].kind, ProfileLineKind::Key);
}

TEST(ProfileFileLines, PutTogetherAgainAreTheFile) {
    for (const std::string file : {std::string(""), std::string("\r\n\n\r"), std::string("a"),
                                   std::string(kUtf8Mark) + "[A]\rb=1\r\n\n", std::string("x\n\r\r\ny\r")}) {
        std::string joined;
        for (const ProfileLine& line : profile_file_lines(file)) joined += line.text + line.end;
        EXPECT_EQ(printable(joined), printable(file));
    }
}

}  // namespace
}  // namespace korvel::windows_model
