// The korvel-explain program as a player runs it: its exit codes, its messages on bad
// arguments, and a game folder left as it was found.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "common/host_program.h"
#include "common/text_lines.h"
#include "tools_shared/console_text.h"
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
        {{"--dir", "/no/such/folder"}, "korvel-explain: there is no such folder:\n  /no/such/folder\n"},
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

// The column where a label line's value begins ("  label   value"), or 0.
std::size_t value_column_of(const std::string& line) {
    if (line.compare(0, 2, "  ") != 0 || line.size() < 3 || line[2] == ' ') return 0;
    const std::size_t run = line.find("  ", 3);
    const std::size_t value = run == std::string::npos ? run : line.find_first_not_of(' ', run);
    return value == std::string::npos ? 0 : tools::display_width(line.substr(0, value));
}

// Run from a shell with its output to a pipe, korvel-explain breaks its whole text to 80 columns
// (COLUMNS unset) or to COLUMNS: help, a launch and a quick join, in either language. Every line
// fits, but for one that is a single word too long for any line (a path); the continuations of a
// report's label line stand under its value (column 21).
TEST(ProgramTest, EveryLineFitsTheWidth) {
    ScratchFolder folder;
    folder.write("korvel.ini", "[USER_INFO]\r\nUSER_NAME=Rookie\r\n[QUICK_JOIN]\r\nQUICK_JOIN=1\r\nSEQ_AUTO_CALC=1\r\n"
                               "SEQ_INTERVAL=0\r\n");
    folder.write("korvel.exe", "");
    folder.write("BF2.exe", "");
    const std::vector<std::vector<std::string>> runs = {
        {"--help"},
        {"--dir", folder.path(), "--", "+joinServer", "10.0.0.5", "+port", "16567"},
        {"--dir", folder.path(), "--window", "1024x768,caption", "--verbose", "+joinServer", "10.0.0.5:16567",
         "+password", "secret"},
    };
    for (const char* language : {"en", "ja"}) {
        for (const char* columns : {static_cast<const char*>(nullptr), "120", "60"}) {
            const std::size_t width = columns == nullptr ? 80 : std::stoul(columns);
            for (std::vector<std::string> arguments : runs) {
                arguments.insert(arguments.begin(), {"--lang", language});
                const Ran ran = korvel::testing::run_host_program(KORVEL_EXPLAIN_PROGRAM, arguments, columns);
                EXPECT_EQ(ran.exit_code, 0) << ran.output;
                // The report's label lines too wide to stand whole, by their beginnings.
                std::vector<std::string> broken;
                const Ran whole = korvel::testing::run_host_program(KORVEL_EXPLAIN_PROGRAM, arguments);
                for (const std::string& line : korvel::testing::text_lines(whole.output)) {
                    if (value_column_of(line) == 21 && tools::display_width(line) > width &&
                        !korvel::testing::unbreakable_line(line)) {
                        broken.push_back(line.substr(0, 24));
                    }
                }
                const std::vector<std::string> lines = korvel::testing::text_lines(ran.output);
                for (std::size_t i = 0; i < lines.size(); ++i) {
                    const std::string& line = lines[i];
                    if (!korvel::testing::unbreakable_line(line)) {
                        EXPECT_LE(tools::display_width(line), width) << language << " " << width << ": " << line;
                    }
                    for (const std::string& beginning : broken) {
                        if (line.compare(0, beginning.size(), beginning) != 0 || i + 1 >= lines.size()) continue;
                        EXPECT_EQ(lines[i + 1].find_first_not_of(' '), 21u)
                            << language << " " << width << ": " << line << "\n" << lines[i + 1];
                    }
                }
            }
        }
    }
}

// The Linux build sees no windows: no practice window, and the rehearsal's own exit code.
TEST(ProgramTest, TheRehearsalNeedsWindows) {
    ScratchFolder folder;
    const Ran ran = run_explain({"--rehearse", "--dir", folder.path(), "--", "+joinServer", "10.0.0.5"});
    EXPECT_EQ(ran.exit_code, 3) << ran.output;
    EXPECT_TRUE(has(ran.output, "korvel-explain --rehearse needs Windows or Wine")) << ran.output;
    EXPECT_TRUE(has(ran.output, "Verdict: something did not arrive as meant (exit code 3).\n")) << ran.output;
    const Ran help = run_explain({"--help"});
    EXPECT_TRUE(has(help.output, "  --rehearse ")) << help.output;
    EXPECT_TRUE(has(help.output, "With --rehearse: exit code 0")) << help.output;
}

