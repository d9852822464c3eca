// The launch path of the real korvel.exe under Wine: started by CreateProcessA with an exact
// command-line text from a scratch game folder, it must start the stand-in game there with
// exactly the expected command line, in the launcher's own current directory, or start
// nothing; and in every case end with exit code 0 and leave the game folder as it found it.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include "common/printable.h"
#include "game_record.h"
#include "game_window.h"
#include "scene.h"

namespace korvel::e2e {
namespace {

using korvel::testing::printable;

// The launcher's current directory: a folder of the browser's, or the game folder itself.
enum class StartIn { BrowserFolder, GameFolder };

struct LaunchCase {
    std::string name;
    // The command line the browser passes to CreateProcessA. {launcher} stands for the full
    // path of the launcher's file, {folder} for the game folder (with its trailing backslash).
    std::string command_line;
    // The game command line expected, with {folder} as above; none: no game may start.
    std::optional<std::string> game_command_line;
    std::string launcher_file = "korvel.exe";
    // Files written into the game folder, by name.
    std::vector<std::pair<std::string, std::string>> files;
    // Names the stand-in game is copied under; the game expected to run is the first.
    std::vector<std::string> games = {"BF2.exe"};
    std::string folder_name = "game";
    StartIn start_in = StartIn::BrowserFolder;

