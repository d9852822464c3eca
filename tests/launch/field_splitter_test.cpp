#include "launch/field_splitter.h"

#include <gtest/gtest.h>

#include "common/printable.h"

#include <cstring>
#include <string>
#include <vector>

namespace korvel {
namespace {

std::vector<std::string> all_fields(const char* text, std::size_t field_size = kWorkSize) {
    FieldSplitter splitter(text, '+');
    std::vector<std::string> fields;
    std::vector<char> field(field_size);
    for (std::int32_t i = 0; i < splitter.field_count(); ++i) {
        splitter.next(field.data(), field.size());
        fields.push_back(field.data());
    }
    return fields;
}

struct SplitCase {
    const char* text;
    std::vector<std::string> fields;
    friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << testing::printable(c.text); }
};

class FieldSplitterTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(FieldSplitterTest, HandsOutEveryFieldInOrder) {
    EXPECT_EQ(all_fields(GetParam().text), GetParam().fields);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldSplitterTest,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"abc", {"abc"}}, SplitCase{"+", {"", ""}},
                      SplitCase{"+a+b", {"", "a", "b"}}, SplitCase{"a++b+", {"a", "", "b", ""}},
                      SplitCase{" +port 1 ", {" ", "port 1 "}},
                      SplitCase{"+joinServer 10.0.0.5 +port 777 +menu 1",
                                {"", "joinServer 10.0.0.5 ", "port 777 ", "menu 1"}}));

TEST(FieldSplitterLimitsTest, YieldsEmptyFieldsOnceEveryFieldIsOut) {
    FieldSplitter splitter("a+b", '+');
    char field[16];
    splitter.next(field, sizeof field);
    splitter.next(field, sizeof field);
    EXPECT_STREQ(field, "b");
    for (int extra = 0; extra < 3; ++extra) {
        std::memset(field, 'x', sizeof field);
        splitter.next(field, sizeof field);
        EXPECT_STREQ(field, "");
    }
}

TEST(FieldSplitterLimitsTest, KeepsAtMostTheLongestTextAndCutsFieldsToTheirBuffer) {
    const std::string plus_signs(5000, '+');
    FieldSplitter splitter(plus_signs.c_str(), '+');
    EXPECT_EQ(splitter.field_count(), static_cast<std::int32_t>(FieldSplitter::kMaxTextLength) + 1);

    EXPECT_EQ(all_fields("abcdef", 4), std::vector<std::string>{"abc"});
}

}  // namespace
}  // namespace korvel
