// The recording fake reads profile files as Windows does: every case of the table in
// tests/common/profile_cases.h, whose answers come from the real GetPrivateProfileStringA
// (checked under Wine by tests/e2e/profile_test.cpp), run through FakePlatform::profile_string.
#include <gtest/gtest.h>

#include "common/printable.h"
#include "common/profile_cases.h"
#include "platform/fake_platform.h"
#include "platform/model/profile_file.h"

namespace korvel::testing {
namespace {

class FakeProfileReaderTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(FakeProfileReaderTest, AnswersAsWindows) {
    const ProfileCase& c = GetParam();
    FakePlatform platform;
    const char* path = "C:\\Games\\Game\\case.ini";
    platform.files[path] = c.file;

    const ProfileAnswer answer = ask_profile(
        c, path, [&](const char* section, const char* key, const char* default_value, char* buffer, std::uint32_t size,
                     const char* file) { return platform.profile_string(section, key, default_value, buffer, size, file); });

    EXPECT_EQ(printable(answer.value, 200), printable(c.expected, 200));
    EXPECT_EQ(answer.length, c.expected_length);
    EXPECT_TRUE(answer.terminated);
    EXPECT_TRUE(answer.within_size);
}

INSTANTIATE_TEST_SUITE_P(ProfileRules, FakeProfileReaderTest, ::testing::ValuesIn(profile_cases()),
                         [](const ::testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.name); });

TEST(ProfileSectionTest, IsFoundAsTheReaderFindsIt) {
    const std::string file = "\xEF\xBB\xBF[QUICK_JOIN]\r\nSEQ_NAME=a\r\n  [ Mine ]  \r\n[]\n[Two]x\n;[Comment]\n";
    for (const char* name : {"QUICK_JOIN", "quick_join", "Mine", "MINE", " mine ", "Two"}) {
        EXPECT_TRUE(windows_model::has_profile_section(file, name)) << name;
    }
    for (const char* name : {"", " ", "Min", "Comment", "SEQ_NAME", "Mine ]"}) {
        EXPECT_FALSE(windows_model::has_profile_section(file, name)) << name;
    }
    // The lines above the first header are the section without a name.
    EXPECT_TRUE(windows_model::has_profile_section("SEQ00_X=5\r\n[QUICK_JOIN]\r\nSEQ_NAME=\r\n", ""));
    EXPECT_TRUE(windows_model::has_profile_section("SEQ00_X=5\r\n[QUICK_JOIN]\r\nSEQ_NAME=\r\n", "  "));
    EXPECT_FALSE(windows_model::has_profile_section("\r\n  \r\n[QUICK_JOIN]\r\nSEQ00_X=5\r\n", ""));
    // A file in UTF-16 is read as the reader reads it; only the first of two sections counts
    // for the nameless one, as for any other.
    EXPECT_TRUE(windows_model::has_profile_section(profile_files::utf16(u"[QUICK_JOIN]\r\n[Mine]\r\n"), "mine"));
    EXPECT_FALSE(windows_model::has_profile_section("[A]\r\nx=1\r\n[]\r\ny=2\r\n", ""));
}

}  // namespace
}  // namespace korvel::testing