    LaunchCase named(std::string file) const { return with([&](LaunchCase& c) { c.launcher_file = file; }); }
    LaunchCase file(std::string file_name, std::string bytes) const {
        return with([&](LaunchCase& c) { c.files.emplace_back(file_name, bytes); });
    }
    LaunchCase game_files(std::vector<std::string> names) const {
        return with([&](LaunchCase& c) { c.games = names; });
    }
    LaunchCase in_folder(std::string name) const { return with([&](LaunchCase& c) { c.folder_name = name; }); }
    LaunchCase started_in(StartIn where) const { return with([&](LaunchCase& c) { c.start_in = where; }); }

private:
    template <typename Change>
    LaunchCase with(Change change) const {
        LaunchCase changed = *this;
        change(changed);
        return changed;
    }
};

LaunchCase starts(std::string name, std::string command_line, std::string game_command_line) {
    LaunchCase c;
    c.name = std::move(name);
    c.command_line = std::move(command_line);
    c.game_command_line = std::move(game_command_line);
    return c;
}

LaunchCase starts_nothing(std::string name, std::string command_line) {
    LaunchCase c;
    c.name = std::move(name);
    c.command_line = std::move(command_line);
    return c;
}

std::string join(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts) joined += (joined.empty() ? "" : ", ") + text;
    return joined;
}

void PrintTo(const LaunchCase& c, std::ostream* out) { *out << c.name; }

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

const std::string kRookie = "[USER_INFO]\r\nUSER_NAME=Rookie\r\n";
const std::string kJoin = "\"{launcher}\" +joinServer 10.0.0.5 +port 16567";
const std::string kJoinAsRookie = "\"{folder}BF2.exe\" +restart 1 +joinServer 10.0.0.5 +port 16567 +playerName Rookie";

// A launcher input of exactly length characters: a join followed by one long option.
std::string input_of_length(std::size_t length) {
    std::string input = "+joinServer 10.0.0.5 +port 16567 +fill ";
    input.append(length - input.size(), 'x');
    return input;
}

std::vector<LaunchCase> launch_cases() {
    const std::string long_option = input_of_length(1023).substr(input_of_length(1023).find("+fill"));
    return {
        starts("JoinWithStoredName", kJoin, kJoinAsRookie).file("korvel.ini", kRookie),
        starts("NoSettingsFile", kJoin, "\"{folder}BF2.exe\" +joinServer 10.0.0.5 +port 16567"),
        starts("NameInCapitals", kJoin, kJoinAsRookie).named("KORVEL.EXE").file("korvel.ini", kRookie),
        starts("NameInMixedCase", kJoin, kJoinAsRookie).named("KorVel.Exe").file("korvel.ini", kRookie),
        // Only the name's ending is checked; what stands in front of it prefixes the
        // settings file and the game: xkorvel.ini and xBF2.exe, not korvel.ini and BF2.exe.
        starts("NameWithPrefix", kJoin,
               "\"{folder}xBF2.exe\" +restart 1 +joinServer 10.0.0.5 +port 16567 +playerName Prefixed")
            .named("xkorvel.exe")
            .file("xkorvel.ini", "[USER_INFO]\r\nUSER_NAME=Prefixed\r\n")
            .file("korvel.ini", kRookie)
            .game_files({"xBF2.exe", "BF2.exe"}),
        starts_nothing("OtherNameStartsNothing", kJoin).named("korvel2.exe").file("korvel.ini", kRookie),
        starts_nothing("DoubleExtensionStartsNothing", kJoin).named("korvel.exe.exe").file("korvel.ini", kRookie),
        starts("StartedInGameFolder", kJoin, kJoinAsRookie).file("korvel.ini", kRookie).started_in(StartIn::GameFolder),
        starts("BlanksInGameFolder", kJoin, kJoinAsRookie)
            .file("korvel.ini", kRookie)
            .in_folder("My Games\\The Game  (x86)"),
        // The profile reader takes off the blanks and the quotes around a value, the
        // launcher the blanks inside them; blanks within the name stay.
        starts("StoredLoginInBlanksAndQuotes", kJoin,
               "\"{folder}BF2.exe\" +restart 1 +joinServer 10.0.0.5 +port 16567"
               " +playerName Rookie One +playerPassword se cret")
            .file("korvel.ini", "[USER_INFO]\r\nUSER_NAME =   \"  Rookie One \t\"  \r\n  USER_PASSWORD=' se cret '\r\n"),
        starts("EmptyInput", "\"{launcher}\" ", "\"{folder}BF2.exe\" "),
        starts("EmptyInputWithStoredName", "\"{launcher}\" ", "\"{folder}BF2.exe\" +playerName Rookie")
            .file("korvel.ini", kRookie),
        starts("UnknownOptionsPassThroughInOrder",
               "\"{launcher}\" +menu 1 +joinServer 10.0.0.5 +fullscreen 0 +port 16567 +alpha   2  +szx 800",
               "\"{folder}BF2.exe\" +menu 1 +fullscreen 0 +alpha   2 +szx 800 +joinServer 10.0.0.5 +port 16567"),
        starts("QuotedPasswordKeepsItsQuotes", "\"{launcher}\" +joinServer 10.0.0.5 +password \"se cret\"",
               "\"{folder}BF2.exe\" +joinServer 10.0.0.5 +password \"se cret\""),
        // No game window is open, so the game is started just as with quick join off.
        starts("QuickJoinWithoutGameWindow", kJoin, kJoinAsRookie)
            .file("korvel.ini", kRookie + "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=1\r\n"),
        starts("QuickJoinWithPointsWithoutGameWindow", kJoin, kJoinAsRookie)
            .file("korvel.ini", kRookie + "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_INTERVAL=50\r\nSEQ_NAME=P\r\n"
                                          "[P]\r\nSEQ00_X=10\r\nSEQ00_Y=20\r\n"),
        // The launcher takes at most 1023 characters of input; a longer one starts nothing.
        starts("InputOf1023Characters", "\"{launcher}\" " + input_of_length(1023),
               "\"{folder}BF2.exe\" " + long_option + " +joinServer 10.0.0.5 +port 16567"),
        starts_nothing("InputOf1024CharactersStartsNothing", "\"{launcher}\" " + input_of_length(1024)),
        starts_nothing("InputOf2KBStartsNothing", "\"{launcher}\" " + input_of_length(2048))
            .file("korvel.ini", kRookie),
        starts_nothing("InputOf30KBStartsNothing", "\"{launcher}\" " + input_of_length(30 * 1024))
            .file("korvel.ini", kRookie),
    };
}

// Where the launcher's own name ends in the process command line and its input begins: a
// quoted name runs to its closing quote, any other to the first blank or control character,
// and the blanks and control characters after the name are skipped. The launcher paths here
// have no blanks, so that the unquoted forms start it too.
std::vector<LaunchCase> launcher_input_cases() {
    const std::string port_only = "\"{folder}BF2.exe\" +port 1";
    const std::string nothing = "\"{folder}BF2.exe\" ";
    return {
        starts("UnquotedNameThenTab", "{launcher}\t+port 1", port_only),
        starts("UnquotedNameThenBlank", "{launcher} +port 1", port_only),
        starts("UnquotedNameThenTabsAndBlanks", "{launcher}\t \t  +port 1", port_only),
        starts("UnquotedNameAlone", "{launcher}", nothing),
        starts("QuotedNameThenSeveralBlanks", "\"{launcher}\"      +port 1", port_only),
        starts("QuotedNameThenBlanksAndTabs", "\"{launcher}\" \t \t+port 1", port_only),
        // Control characters are skipped like blanks; DEL (0x7F) is none of them.
        starts("QuotedNameThenControlCharacters", "\"{launcher}\"\x01\x1f \x7f+port 1",
               "\"{folder}BF2.exe\" +\x7f +port 1"),
        starts("QuotedNameThenOptionAtOnce", "\"{launcher}\"+port 1", port_only),
        starts("QuotedNameThenText", "\"{launcher}\"x +port 1", "\"{folder}BF2.exe\" +x +port 1"),
        starts("QuotedNameAlone", "\"{launcher}\"", nothing),
        starts("QuotedNameThenBlanksOnly", "\"{launcher}\"   \t ", nothing),
    };
}

class LaunchTest : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(LaunchTest, StartsTheGameAsExpected) {
    const LaunchCase& c = GetParam();
    Scene scene(c.folder_name);
    ASSERT_TRUE(scene.install_launcher(c.launcher_file)) << scene.game_folder();
    for (const std::string& game : c.games) ASSERT_TRUE(scene.install_game(game)) << game;
    for (const auto& [name, bytes] : c.files) ASSERT_TRUE(scene.write_game_file(name, bytes)) << name;

