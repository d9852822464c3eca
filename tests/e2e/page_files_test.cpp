// The tools' page (--picture FILE) and korvel-calibrate's --write against the files the player
// has beside them, under Wine with the real programs: which targets get a page and which are
// refused (nothing changed in the folder), planted links at the names a write could use
// (nothing outside the folder hurt), a symbolic-link korvel.ini, and what CREATE_NEW meets.
// None of it needs the desktop.
#include <cstdio>
#include <string>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include "console_program.h"
#include "scene.h"

namespace korvel::e2e {
namespace {

const std::string kSecret = "[USER_INFO]\r\nUSER_NAME=Rookie\r\nUSER_PASSWORD=Se cret-42\r\n";

std::wstring wide(const std::string& path) { return std::wstring(path.begin(), path.end()); }

class PageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scene.install_launcher("korvel.exe"));
        ASSERT_TRUE(copy_file(explain_program(), folder + "korvel-explain.exe"));
        ASSERT_TRUE(copy_file(explain_program().substr(0, explain_program().size() - 18) + "korvel-calibrate.exe",
                              folder + "korvel-calibrate.exe"));
        ASSERT_TRUE(scene.write_game_file("korvel.ini", kSecret));
        ASSERT_TRUE(scene.write_game_file("korvel.ini.bak", kSecret));
        ASSERT_TRUE(scene.write_game_file("notes.html", "<p>the player's own notes</p>"));
        ASSERT_TRUE(scene.write_game_file("notes.html.new", "the player's newer notes"));
        ASSERT_TRUE(scene.write_game_file("read-only.html", "kept"));
        ASSERT_TRUE(SetFileAttributesA((folder + "read-only.html").c_str(), FILE_ATTRIBUTE_READONLY));
    }
    void TearDown() override { SetFileAttributesA((folder + "read-only.html").c_str(), FILE_ATTRIBUTE_NORMAL); }

    // korvel-explain --picture picture on the game folder: its exit code.
    unsigned long explain(const std::string& picture, ConsoleProgram& run) {
        EXPECT_TRUE(run.start("\"" + folder + "korvel-explain.exe\" --lang en --dir \"" +
                                  folder.substr(0, folder.size() - 1) + "\" --picture \"" + picture + "\"",
                              scene.root() + "explain-out.txt", scene.root() + "explain-err.txt"));
        return run.finish(30000);
    }

    Scene scene;
    const std::string folder = scene.game_folder();
};

// Each target of --picture and what it gets: korvel's own files under any spelling, a foreign
// file, a read-only one, a missing folder and a device are refused with 1 and the folder is
// as it was; a new name gets the page, and so does that page the next time.
TEST_F(PageFiles, EachTargetGetsAPageOrARefusalAndTheFolderIsOtherwiseAsItWas) {
    struct TargetCase {
        const char* name;
        std::string target;
        unsigned long code;
        const char* said;
    };
    const TargetCase cases[] = {
        {"korvel.ini", folder + "korvel.ini", 1, "one of korvel's own files"},
        {"korvel.ini in other letters", folder + "KORVEL.INI", 1, "one of korvel's own files"},
        {"korvel.ini by a short name", folder + "./korvel.ini", 1, "one of korvel's own files"},
        {"its copy", folder + "korvel.ini.bak", 1, "one of korvel's own files"},
        {"korvel.exe", folder + "korvel.exe", 1, "one of korvel's own files"},
        {"korvel-explain itself", folder + "korvel-explain.exe", 1, "one of korvel's own files"},
        {"korvel-calibrate", folder + "korvel-calibrate.exe", 1, "one of korvel's own files"},
        {"the player's notes", folder + "notes.html", 1, "is not a page of korvel's tools"},
        {"a read-only file", folder + "read-only.html", 1, "is not a page of korvel's tools"},
        {"a missing folder", folder + "no-such-folder\\page.html", 1, "because its folder does not exist"},
        {"NUL", "NUL", 1, "the name of a device"},
        {"COM1", "COM1", 1, "the name of a device"},
        // A name with characters the code page lacks reaches the tool with a '?' for each.
        {"a name beyond the code page", folder + "??.html", 1, "cannot be given in this system's code page"},
        {"a new name", folder + "page.html", 0, "The page with the points is written to"},
        {"the page again", folder + "page.html", 0, "The page with the points is written to"},
    };
    for (const TargetCase& c : cases) {
        const FolderSnapshot before = snapshot(scene.root());
        ConsoleProgram run;
        EXPECT_EQ(explain(c.target, run), c.code) << c.name << "\n" << run.output() << run.errors();
        EXPECT_NE((run.output() + run.errors()).find(c.said), std::string::npos)
            << c.name << "\n" << run.output() << run.errors();
        // A refusal names the page's file on a line of its own, whole.
        if (c.code != 0) {
            EXPECT_NE(run.errors().find(":\n  " + c.target + "\n"), std::string::npos) << c.name << "\n" << run.errors();
        }
        // The folder as it was (the run's own output files aside), but for the page.
        FolderSnapshot after = snapshot(scene.root());
        FolderSnapshot expected = before;
        for (FolderSnapshot* files : {&after, &expected}) {
            files->erase("explain-out.txt");
            files->erase("explain-err.txt");
        }
        if (c.code == 0) {
            const std::string page = read_file(folder + "page.html");
            EXPECT_NE(page.find("<meta name=\"generator\" content=\"korvel-tools-page\">"), std::string::npos) << c.name;
            expected["game\\page.html"] = page;
        }
        EXPECT_EQ(after, expected) << c.name;
        EXPECT_EQ(read_file(folder + "korvel.ini"), kSecret) << c.name;
        EXPECT_EQ(read_file(folder + "notes.html.new"), "the player's newer notes") << c.name;
    }
}

