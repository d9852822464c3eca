// The korvel-explain program as a player runs it: its exit codes, its messages on bad
// arguments, and a game folder left as it was found.
#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "common/host_program.h"
#include "scratch_folder.h"

namespace korvel::explain {
namespace {

using korvel::testing::Ran;

Ran run_explain(const std::vector<std::string>& arguments) {
    return korvel::testing::run_host_program(KORVEL_EXPLAIN_PROGRAM, arguments);
}

std::set<std::string> listing(const std::string& folder) {
    std::set<std::string> names;
    if (DIR* directory = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(directory)) names.insert(entry->d_name);
        closedir(directory);
    }
    return names;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ProgramTest, RefusesBadArgumentsWithExitCode2AndAMessage) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--bogus"}, "korvel-explain: unknown option --bogus (the game's options begin with '+', or go after --)\n"},
        {{"--window", "80"}, "korvel-explain: --window needs WIDTHxHEIGHT[+X+Y][,caption]"},
        {{"--dir"}, "korvel-explain: --dir needs a value: a folder after it\n"},
        {{"--dir", "/games/My", "Game"},
         "korvel-explain: --dir takes one value, and Game follows /games/My: a name with blanks goes in double quotes, "
         "such as --dir \"/games/My Game\"\n"},
        {{"--dir", "/no/such/folder"}, "korvel-explain: there is no folder /no/such/folder\n"},
    };
    for (const auto& [arguments, message] : cases) {
        const Ran ran = run_explain(arguments);
        EXPECT_EQ(ran.exit_code, 2) << arguments[0];
        EXPECT_EQ(ran.output.compare(0, message.size(), message), 0) << ran.output;
        EXPECT_TRUE(has(ran.output, "korvel-explain --help")) << ran.output;
    }
}

TEST(ProgramTest, HelpExitsWith0) {
    const Ran ran = run_explain({"--help", "--bogus-after-help-is-never-reached"});
    EXPECT_EQ(ran.exit_code, 2);  // every argument is checked first
    const Ran help = run_explain({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_EQ(help.output.compare(0, 21, "Usage: korvel-explain"), 0) << help.output;
    EXPECT_TRUE(has(help.output, "On Linux")) << help.output;
    const Ran version = run_explain({"--version"});
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.output, "korvel-explain " KORVEL_VERSION "\n");
}

TEST(ProgramTest, AFolderWithoutSettingsIsNoError) {
    ScratchFolder folder;
    const Ran ran = run_explain({"--dir", folder.path(), "--", "+joinServer", "10.0.0.5"});
    EXPECT_EQ(ran.exit_code, 0) << ran.output;
    EXPECT_TRUE(has(ran.output, "  file               " + folder.path() +
                                    "/korvel.ini (not found: no stored login, quick join off)\n"))
        << ran.output;
    EXPECT_TRUE(has(ran.output, "  note               there is no such file;")) << ran.output;
    EXPECT_TRUE(has(ran.output, "  game command line  \"" + folder.path() + "/BF2.exe\" +joinServer 10.0.0.5\n"))
        << ran.output;
}

TEST(ProgramTest, ExplainsAQuickJoinAndLeavesTheFolderAsItWas) {
    ScratchFolder folder;
    folder.write("KORVEL.INI", "[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=1\r\n");
    folder.write("korvel.exe", "");
    folder.write("BF2.exe", "");
    const std::set<std::string> before = listing(folder.path());
    const Ran ran = run_explain({"--dir", folder.path() + "/.", "--window", "800x600", "+joinServer", "10.0.0.5",
                                 "+password", "secret"});
    EXPECT_EQ(ran.exit_code, 0) << ran.output;
    EXPECT_TRUE(has(ran.output, "  path               " + folder.path() + "/korvel.exe\n")) << ran.output;
    // KORVEL.INI is found as Wine would find it for korvel.exe.
    EXPECT_TRUE(has(ran.output, "  file               " + folder.path() + "/korvel.ini\n")) << ran.output;
    EXPECT_TRUE(has(ran.output, "\nWhat korvel does: quick join\n")) << ran.output;
    EXPECT_TRUE(has(ran.output, "\n  step 0  click (200, 15)      x 0.25, y 0.025\n")) << ran.output;
    EXPECT_TRUE(has(ran.output, "+password ***\n")) << ran.output;
    EXPECT_FALSE(has(ran.output, "secret\"")) << ran.output;
    EXPECT_EQ(listing(folder.path()), before);
}

}  // namespace
}  // namespace korvel::explain
