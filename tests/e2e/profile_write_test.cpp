// The profile-writing rules of tests/common/profile_write_cases.h, asked of the real
// WritePrivateProfileStringA: each case's file is written to disk (or left out), the one
// call made, and the file read back. The same table holds the tests' model of the writer to
// these answers (tests/platform/profile_writer_test.cpp).
#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include "common/printable.h"
#include "common/profile_write_cases.h"
#include "scene.h"

namespace korvel::e2e {
namespace {

using korvel::testing::ProfileWriteCase;
using korvel::testing::printable;

class RealProfileWriterTest : public ::testing::TestWithParam<ProfileWriteCase> {};

TEST_P(RealProfileWriterTest, WritesAsTabled) {
    const ProfileWriteCase& c = GetParam();
    Scene scene;
    // A file name of its own for every case: the writer keeps files it has read in a cache.
    const std::string path = scene.root() + c.name + ".ini";
    if (c.exists) ASSERT_TRUE(write_file(path, c.file)) << path;
    EXPECT_TRUE(WritePrivateProfileStringA(c.section, c.key, c.value, path.c_str()));
    bool exists = false;
    const std::string written = read_file(path, &exists);
    EXPECT_TRUE(exists);
    EXPECT_EQ(printable(written, 400), printable(c.expected, 400));
}

INSTANTIATE_TEST_SUITE_P(ProfileWrites, RealProfileWriterTest,
                         ::testing::ValuesIn(korvel::testing::profile_write_cases()),
                         [](const ::testing::TestParamInfo<ProfileWriteCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace korvel::e2e
