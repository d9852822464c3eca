// The folder of a tool's own file, as the platform tells its path.
#include "tools_shared/own_folder.h"

#include <gtest/gtest.h>

#include <string>

#include "common/text.h"
#include "platform/fake_platform.h"

namespace korvel::tools {
namespace {

struct FolderCase {
    // Becomes the suffix of the test's name, so it must be unique among the rows and hold only
    // letters, digits and underscores.
    const char* name;
    std::string module_path;
    bool found;
    // Compared only when found is true; the rows that expect no folder leave it empty.
    std::string folder;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FolderCase; without it a failure would print the parameter's raw bytes.
void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

class OwnFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(OwnFolderTest, IsThePathUpToItsLastSeparator) {
    const FolderCase& c = GetParam();
    testing::FakePlatform platform;
    platform.module_path = c.module_path;
    // A marker no row expects, so that a failing call that clears or partly writes its output is
    // noticed.
    std::string folder = "unchanged";
    EXPECT_EQ(own_folder(platform, folder), c.found);
    EXPECT_EQ(folder, c.found ? c.folder : "unchanged");
}

// The last two rows sit on either side of the limit: 3 + (kPathSize - 4) is kPathSize - 1
// characters, which leaves room for the terminating null, while one more makes kPathSize and is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Paths, OwnFolderTest,
    ::testing::Values(FolderCase{"Windows", "C:\\Games\\My Game\\korvel-calibrate.exe", true, "C:\\Games\\My Game\\"},
                      FolderCase{"Slashes", "C:/Games/korvel-explain.exe", true, "C:/Games/"},
                      FolderCase{"Mixed", "C:\\Games/sub\\x.exe", true, "C:\\Games/sub\\"},
                      FolderCase{"NoFolder", "korvel-explain.exe", false, ""},
                      FolderCase{"Empty", "", false, ""},
                      FolderCase{"LongestWhole", "C:\\" + std::string(kPathSize - 4, 'a'), true, "C:\\"},
                      // A path that fills the whole buffer may have been cut.
                      FolderCase{"FillsTheBuffer", "C:\\" + std::string(kPathSize - 3, 'a'), false, ""}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

TEST(OwnFolderTest, NeedsTheModuleAndAnAnswer) {
    testing::FakePlatform no_module;
    no_module.module = 0;
    std::string folder;
    EXPECT_FALSE(own_folder(no_module, folder));
    // A failed call leaves its buffer as nobody wrote it.
    testing::FakePlatform failing;
    failing.fail_call("GetModuleFileNameA", 1);
    EXPECT_FALSE(own_folder(failing, folder));
    // Both failing calls were given this same string, so it being empty covers the two of them.
    EXPECT_TRUE(folder.empty());
}

}  // namespace
}  // namespace korvel::tools
