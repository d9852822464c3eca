// The recording fake reads profile files as Windows does: every case of the table in
// tests/common/profile_cases.h, whose answers come from the real GetPrivateProfileStringA
// (checked under Wine by tests/e2e/profile_test.cpp), run through FakePlatform::profile_string.
#include <gtest/gtest.h>

#include "common/printable.h"
#include "common/profile_cases.h"
#include "platform/fake_platform.h"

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

}  // namespace
}  // namespace korvel::testing
