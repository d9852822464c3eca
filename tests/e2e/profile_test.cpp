// The profile-file rules of tests/common/profile_cases.h, asked of Windows' own reader: each
// case's file is written to disk and read back with the real GetPrivateProfileStringA. The
// same table holds the recording fake to these answers (tests/platform/profile_rules_test.cpp).
#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include "common/printable.h"
#include "common/profile_cases.h"
#include "scene.h"

namespace korvel::e2e {
namespace {

using korvel::testing::ProfileCase;
using korvel::testing::printable;

class RealProfileReaderTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(RealProfileReaderTest, AnswersAsTabled) {
    const ProfileCase& c = GetParam();
    Scene scene;
    // A file name of its own for every case: the reader keeps files it has read in a cache.
    const std::string path = scene.root() + c.name + ".ini";
    ASSERT_TRUE(write_file(path, c.file)) << path;

    const korvel::testing::ProfileAnswer answer = korvel::testing::ask_profile(
        c, path.c_str(), [](const char* section, const char* key, const char* default_value, char* buffer,
                            std::uint32_t size, const char* file) -> std::uint32_t {
            return GetPrivateProfileStringA(section, key, default_value, buffer, size, file);
        });

    EXPECT_EQ(printable(answer.value, 200), printable(c.expected, 200));
    EXPECT_EQ(answer.length, c.expected_length);
    EXPECT_TRUE(answer.terminated);
    EXPECT_TRUE(answer.within_size);
}

INSTANTIATE_TEST_SUITE_P(ProfileRules, RealProfileReaderTest, ::testing::ValuesIn(korvel::testing::profile_cases()),
                         [](const ::testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel::e2e