    const std::string folder = scene.game_folder();
    const std::string launcher = folder + c.launcher_file;
    const std::string command_line = replace_all(replace_all(c.command_line, "{launcher}", launcher), "{folder}", folder);
    const std::string current_directory =
        c.start_in == StartIn::GameFolder ? folder.substr(0, folder.size() - 1) : scene.browser_folder();
    const FolderSnapshot before = snapshot(folder);

    const ProcessRun run = scene.launch(command_line, current_directory);

    ASSERT_TRUE(run.created) << "CreateProcessA failed with error " << run.create_error << " for "
                             << printable(command_line, 200);
    EXPECT_TRUE(run.all_ended) << "the launcher or the game was still running after the time limit";
    EXPECT_EQ(run.exit_code, 0u);
    bool record_ok = false;
    const std::vector<GameStart> starts = scene.game_starts(record_ok);
    EXPECT_TRUE(record_ok) << "malformed record " << scene.record_path();
    if (c.game_command_line) {
        EXPECT_EQ(run.processes, 2) << "the launcher and the game, nothing else: " << join(run.images);
        ASSERT_EQ(starts.size(), 1u);
        const std::string expected = replace_all(*c.game_command_line, "{folder}", folder);
        EXPECT_EQ(printable(starts[0].command_line, 2000), printable(expected, 2000));
        EXPECT_EQ(starts[0].current_directory, current_directory);
        EXPECT_EQ(starts[0].module, folder + c.games.front());
    } else {
        EXPECT_EQ(run.processes, 1) << "only the launcher: " << join(run.images);
        EXPECT_TRUE(starts.empty()) << printable(starts.front().command_line, 200);
    }
    EXPECT_EQ(snapshot(folder), before) << "the game folder changed";
}

std::string case_name(const ::testing::TestParamInfo<LaunchCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Launch, LaunchTest, ::testing::ValuesIn(launch_cases()), case_name);

// The launch cases with quick join on look for the game window in the desktop they share
// with other shards; no stand-in may show one there, or such a case could find it. Run in the
// shared desktop, this proves that both stand-ins refuse such a window and that the game shows
// any other; anywhere else it has nothing to prove.
TEST(SharedDesktop, NoStandInShowsAWindowWithTheGamesMarkHere) {
    char shared[8] = "";
    const DWORD length = GetEnvironmentVariableA(kSharedDesktopVariable, shared, sizeof shared);
    if (length != 1 || shared[0] != '1') GTEST_SKIP() << "not the shared desktop";
    Scene scene;
    ASSERT_TRUE(scene.install_game("BF2.exe"));
    GameWindow game;
    EXPECT_FALSE(game.start(scene.game_folder() + "BF2.exe", scene.root() + "window.txt", GameWindowOptions{}, 20000));
    EXPECT_EQ(game.record(), kRefusedLine);
    GameWindowOptions other_title;
    other_title.title = "notes";
    GameWindow notes;
    ASSERT_TRUE(notes.start(scene.game_folder() + "BF2.exe", scene.root() + "notes.txt", other_title, 20000))
        << "a window without the mark is shown as anywhere: " << notes.record();
    EXPECT_TRUE(notes.close(20000));
    OtherWindowOptions marked;
    marked.title = "Clan notes - BF2 (join page)";
    marked.width = 200;
    marked.height = 100;
    OtherWindow other;
    EXPECT_FALSE(other.start(windows_path(KORVEL_E2E_STAND_IN_OTHER), scene.root() + "other.txt", marked, 20000));
    EXPECT_EQ(read_file(scene.root() + "other.txt"), kRefusedLine);
}
INSTANTIATE_TEST_SUITE_P(LauncherInput, LaunchTest, ::testing::ValuesIn(launcher_input_cases()), case_name);

}  // namespace
}  // namespace korvel::e2e
