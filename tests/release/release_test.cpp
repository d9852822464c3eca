// The release as a player installs it, under Wine: the zip unpacked into a fresh folder (by
// the fixture release_unpack), the stand-in game copied in beside korvel.exe as BF2.exe, and
// korvel.exe started from there exactly as a server browser starts it.
#include <string>

#include <gtest/gtest.h>

#include "scene.h"

namespace korvel::e2e {
namespace {

// The unpacked release folder of the given name, with a trailing backslash.
std::string release_folder(const std::string& name) {
    return windows_path(std::string(KORVEL_RELEASE_WORK) + "/" + name + "/" + KORVEL_RELEASE_PACKAGE) + "\\";
}

// The sample korvel.ini with the value of one key replaced, as a player edits it; its
// Windows line ends are kept.
std::string with_setting(std::string ini, const std::string& key, const std::string& value) {
    const std::string start = "\n" + key + "=";
    const std::size_t at = ini.find(start);
    if (at == std::string::npos) {
        ADD_FAILURE() << "the released korvel.ini has no line " << key << "=";
        return ini;
    }
    const std::size_t end = ini.find("\r\n", at + 1);
    return ini.replace(at + start.size(), end - at - start.size(), value);
}

// The guide's first example: korvel.exe and korvel.ini copied beside BF2.exe, the player's
// name filled in, and the browser's options become the game's command line shown there.
TEST(ReleaseTest, LaunchFromTheUnpackedFolderStartsTheGameAsTheGuideShows) {
    const std::string folder = release_folder("launch");
    ASSERT_TRUE(copy_file(stand_in_game_program(), folder + "BF2.exe")) << folder;
    bool found = false;
    const std::string ini = read_file(folder + "korvel.ini", &found);
    ASSERT_TRUE(found) << folder << "korvel.ini";
    ASSERT_TRUE(write_file(folder + "korvel.ini", with_setting(ini, "USER_NAME", "Rookie")));
    const FolderSnapshot before = snapshot(folder);

    Scene scene;  // the browser's folder and the game's record, outside the release folder
    const ProcessRun run = scene.launch("\"" + folder + "korvel.exe\" +joinServer 10.0.0.5 +port 16567",
                                        scene.browser_folder());
    ASSERT_TRUE(run.created) << "CreateProcessA error " << run.create_error;
    EXPECT_EQ(run.exit_code, 0u);
    EXPECT_TRUE(run.all_ended);
    EXPECT_EQ(run.processes, 2);

    bool ok = false;
    const std::vector<GameStart> starts = scene.game_starts(ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].command_line,
              "\"" + folder + "BF2.exe\" +restart 1 +joinServer 10.0.0.5 +port 16567 +playerName Rookie");
    EXPECT_EQ(starts[0].current_directory, scene.browser_folder());
    EXPECT_EQ(snapshot(folder), before) << "korvel changed the release folder";
}

}  // namespace
}  // namespace korvel::e2e
