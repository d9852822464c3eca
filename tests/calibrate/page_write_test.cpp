// Where the tools' page (--picture FILE) may go and how it is written, on the desktop fake's
// file model: a table of targets, each with what it gets, and every new-file call failed on
// each of its uses with the target and the folder left as they were but for the page.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "calibrate/calibration.h"
#include "calibrate/fake_desktop.h"
#include "calibrate/settings_write.h"
#include "tools_shared/page_write.h"
#include "tools_shared/console_wrap.h"

namespace korvel::tools {
namespace {

using testing::FakeDesktop;
using testing::FakePlatform;

const std::string kFolder = "C:\\Games\\Game";
const std::string kIni = kFolder + "\\korvel.ini";
const std::string kSecret = "[USER_INFO]\r\nUSER_PASSWORD=Se cret-42\r\n";
const std::string kOwnPage = std::string("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n") +
                             kPageMarker + "\n<title>old</title>\n";
const std::string kPage = std::string("<!DOCTYPE html>\n<html>\n<head>\n") + kPageMarker + "\n<p>new page</p>\n";

struct Folder {
    FakePlatform platform;
    FakeDesktop desktop{platform};
    Folder() {
        desktop.folders = {"C:\\Games", kFolder, kFolder + "\\pages"};
        platform.files[kIni] = kSecret;
        platform.files[kIni + ".bak"] = kSecret;
        platform.files[kIni + ".bak2"] = "older";
        platform.files[kFolder + "\\korvel.exe"] = "MZ launcher";
        platform.files[kFolder + "\\korvel-explain.exe"] = "MZ explain";
        platform.files[kFolder + "\\korvel-calibrate.exe"] = "MZ calibrate";
        platform.files[kFolder + "\\notes.html"] = "<p>the player's own notes</p>";
        platform.files[kFolder + "\\own.html"] = kOwnPage;
        platform.files[kFolder + "\\notes.html.new"] = "the player's own notes, newer";
        // Other names of korvel.ini: a hard link, and a symbolic one.
        desktop.links[kFolder + "\\second.ini"] = kIni;
        desktop.hard_links.insert(kFolder + "\\second.ini");
        desktop.links[kFolder + "\\pages\\settings.html"] = kIni;
    }
    std::vector<std::string> kept() const {
        return files_a_page_never_takes(kIni, kFolder + "\\korvel.exe", {kFolder + "\\"});
    }
};

struct TargetCase {
    const char* name;
    std::string target;
    Message said;       // the refusal, or picture_not_written's neighbour: written when it is kNone
    bool written;
};

TEST(PageTargets, EachTargetGetsThePageOrItsOwnRefusalAndNothingElseChanges) {
    const Message none = Message::picture_not_written;
    const TargetCase cases[] = {
        {"the settings file", kIni, Message::picture_kept, false},
        {"the settings file in other letters", "c:\\GAMES\\game\\KORVEL.INI", Message::picture_kept, false},
        {"the settings file by a hard link", kFolder + "\\second.ini", Message::picture_kept, false},
        {"the settings file by a symbolic link", kFolder + "\\pages\\settings.html", Message::picture_kept, false},
        {"its copy", kIni + ".bak", Message::picture_kept, false},
        {"its second copy", kIni + ".bak2", Message::picture_kept, false},
        {"korvel.exe", kFolder + "\\korvel.exe", Message::picture_kept, false},
        {"korvel-explain", kFolder + "\\korvel-explain.exe", Message::picture_kept, false},
        {"korvel-calibrate", kFolder + "\\Korvel-Calibrate.EXE", Message::picture_kept, false},
        {"a foreign file", kFolder + "\\notes.html", Message::picture_foreign, false},
        {"a folder", kFolder + "\\pages", Message::picture_folder, false},
        {"a missing folder", "C:\\Nowhere\\page.html", Message::picture_no_folder, false},
        {"NUL", "NUL", Message::picture_device, false},
        {"a device with an ending", kFolder + "\\com1.html", Message::picture_device, false},
        {"CON in other letters", "con", Message::picture_device, false},
        {"a name beyond the code page", kFolder + "\\??.html", Message::picture_code_page, false},
        {"a path too long", kFolder + "\\" + std::string(250, 'p') + ".html", Message::picture_too_long, false},
        {"an own page", kFolder + "\\own.html", none, true},
        {"a new name", kFolder + "\\pages\\new.html", none, true},
    };
    const Messages say(Language::English);
    for (const TargetCase& c : cases) {
        Folder folder;
        const auto before = folder.platform.files;
        std::string said;
        const bool written = write_page_file(folder.desktop, c.target, kPage, folder.kept(), say, system_code_page(), said);
        EXPECT_EQ(written, c.written) << c.name << ": " << said;
        auto expected = before;
        if (c.written) {
            expected[c.target] = kPage;
            EXPECT_TRUE(said.empty()) << c.name;
        } else {
            // The path stands on a line of its own, marked to be kept whole.
            EXPECT_NE(said.find("\n  " + whole_line(c.target) + "\n"), std::string::npos) << c.name << ": " << said;
            const std::string words = say(c.said, {indented_whole_line(c.target)});
            EXPECT_EQ(said.substr(0, 40), words.substr(0, 40)) << c.name;
        }
        EXPECT_EQ(folder.platform.files, expected) << c.name;
        EXPECT_TRUE(folder.desktop.open_new_files().empty()) << c.name;
        EXPECT_EQ(folder.platform.files.at(kIni), kSecret) << c.name;
    }
}

// A stopped run's new page (the fixed name of earlier versions, or a random one) and a link
// planted at such a name: named, left as they are, and the page goes through a name of its own.
TEST(PageTargets, LeftoversAndPlantedLinksAreNamedAndLeftAlone) {
    Folder folder;
    const std::string page = kFolder + "\\own.html";
    folder.desktop.links[page + ".new"] = kIni;                // a planted link to korvel.ini
    folder.desktop.links[page + ".10111213.new"] = kIni + ".bak";  // at the first random name too
    folder.platform.files[page + ".0a0b0c0d.new"] = "half a page";
    const auto before = folder.platform.files;
    const Messages say(Language::English);
    std::string notes;
    EXPECT_EQ(page_refusal(folder.desktop, page, folder.kept(), say, system_code_page(), &notes), "");
    for (const std::string& name : {page + ".new", page + ".10111213.new", page + ".0a0b0c0d.new"}) {
        EXPECT_NE(notes.find(say(Message::picture_leftover, {indented_whole_line(name)})), std::string::npos) << notes;
    }
    std::string said;
    ASSERT_TRUE(write_page_file(folder.desktop, page, kPage, folder.kept(), say, system_code_page(), said)) << said;
    auto expected = before;
    expected[page] = kPage;
    EXPECT_EQ(folder.platform.files, expected);
    EXPECT_EQ(folder.desktop.links.count(page + ".new"), 1u);
    EXPECT_EQ(folder.platform.only({"CreateFileW"}),
              (std::vector<std::string>{"CreateFileW(" + page + ".10111213.new, CREATE_NEW)",
                                   "CreateFileW(" + page + ".14151617.new, CREATE_NEW)"}));
    EXPECT_EQ(folder.platform.only({"DeleteFileA"}), std::vector<std::string>{});
}

// Every call of a page's writing failed on each of its uses: the page is there whole, or the
// target is as it was and the run's new file is gone (or, where even its removal failed, named).
TEST(PageTargets, EachFailedCallEndsWithThePageWholeOrTheFolderAsItWas) {
    const char* calls[] = {"GetFileInformationByHandle", "ReadFile", "FindFirstFileW", "SystemFunction036",
                           "CreateFileW", "WriteFile", "CloseHandle", "MoveFileExW", "SetFileInformationByHandle"};
    const Messages say(Language::Japanese);
    int failures = 0;
    for (const std::string& target : {kFolder + "\\own.html", kFolder + "\\pages\\new.html"}) {
        for (const char* call : calls) {
            for (int nth = 1; nth <= 12; ++nth) {
                for (bool from_then_on : {false, true}) {
                    Folder folder;
                    folder.desktop.fail_call(call, nth, from_then_on);
                    // The removal is reached only where the swap fails.
                    if (std::string(call) == "SetFileInformationByHandle") folder.desktop.fail_call("MoveFileExW", 1);
                    const auto before = folder.platform.files;
                    std::string said;
                    const bool written =
                        write_page_file(folder.desktop, target, kPage, folder.kept(), say, system_code_page(), said);
                    auto rest = folder.platform.files;
                    EXPECT_TRUE(folder.desktop.open_new_files().empty()) << call << " " << nth;
                    if (written) {
                        EXPECT_EQ(rest[target], kPage);
                        continue;
                    }
                    ++failures;
                    EXPECT_FALSE(said.empty()) << call << " " << nth;
                    // All but the target as it was; a new file left only where its removal failed, and named.
                    for (const auto& [name, bytes] : rest) {
                        if (before.count(name) != 0) {
                            EXPECT_EQ(bytes, before.at(name)) << call << " " << nth << " " << name;
                        } else {
                            EXPECT_NE(said.find(name), std::string::npos) << call << " " << nth << " " << name;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(failures, 0);
}

}  // namespace
}  // namespace korvel::tools
