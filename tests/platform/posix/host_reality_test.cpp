// korvel's platform on Linux, as korvel-explain reads through it (HostReality): the real
// settings file, read from disk by the rules the real GetPrivateProfileStringA follows (every
// case of tests/common/profile_cases.h), and the fixed answers it gives for what Linux has no
// counterpart of; and the tools' file lookup on Linux.
#include "platform/posix/host_reality.h"

#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "common/printable.h"
#include "common/profile_cases.h"
#include "explain/scratch_folder.h"
#include "platform/model/us_keyboard.h"
#include "platform/tools/file_lookup.h"
#include "platform/tools/key_text.h"

namespace korvel {
namespace {

using explain::ScratchFolder;
using windows_model::kUsLayout;

using korvel::testing::ProfileAnswer;
using korvel::testing::ProfileCase;
using korvel::testing::printable;

class HostProfileReaderTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(HostProfileReaderTest, AnswersAsWindowsFromTheFileOnDisk) {
    const ProfileCase& c = GetParam();
    ScratchFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string path = folder.write("korvel.ini", c.file);
    HostReality reality;

    const ProfileAnswer answer = korvel::testing::ask_profile(
        c, path.c_str(), [&](const char* section, const char* key, const char* default_value, char* buffer,
                             std::uint32_t size, const char* file) {
            return reality.profile_string(section, key, default_value, buffer, size, file);
        });

    EXPECT_EQ(printable(answer.value, 200), printable(c.expected, 200));
    EXPECT_EQ(answer.length, c.expected_length);
    EXPECT_TRUE(answer.terminated);
    EXPECT_TRUE(answer.within_size);
}

INSTANTIATE_TEST_SUITE_P(ProfileRules, HostProfileReaderTest, ::testing::ValuesIn(korvel::testing::profile_cases()),
                         [](const ::testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.name); });

TEST(HostRealityTest, FindsTheSettingsFileWhateverTheLetterCaseOfItsName) {
    ScratchFolder folder;
    folder.write("Korvel.INI", "[USER_INFO]\nUSER_NAME=Rookie\n");
    HostReality reality;
    char value[100];
    const std::string asked = folder.path() + "/korvel.ini";
    EXPECT_EQ(reality.profile_string("USER_INFO", "USER_NAME", "", value, sizeof value, asked.c_str()), 6u);
    EXPECT_STREQ(value, "Rookie");
    EXPECT_EQ(find_file(asked), std::optional<std::string>(folder.path() + "/Korvel.INI"));
    // The folder part is taken as it stands.
    std::string other_case = folder.path();
    other_case[other_case.size() - 1] = static_cast<char>(other_case.back() ^ 0x20);
    EXPECT_EQ(find_file(other_case + "/korvel.ini"), std::nullopt);
}

TEST(HostRealityTest, AnswersTheDefaultWithoutAFile) {
    ScratchFolder folder;
    HostReality reality;
    char value[100];
    const std::string path = folder.path() + "/korvel.ini";
    EXPECT_EQ(reality.profile_string("S", "k", "", value, sizeof value, path.c_str()), 0u);
    EXPECT_STREQ(value, "");
    EXPECT_EQ(reality.profile_string("S", "k", "'dflt'  ", value, sizeof value, path.c_str()), 4u);
    EXPECT_STREQ(value, "dflt");
    // A folder of that name is no file.
    mkdir(path.c_str(), 0700);
    EXPECT_EQ(reality.profile_string("S", "k", "d", value, sizeof value, path.c_str()), 1u);
    EXPECT_STREQ(value, "d");
}

TEST(HostRealityTest, HasNoWindowsWinesMetricsAndAUsKeyboard) {
    HostReality reality;
    int windows = 0;
    reality.enum_windows(
        [](WindowHandle, void* context) {
            ++*static_cast<int*>(context);
            return true;
        },
        &windows);
    EXPECT_EQ(windows, 0);
    EXPECT_EQ(reality.system_metric(SystemMetric::FrameWidth), 4);
    EXPECT_EQ(reality.system_metric(SystemMetric::FrameHeight), 4);
    EXPECT_EQ(reality.system_metric(SystemMetric::CaptionHeight), 19);
    EXPECT_EQ(reality.key_state(kKeyCapsLock), 0);
    EXPECT_EQ(reality.keyboard_layout(reality.window_thread(0x1234, nullptr)), kUsLayout);
    EXPECT_EQ(reality.key_for_character('@', kUsLayout), 0x0132);
    EXPECT_EQ(reality.key_for_character('@', 0x04110411), -1);
    EXPECT_EQ(reality.map_virtual_key('A'), 0x1Eu);
    EXPECT_EQ(reality.map_virtual_key(0xE2), 0x56u);
}

// The text of a key on Linux: the US keyboard as Wine has it under a plain X server (the
// end-to-end JisCheck suite holds it against ToUnicodeEx under Wine), and no text on any other
// layout, which korvel's platform on Linux never gives.
TEST(HostRealityTest, KeysGiveTheUsKeyboardsText) {
    struct KeyCase {
        std::uint8_t key;
        bool shift;
        const char* text;
    };
    const KeyCase cases[] = {
        {'A', false, "a"},  {'A', true, "A"},  {'2', false, "2"},  {'2', true, "@"},   {0xC0, false, "`"},
        {0xC0, true, "~"},  {0xBA, false, ";"}, {0xBA, true, ":"}, {0xBD, true, "_"},  {0xDC, false, "\\"},
        {0xE2, false, "<"}, {0xE2, true, ">"}, {0x70, false, ""},  // F1 gives none
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(to_unicode_ex(c.key, c.shift, kUsLayout), c.text) << int(c.key) << (c.shift ? " with Shift" : "");
    }
    EXPECT_EQ(to_unicode_ex('2', true, 0x04110411), "");
}

TEST(FilesTest, FullFolderPathsHaveNoSeparatorAtTheEnd) {
    ScratchFolder folder;
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(folder.path().c_str()), 0);
    const std::optional<std::string> dot = full_folder_path(".");
    const std::optional<std::string> slash = full_folder_path(folder.path() + "//");
    ASSERT_EQ(chdir(here), 0);
    ASSERT_TRUE(dot && slash);
    EXPECT_EQ(*dot, *slash);
    EXPECT_NE(dot->back(), '/');
    EXPECT_EQ(full_folder_path("/"), std::optional<std::string>("/"));
    EXPECT_EQ(full_folder_path(folder.path() + "/missing"), std::nullopt);
    EXPECT_TRUE(is_folder(folder.path()));
    EXPECT_FALSE(is_folder(folder.write("file", "x")));
}

}  // namespace
}  // namespace korvel