// A folder whose name the code page cannot hold (given in the wide command line) reaches
// korvel-explain with a '?' for each character it lacks: that is said, with the name as it was
// given, not "there is no folder". A '?' given as such is a '?', and there is no such folder.
TEST_F(PageFiles, AFolderNameBeyondTheCodePageIsSaidAsSuch) {
    ConsoleProgram run;
    ASSERT_TRUE(run.start("\"" + folder + "korvel-explain.exe\" --lang en --dir \"C:\\\xE3\x82\xB2" "ber\"",  // ゲber
                          scene.root() + "explain-out.txt", scene.root() + "explain-err.txt", true));
    EXPECT_EQ(run.finish(30000), 2u) << run.output() << run.errors();
    EXPECT_NE(run.errors().find("the folder's name holds characters that this system's code page cannot hold:\n"
                                "  C:\\\xE3\x82\xB2" "ber\nkorvel-explain got it as:\n  C:\\?ber\n"),
              std::string::npos)
        << run.errors();
    ConsoleProgram asked;
    ASSERT_TRUE(asked.start("\"" + folder + "korvel-explain.exe\" --lang en --dir \"C:\\?ber\"",
                            scene.root() + "explain-out.txt", scene.root() + "explain-err.txt"));
    EXPECT_EQ(asked.finish(30000), 2u) << asked.output() << asked.errors();
    EXPECT_NE(asked.errors().find("there is no such folder:\n  C:\\?ber\n"), std::string::npos) << asked.errors();
}

// korvel-calibrate --write --picture korvel.ini: refused before anything is recorded, and
// korvel.ini and its copy keep the login.
TEST_F(PageFiles, CalibrateWithWriteAndAPictureOfKorvelIniKeepsTheOriginal) {
    ASSERT_TRUE(DeleteFileA((folder + "korvel.ini.bak").c_str()));
    ConsoleProgram run;
    ASSERT_TRUE(run.start("\"" + folder + "korvel-calibrate.exe\" --lang en --write --picture \"" + folder +
                              "korvel.ini\"",
                          scene.root() + "calibrate-out.txt", scene.root() + "calibrate-err.txt"));
    const unsigned long code = run.finish(30000);
    EXPECT_NE(code, 0u) << run.output() << run.errors();
    EXPECT_EQ(read_file(folder + "korvel.ini"), kSecret);
    bool copy = true;
    read_file(folder + "korvel.ini.bak", &copy);
    EXPECT_FALSE(copy) << "no copy was made";
}

// The links the Linux side made (tests/e2e/make_links.cmake; Wine's CreateSymbolicLinkW makes
// none: measured, it answers TRUE and leaves no link), by their Z: paths.
std::string links_folder() { return windows_path(KORVEL_E2E_LINKS) + "\\"; }

// What CREATE_NEW meets under Wine, measured: an existing name, a symbolic link to a file and
// a dangling one all fail with ERROR_FILE_EXISTS (80), and the link's target keeps its bytes.
TEST_F(PageFiles, CreateNewFailsOnANameALinkAndADanglingLink) {
    const std::string links = links_folder();
    for (const std::string& name : {links + "elsewhere.txt", links + "to-elsewhere.txt", links + "dangling.txt"}) {
        HANDLE file = CreateFileW(wide(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        const DWORD error = GetLastError();
        EXPECT_EQ(file, INVALID_HANDLE_VALUE) << name;
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
        EXPECT_EQ(error, static_cast<DWORD>(ERROR_FILE_EXISTS)) << name;
    }
    EXPECT_EQ(read_file(links + "elsewhere.txt"), "someone else's file");
    bool there = true;
    read_file(links + "nothing-here.txt", &there);
    EXPECT_FALSE(there);
    // And the stub: no link is made.
    const std::string made = scene.root() + "made-link.txt";
    CreateSymbolicLinkW(wide(made).c_str(), wide(links + "elsewhere.txt").c_str(), 0);
    std::printf("CreateSymbolicLinkW made %s\n",
                GetFileAttributesA(made.c_str()) == INVALID_FILE_ATTRIBUTES ? "no link" : "a link");
}

// A link planted at the fixed name of an earlier version's new page (page.html.new, to a file
// elsewhere): named, left, followed nowhere; the page goes through a name of its own, and the
// file the link points to is whole. A page asked for through a link to another file is refused.
TEST_F(PageFiles, APlantedLinkBesideThePageHurtsNoFileElsewhere) {
    const std::string links = links_folder();
    ConsoleProgram run;
    EXPECT_EQ(explain(links + "page.html", run), 0u) << run.output() << run.errors();
    EXPECT_NE(run.output().find("Note: this file is there (the new file of a run that was stopped while writing the "
                                "page, or someone's own file); it is left as it is:\n  " + links + "page.html.new\n"),
              std::string::npos)
        << run.output();
    EXPECT_EQ(read_file(links + "elsewhere.txt"), "someone else's file");
    EXPECT_EQ(read_file(links + "page.html.new"), "someone else's file") << "the link stays, to the same file";
    ConsoleProgram through;
    EXPECT_EQ(explain(links + "to-elsewhere.txt", through), 1u) << through.output() << through.errors();
    EXPECT_EQ(read_file(links + "elsewhere.txt"), "someone else's file");
}

}  // namespace
}  // namespace korvel::e2e