// In a deep folder with blanks, on a console far narrower than its paths, the launcher's path,
// korvel.ini's path, the browser's input and the game command line each stand whole on their
// line, in both languages: a player copies them as they are.
TEST(ProgramTest, PathsAndCommandsStandWholeOnANarrowConsole) {
    ScratchFolder scratch;
    const std::string deep = scratch.path() + "/Program Files (x86)/Some Long Folder Name/Game Folder";
    ASSERT_EQ(std::system(("mkdir -p '" + deep + "'").c_str()), 0);
    scratch.write("Program Files (x86)/Some Long Folder Name/Game Folder/BF2.exe", "");
    const std::string command = "\"" + deep + "/BF2.exe\" +joinServer 10.0.0.5 +port 16567";
    struct Case {
        const char* language;
        std::vector<std::string> whole;  // the lines as they must come out
    };
    const Case cases[] = {
        {"en",
         {"  path               " + deep + "/korvel.exe", "  file               " + deep + "/korvel.ini",
          "  input              \"+joinServer 10.0.0.5 +port 16567\" (32 characters)",
          "  game command line  " + command}},
        {"ja",
         {"  \xE3\x83\x91\xE3\x82\xB9               " + deep + "/korvel.exe",  // パス
          "  game command line  " + command}},
    };
    for (const Case& c : cases) {
        const Ran ran = korvel::testing::run_host_program(
            KORVEL_EXPLAIN_PROGRAM, {"--lang", c.language, "--dir", deep, "+joinServer", "10.0.0.5", "+port", "16567"},
            "40");
        ASSERT_EQ(ran.exit_code, 0) << ran.output;
        const std::vector<std::string> lines = korvel::testing::text_lines(ran.output);
        for (const std::string& line : c.whole) {
            if (std::string(c.language) == "ja" && line.compare(0, 9, "  game co") == 0) {
                // The Japanese label differs; the command follows it whole.
                bool found = false;
                for (const std::string& shown : lines) found = found || (shown.find(command) != std::string::npos &&
                                                                         shown.size() >= command.size());
                EXPECT_TRUE(found) << ran.output;
                continue;
            }
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << c.language << ": " << line << "\n"
                                                                                << ran.output;
        }
    }
}

TEST(ProgramTest, AFolderWithoutSettingsIsNoError) {
    ScratchFolder folder;
    const Ran ran = run_explain({"--dir", folder.path(), "--", "+joinServer", "10.0.0.5"});
    EXPECT_EQ(ran.exit_code, 0) << ran.output;
    EXPECT_TRUE(has(ran.output, "  file               " + folder.path() + "/korvel.ini\n"
                                "  note               not found: no stored login, quick join off\n"))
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

namespace korvel::explain {
namespace {

std::string read_whole(const std::string& path) {
    std::string bytes;
    if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
        char chunk[4096];
        std::size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) bytes.append(chunk, got);
        std::fclose(in);
    }
    return bytes;
}

// Each target of --picture on Linux and what it gets: korvel's own files (a link to one too), a
// foreign file, a missing folder and a device's name are refused with 1, the folder as it was;
// a new name gets the page, and so does that page the next time; a link planted at the fixed
// name of an earlier version's new page is named and left, and the file it points to is whole.
TEST(ProgramTest, APageGoesOnlyToANewNameOrAnOwnPage) {
    ScratchFolder folder;
    ScratchFolder elsewhere;
    const std::string secret = "[USER_INFO]\r\nUSER_PASSWORD=Se cret-42\r\n";
    folder.write("korvel.ini", secret);
    folder.write("korvel.ini.bak", secret);
    folder.write("korvel.exe", "MZ");
    folder.write("notes.html", "<p>the player's notes</p>");
    folder.write("notes.html.new", "newer notes");
    const std::string theirs = elsewhere.write("theirs.txt", "someone else's file");
    ASSERT_EQ(symlink((folder.path() + "/korvel.ini").c_str(), (folder.path() + "/settings.html").c_str()), 0);
    ASSERT_EQ(symlink(theirs.c_str(), (folder.path() + "/page.html.new").c_str()), 0);
    struct TargetCase {
        std::string target;
        int code;
        const char* said;
    };
    const TargetCase cases[] = {
        {folder.path() + "/korvel.ini", 1, "one of korvel's own files"},
        {folder.path() + "/./korvel.ini", 1, "one of korvel's own files"},
        {folder.path() + "/settings.html", 1, "one of korvel's own files"},
        {folder.path() + "/korvel.ini.bak", 1, "one of korvel's own files"},
        {folder.path() + "/korvel.exe", 1, "one of korvel's own files"},
        {folder.path() + "/notes.html", 1, "is not a page of korvel's tools"},
        {folder.path() + "/no-such-folder/page.html", 1, "because its folder does not exist"},
        {folder.path() + "/NUL", 1, "the name of a device"},
        {folder.path() + "/page.html", 0, "is there (the new file of a run"},
        {folder.path() + "/page.html", 0, "The page with the points is written to"},
    };
    for (const TargetCase& c : cases) {
        const std::set<std::string> before = listing(folder.path());
        const std::string settings = read_whole(folder.path() + "/korvel.ini");
        const Ran ran = run_explain({"--lang", "en", "--dir", folder.path(), "--picture", c.target});
        EXPECT_EQ(ran.exit_code, c.code) << c.target << "\n" << ran.output;
        EXPECT_TRUE(has(ran.output, c.said)) << c.target << "\n" << ran.output;
        // A refusal names the page's file whole, on a line of its own.
        if (c.code != 0) EXPECT_TRUE(has(ran.output, ":\n  " + c.target + "\n")) << c.target << "\n" << ran.output;
        std::set<std::string> expected = before;
        if (c.code == 0) expected.insert("page.html");
        EXPECT_EQ(listing(folder.path()), expected) << c.target;
        EXPECT_EQ(read_whole(folder.path() + "/korvel.ini"), secret);
        EXPECT_EQ(read_whole(folder.path() + "/notes.html.new"), "newer notes");
        EXPECT_EQ(read_whole(theirs), "someone else's file");
    }
    EXPECT_TRUE(has(read_whole(folder.path() + "/page.html"), "content=\"korvel-tools-page\""));
}

}  // namespace
}  // namespace korvel::explain
