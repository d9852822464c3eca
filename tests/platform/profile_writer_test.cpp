// The tests' model of the profile writer against the table of what Wine's WritePrivateProfileStringA
// wrote (tests/common/profile_write_cases.h, checked under Wine by the end-to-end tests).
#include <gtest/gtest.h>

#include "common/printable.h"
#include "common/profile_write_cases.h"
#include "platform/profile_writer.h"

namespace korvel::testing {
namespace {

class ProfileWriterModelTest : public ::testing::TestWithParam<ProfileWriteCase> {};

TEST_P(ProfileWriterModelTest, WritesAsWineDoes) {
    const ProfileWriteCase& c = GetParam();
    std::string file = c.file;
    const bool written = windows_model::write_profile_value(file, c.section, c.key, c.value);
    EXPECT_EQ(printable(file, 400), printable(c.expected, 400));
    EXPECT_EQ(written, c.file != c.expected || !c.exists);
}

INSTANTIATE_TEST_SUITE_P(ProfileWrites, ProfileWriterModelTest, ::testing::ValuesIn(profile_write_cases()),
                         [](const ::testing::TestParamInfo<ProfileWriteCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace korvel::testing
